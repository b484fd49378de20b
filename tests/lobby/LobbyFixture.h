#pragma once
#include "platform/ListCtrl.h"
#include "support/LoginFixture.h"
#include "text/Cp932.h"

#include <QHeaderView>
#include <QTest>

// A logged-in view on the scripted server, with helpers that send lines and read the lists.
class LobbyTest : public ConnectionTest {
protected:
    void SetUp() override {
        ConnectionTest::SetUp();
        ConnectAs(QStringLiteral("me"), QStringLiteral("pw"));
        m_nLoginBytes = m_server.m_received.size();
    }

    // Sends the lines, each with CR LF, as one read.
    void Send(const QStringList &lines) {
        QString text;
        for (const QString &l : lines)
            text += l + QStringLiteral("\r\n");
        m_server.SendChunk(Utf16ToCp932(text));
    }

    // Rows top first, columns joined by "|".
    static QStringList Rows(const CListCtrl *list) {
        QStringList rows;
        for (int r = 0; r < list->GetItemCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < list->GetColumnCount(); ++c)
                cells.append(list->GetItemText(r, c));
            rows.append(cells.join(QLatin1Char('|')));
        }
        return rows;
    }

    // A click on the header of the list's column, as the player makes it.
    static void ClickHeader(CListCtrl *list, int nCol) {
        QHeaderView *header = list->header();
        const QPoint at(header->sectionViewportPosition(nCol) + header->sectionSize(nCol) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

    // What the client sent after logging in.
    QByteArray SentSinceLogin() const { return m_server.m_received.mid(m_nLoginBytes); }
    void ForgetSent() { m_nLoginBytes = m_server.m_received.size(); }

    qsizetype m_nLoginBytes = 0;
};
