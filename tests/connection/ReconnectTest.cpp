// Coming back after a lost connection, against a scripted server: what starts the attempts, the
// login they make, what they observe again, and everything that stops them.
#include <QTemporaryDir>
#include <QTimer>

#include "boards/Board.h"
#include "support/LoginFixture.h"

namespace {

// What the server sends when game 7 is observed: the notice, the header with the game number, and
// one move numbered 8. It serves for the first observation and again as the answer after
// reconnecting.
const QString kObserveSeven = QStringLiteral("9 Adding game to observation list.\r\n"
                                             "15 Game 7 I: bob (0 600 -1) vs alice (0 600 -1)\r\n"
                                             "15   8(B): K11\r\n");

class ReconnectTest : public ConnectionTest {
protected:
    void SetUp() override {
        ConnectionTest::SetUp();
        // The options file lies in the fixture's temporary directory, so each test starts without
        // stored settings and must switch reconnecting on itself.
        m_pDoc->m_options = COptions(m_dir.filePath(QStringLiteral("sabrel.ini")));
        m_pDoc->m_options.SetReconnectEnabled(true);
        // Every session is short on this clock; the flapping rule is the only one that reads it.
        m_pView->m_fnReconnectClock = [this] { return m_nNow; };
    }

    // Sent as UTF-8, which matches the server's code page 932 only while the text is ASCII, as it
    // is throughout these tests.
    void Send(const QString &text) { m_server.SendChunk(text.toUtf8()); }

    // A login the server accepts: the first prompt after the password.
    void LogIn(const QString &name = QStringLiteral("me")) {
        ConnectAs(name, QStringLiteral("pw"));
        Send(QStringLiteral("1 5\r\n"));
        // A failed ASSERT in a helper leaves only the helper; the calling test runs on.
        ASSERT_EQ(m_pView->m_bLoggedIn, 1);
    }

    // The server closes first, and the view learns of it through the event loop, so the helper
    // pumps events until the view counts itself disconnected.
    void Drop() {
        m_server.CloseClient();
        ASSERT_TRUE(PumpUntil([this] { return m_pView->m_bConnected == 0; }));
    }

    QTimer *ReconnectTimer() const { return m_pView->m_arrTimers[CSabrelView::kReconnectTimer]; }
    bool Waiting() const { return ReconnectTimer() && ReconnectTimer()->isActive(); }

    // Fires the waiting attempt at once, as its timer would, and waits for its connection.
    void FireAttempt() {
        ASSERT_TRUE(Waiting());
        // Calling the handler directly spares the test the real wait of 2 to 30 s. The two waits
        // that follow cover both ends: the server has accepted, then the view has noticed.
        m_pView->OnTimer(CSabrelView::kReconnectTimer);
        ASSERT_TRUE(m_server.WaitForClient());
        ASSERT_TRUE(PumpUntil([this] { return m_pView->m_bConnected == 1; }));
    }

