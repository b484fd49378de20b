// The server's dialect, learnt from its banner: every line the client composes, through a real
// socket, for a server of the client's own forms and for NNGS (its exact lines).
#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>

#include "app/CommandIds.h"
#include "boards/Board.h"
#include "platform/DialogIds.h"
#include "play/ReceiveMatchDlg.h"
#include "support/Controls.h"
#include "support/LoginFixture.h"
#include "text/Cp932.h"

namespace {

class DialectTest : public ConnectionTest {
protected:
    // Connects, lets the server greet with its banner, and returns what the client sent once the
    // login lines are done ("games" is the last of them).
    QByteArray Login(const QByteArray &banner) {
        m_server.m_received.clear();
        m_pView->m_nBannerWaitMs = 600000; // only the banner decides here
        m_pView->m_editLoginName->SetWindowText(QStringLiteral("bob"));
        m_pView->m_editPassword->SetWindowText(QStringLiteral("pw"));
        m_pView->m_btnConnect->click();
        EXPECT_TRUE(m_server.WaitForClient());
        EXPECT_TRUE(PumpUntil([this] { return m_pView->m_bConnected == 1; }));
        m_server.SendChunk(banner);
        EXPECT_TRUE(PumpUntil(
            [this] { return m_server.m_received.endsWith(CommandBytes(QStringLiteral("games"))); }));
        const QByteArray sent = m_server.m_received;
        m_server.m_received.clear();
        return sent;
    }

    // What the client sends while act runs, up to the round trip of a line from the server.
    QByteArray SentBy(const std::function<void()> &act) {
        m_server.m_received.clear();
        act();
        m_pView->SendCommand(QStringLiteral("--"));
        EXPECT_TRUE(
            PumpUntil([this] { return m_server.m_received.endsWith(CommandBytes(QStringLiteral("--"))); }));
        return m_server.m_received.chopped(CommandBytes(QStringLiteral("--")).size());
    }

    void Send(const QString &text) { m_server.SendChunk(Utf16ToCp932(text)); }

    void Disconnect() {
        m_server.CloseClient();
        ASSERT_TRUE(PumpUntil([this] { return m_pView->m_bConnected == 0; }));
    }

