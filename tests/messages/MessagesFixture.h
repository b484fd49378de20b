#pragma once
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include "platform/ListCtrl.h"
#include "support/LoginFixture.h"
#include "text/Cp932.h"

// Counts the plays of each device; every file opens.
class CCountingPlayer : public ISoundPlayer {
public:
    int Open(const QString &) override { return ++m_nOpened; }
    void Play(int nDevice) override { ++m_nPlays[nDevice]; }
    void Close(int) override {}
    int m_nOpened = 0;
    int m_nPlays[8] = {};
};

// A view connected to the scripted server as "me", with message sounds on and counted.
class MessagesTest : public ConnectionTest {
protected:
    void SetUp() override {
        ConnectionTest::SetUp();
        m_pDoc->m_bSoundOnMessage = 1;
        auto player = std::make_unique<CCountingPlayer>();
        m_pPlayer = player.get();
        m_pView = std::make_unique<CSabrelView>(m_pDoc.get(), std::move(player));
        ASSERT_TRUE(m_pView->OnCreate());
        m_pView->resize(1200, 800);
        // The panes get their real sizes, so scrolling works on what a reader would see.
        m_pView->LayoutControls(1200, 800);
        ConnectAs(QStringLiteral("me"), QStringLiteral("pw"));
        m_nLoginBytes = m_server.m_received.size();
    }

    // Server lines are written in code page 932.
    void Receive(const QString &lines) { m_server.SendChunk(Utf16ToCp932(lines)); }

    // What the client sent after logging in.
    QByteArray Sent() const { return m_server.m_received.mid(m_nLoginBytes); }
    bool WaitSent(qsizetype n) { return m_server.WaitForBytes(m_nLoginBytes + n); }
    void ForgetSent() { m_nLoginBytes = m_server.m_received.size(); }

    int MessageSounds() const { return m_pPlayer->m_nPlays[m_pView->m_nReceiveSoundDevice]; }

    QStringList Row(int nRow) const {
        return {m_pView->m_listMessages->GetItemText(nRow, 0), m_pView->m_listMessages->GetItemText(nRow, 1)};
    }

    // Selects and clicks a row of a list, as a one-click activation does.
    static void Activate(CListCtrl *list, int nRow) {
        list->clearSelection();
        list->SelectItem(nRow);
        emit list->itemActivated(nRow);
    }

    CCountingPlayer *m_pPlayer = nullptr;
    qsizetype m_nLoginBytes = 0;
};

// Typing into an edit: each character a press and a release, as the keyboard sends them.
inline void TypeKey(QWidget *w, int key, const QString &text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

inline void Type(CMyEdit *edit, const QString &text) {
    for (QChar c : text) {
        if (c == QLatin1Char('\n'))
            TypeKey(edit->Editor(), Qt::Key_Return, QStringLiteral("\r"));
        else
            TypeKey(edit->Editor(), c.isLetterOrNumber() ? Qt::Key_A : Qt::Key_Space, QString(c));
    }
}