    QTemporaryDir m_dir;
    // Seconds, as the reconnect policy counts them. The clock moves only when a test moves it, so
    // a login and a drop in a row make a session of 0 s.
    qint64 m_nNow = 1000;
};

TEST_F(ReconnectTest, ADropAfterLoginComesBackAsTheSameUserObservingTheSameGame) {
    LogIn();
    Send(kObserveSeven);
    ASSERT_EQ(m_pView->m_boards.ObservedCount(), 1);
    ASSERT_EQ(m_pView->m_boards.GameNo(1), 7);
    // No line break follows, so this text stays in the view as an unfinished line. It must be
    // discarded with the connection, or the first line of the next one would be glued to it.
    m_server.SendChunk("9 half a line from the old conn");
    Drop();
    EXPECT_TRUE(Output().contains(QStringLiteral("2秒後に再接続します。")));
    EXPECT_EQ(m_pView->m_btnConnect->text(), QStringLiteral("中止"));
    EXPECT_EQ(ReconnectTimer()->interval(), 2000);

    // What the edits hold now is not what the last login used.
    m_pView->m_editLoginName->SetWindowText(QStringLiteral("someone"));
    m_pView->m_editPassword->SetWindowText(QStringLiteral("else"));
    m_server.m_received.clear();
    m_nNow += 60;
    FireAttempt();
    EXPECT_TRUE(Output().contains(QStringLiteral("再接続を試みています (1回目)…\r\n")));
    // The exact comparison also shows that nothing is observed yet: the commands for game 7 may go
    // out only after the prompt that confirms the login.
    const QByteArray login =
        Commands({QStringLiteral("me"), QStringLiteral("pw"), QStringLiteral("set client on"),
                  QStringLiteral("term J"), QStringLiteral("who"), QStringLiteral("games")});
    ASSERT_TRUE(m_server.WaitForBytes(login.size()));
    EXPECT_EQ(m_server.m_received, login);
    m_server.m_received.clear();

    Send(QStringLiteral("1 5\r\n9 first line of the new connection\r\n"));
    EXPECT_TRUE(Output().contains(QStringLiteral("再接続しました。\r\n")));
    // The leading line break is the check on the half line sent before the drop: the new line has
    // to start on its own.
    EXPECT_TRUE(Output().contains(QStringLiteral("\r\nfirst line of the new connection\r\n")));
    const QByteArray reobserve = Commands({QStringLiteral("observe 7"), QStringLiteral("refresh 7")});
    ASSERT_TRUE(m_server.WaitForBytes(reobserve.size()));
    EXPECT_EQ(m_server.m_received, reobserve);

    // The answers fill the board that held the game; none is opened twice.
    const CBoard *pBoard = m_pView->m_boards.Board(1);
    Send(kObserveSeven + QStringLiteral("15 Game 7 I: bob (0 600 -1) vs alice (0 600 -1)\r\n"
                                        "15   0(B): D4\r\n15   1(W): Q16\r\n"));
    EXPECT_EQ(m_pView->m_boards.ObservedCount(), 1);
    EXPECT_EQ(m_pView->m_boards.Board(1), pBoard);
    EXPECT_EQ(m_pView->m_boards.GameNo(1), 7);
    // The refreshed list holds moves 0 and 1, which makes two; move 8, sent just before it, must
    // not raise the count.
    EXPECT_EQ(pBoard->m_nMoveCount, 2);
    EXPECT_EQ(m_pView->m_btnConnect->text(), QStringLiteral("切断"));
    EXPECT_FALSE(Waiting());
}

TEST_F(ReconnectTest, TheWaitsGrowToThirtySecondsAndStayThere) {
    LogIn();
    // Changed only after the login, so the first connection succeeds and every later attempt is
    // refused.
    m_pDoc->m_nServerPort = ClosedPort();
    Drop();
    for (int nSeconds : {2, 4, 8, 16, 30, 30}) {
        SCOPED_TRACE(nSeconds);
        // The refusal arrives through the event loop, so from the second round on the next wait
        // starts only while events are pumped.
        ASSERT_TRUE(PumpUntil([this] { return Waiting(); }));
        EXPECT_EQ(ReconnectTimer()->interval(), nSeconds * 1000);
        EXPECT_EQ(m_pView->m_btnConnect->text(), QStringLiteral("中止"));
        m_pView->OnTimer(CSabrelView::kReconnectTimer);
        // The refused connect ends the attempt and schedules the next one.
        ASSERT_FALSE(Waiting());
    }
    // No login came between the attempts, so the number has run on from 1 to 6.
    EXPECT_TRUE(Output().contains(QStringLiteral("再接続を試みています (6回目)…\r\n")));
}

TEST_F(ReconnectTest, TheUserAWrongPasswordAndAFlappingServerStopTheAttempts) {
    struct Case {
        const char *name;
        // Runs inside the loop, after the login, not when the table is built. The cases share one
        // view, so each has to end disconnected for the next login.
        std::function<void()> provoke;
        QString said;
    };
    const Case cases[] = {
        {"the option off",
         [this] {
             m_pDoc->m_options.SetReconnectEnabled(false);
             Drop();
         },
         QString()},
        {"切断 by the user",
         [this] {
             // The same button disconnects while connected and cancels while an attempt is
             // waiting; the 中止 case below clicks it in that second state.
             m_pView->m_btnConnect->click();
             ASSERT_EQ(m_pView->m_bConnected, 0);
             m_server.CloseClient();
         },
         QString()},
        {"中止 while waiting",
         [this] {
             Drop();
             ASSERT_TRUE(Waiting());
             m_pView->m_btnConnect->click();
         },
         QStringLiteral("再接続を中止しました。\r\n")},
        {"a refused password",
         [this] {
             Drop();
             FireAttempt();
             Send(QStringLiteral("Invalid password.\r\n"));
             // This drop follows a refused login, so it must not schedule another attempt even
             // though the option is on.
             Drop();
         },
         QStringLiteral("パスワードが受け付けられなかったため、再接続を中止しました。\r\n")},
        {"five logins that each drop at once",
         [this] {
             Drop();
             // Starts at 1 because the login before the case and the first drop already make one
             // short session. With a limit of five, four rounds follow, and the drop in the last
             // one stops the attempts. FireAttempt asserts that each earlier drop still scheduled
             // one.
             for (int i = 1; i < CReconnectPolicy::kShortSessionsToStop; ++i) {
                 FireAttempt();
                 Send(QStringLiteral("1 5\r\n"));
                 Drop();
             }
         },
         QStringLiteral("ログインしてもすぐに接続が切れるため、再接続を中止しました。\r\n")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves the option off, so it is switched on again before every login.
        m_pDoc->m_options.SetReconnectEnabled(true);
        LogIn();
        m_pView->m_editOutput->SetWindowText(QString());
        c.provoke();
        ASSERT_TRUE(PumpUntil([this] { return m_pView->m_bConnected == 0; }));
        EXPECT_FALSE(Waiting());
        EXPECT_FALSE(m_pView->Reconnecting());
        EXPECT_EQ(m_pView->m_btnConnect->text(), QStringLiteral("接続"));
        // An empty text means the stop must be silent: the output may not mention reconnecting at
        // all.
        if (c.said.isEmpty())
            EXPECT_FALSE(Output().contains(QStringLiteral("再接続")));
        else
            EXPECT_TRUE(Output().contains(c.said)) << Output().toStdString();
    }
}

} // namespace