    CReceiveMatchDlg &Incoming() { return *m_pView->m_pReceiveMatchDlg; }
};

TEST_F(DialectTest, TheBannerChoosesTheFormOfEveryLineTheClientComposes) {
    struct Case {
        const char *name;
        QByteArray banner;
        bool bNngs;
        QString request, vars;
    };
    // NNGS first: the plain server after it shows that the dialect is forgotten with the connection.
    const Case cases[] = {
        {"NNGS", "\r\n----- Welcome to the No Name Go Server (NNGS) -----\r\n\r\nLogin: ", true,
         "match alice W 19 10 12", "variables alice"},
        {"other", "Welcome to a Go server\r\nLogin: ", false, "match alice W  19 10 12 0", "vars alice"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList login = {"bob", "pw", "set client on", "term J", "who", "games"};
        if (c.bNngs)
            login.removeAll(QStringLiteral("term J"));
        EXPECT_EQ(Login(c.banner), Commands(login));
        EXPECT_EQ(m_pView->m_eDialect, c.bNngs ? EServerDialect::Nngs : EServerDialect::Classic);

        // The request dialog offers only the kinds the server has, and starts on one of them.
        QStringList offered;
        m_pView->m_fnRunModal = [&](QDialog &dlg) {
            auto *kind = FindControl<QComboBox>(&dlg, IDC_MATCH_KIND);
            auto *model = qobject_cast<QStandardItemModel *>(kind->model());
            for (int i = 0; i < kind->count(); ++i) {
                if (model->item(i)->isEnabled())
                    offered << kind->itemText(i);
                else
                    EXPECT_TRUE(kind->itemText(i).contains(QStringLiteral("未対応")));
            }
            EXPECT_TRUE(model->item(kind->currentIndex())->isEnabled());
            FindControl<QLineEdit>(&dlg, IDC_MATCH_OPPONENT)->setText(QStringLiteral("alice"));
            kind->setCurrentIndex(2);
            FindControl<QComboBox>(&dlg, IDC_MATCH_COLOR)->setCurrentIndex(1);
            FindControl<QLineEdit>(&dlg, IDC_MATCH_MAIN_TIME)->setText(QStringLiteral("10"));
            FindControl<QLineEdit>(&dlg, IDC_MATCH_BYOYOMI_TIME)->setText(QStringLiteral("12"));
            FindControl<QLineEdit>(&dlg, IDC_MATCH_CONSIDER_TIME)->setText(QStringLiteral("0"));
            FindControl<QPushButton>(&dlg, IDOK)->click();
            return dlg.result();
        };
        EXPECT_EQ(SentBy([this] { m_pView->OnMatch(); }), CommandBytes(c.request));
        EXPECT_EQ(offered.size(), c.bNngs ? 1 : 3);

        // 設定情報 with a name; the commands NNGS lacks send nothing there.
        m_pView->m_fnRunModal = [](QDialog &dlg) {
            FindControl<QLineEdit>(&dlg, IDC_COMMAND_VALUE)->setText(QStringLiteral("alice"));
            FindControl<QPushButton>(&dlg, IDOK)->click();
            return dlg.result();
        };
        EXPECT_EQ(SentBy([this] { m_pView->OnCommand(ID_VARS); }), CommandBytes(c.vars));
        for (int nId : {ID_RECORD, ID_REQUEST, ID_TEMPO, ID_CANCEL}) {
            SCOPED_TRACE(nId);
            EXPECT_EQ(m_pView->IsServerCommandAvailable(nId), !c.bNngs);
            if (c.bNngs) {
                EXPECT_EQ(SentBy([&] { m_pView->OnCommand(nId); }), QByteArray());
            }
        }
        for (int nId : {ID_SGF, ID_MAIL_ME, ID_STORED, ID_LOAD, ID_HELP})
            EXPECT_TRUE(m_pView->IsServerCommandAvailable(nId));
        Disconnect();
    }
}

TEST_F(DialectTest, NngsIsRecognisedByItsVersionLineToo) {
    // A banner that came late (or not at all) is made good by the line after the password.
    EXPECT_EQ(Login("Login: \r\n"), Commands({"bob", "pw", "set client on", "term J", "who", "games"}));
    EXPECT_EQ(m_pView->m_eDialect, EServerDialect::Classic);
    Send(QStringLiteral("No Name Go Server (NNGS) version 1.1.22\r\n"));
    EXPECT_EQ(m_pView->m_eDialect, EServerDialect::Nngs);
}

TEST_F(DialectTest, AnsweringARequestSendsTheServersOwnProposalOrDeclinesByName) {
    Login("----- Welcome to the No Name Go Server (NNGS) -----\r\n");
    struct Case {
        QString lines;
        bool bAccept;
        QString sent;
    };
    const Case cases[] = {
        {"9 Match [19x19] in 10 minutes requested with alice as Black.\r\n"
         "9 Use <match alice W 19 10 10> or <decline alice> to respond.\r\n",
         true, "match alice W 19 10 10"},
        {"9 Use <match alice W 19 10 10> or <decline alice> to respond.\r\n", false, "decline alice"},
        // A line cut before its ">" carries no whole proposal: the plain form.
        {"9 Use <match carol B 9 1 5\r\n", true, "match carol"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lines.toStdString());
        Send(c.lines);
        ASSERT_TRUE(Incoming().isVisible());
        const int nButton = c.bAccept ? 1 : 2;
        EXPECT_EQ(SentBy([&] { FindControl<QPushButton>(&Incoming(), nButton)->click(); }),
                  CommandBytes(c.sent));
        EXPECT_FALSE(Incoming().isVisible());
    }
}

TEST_F(DialectTest, ARequestOfAnEarlierConnectionIsNeverAnsweredIntoTheNextOne) {
    Login("Login: \r\n");
    Send(QStringLiteral("9 Use <match alice W 19 10 10> or <decline alice> to respond.\r\n"));
    ASSERT_TRUE(Incoming().isVisible());
    Disconnect();
    // The dialog goes with the connection, without an answer.
    EXPECT_FALSE(Incoming().isVisible());

    Login("Login: \r\n");
    EXPECT_EQ(SentBy([this] { Incoming().accept(); }), QByteArray());
    EXPECT_EQ(SentBy([this] { Incoming().reject(); }), QByteArray());
    EXPECT_EQ(m_pView->m_boards.Board(100)->m_strBlackName, QString());
}

TEST_F(DialectTest, ConnectingIsToldAtOnceAndTheSameButtonGivesItUp) {
    CScriptedServer slow;
    m_pDoc->m_nServerPort = slow.Port();
    m_pView->m_editOutput->SetWindowText(QString());
    m_pView->m_btnConnect->click();
    // Before the event loop has run at all: the attempt is told and can be stopped.
    EXPECT_EQ(m_pView->m_bConnecting, 1);
    EXPECT_EQ(m_pView->m_btnConnect->text(), QStringLiteral("中止"));
    EXPECT_EQ(m_pView->m_editOutput->GetWindowText(),
              QStringLiteral("接続中: 127.0.0.1 ポート %1\r\n").arg(slow.Port()));
    m_pView->m_btnConnect->click();
    EXPECT_EQ(m_pView->m_bConnecting, 0);
    EXPECT_EQ(m_pView->m_bConnected, 0);
    EXPECT_EQ(m_pView->m_btnConnect->text(), QStringLiteral("接続"));
    EXPECT_TRUE(m_pView->m_editLoginName->isEnabled());
    EXPECT_TRUE(Output().endsWith(QStringLiteral("接続を中止しました。\r\n")));
    // The given-up attempt never logs in; the next one does.
    m_pDoc->m_nServerPort = m_server.Port();
    EXPECT_EQ(Login("Login: \r\n"), Commands({"bob", "pw", "set client on", "term J", "who", "games"}));
    EXPECT_EQ(slow.m_received, QByteArray());
}

} // namespace
