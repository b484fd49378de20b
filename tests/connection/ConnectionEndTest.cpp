// How a connection ends, and what the next one starts with.
#include "support/LoginFixture.h"

namespace {

class ConnectionEndTest : public ConnectionTest {
protected:
    void WaitForIdle() {
        ASSERT_TRUE(PumpUntil([this] { return m_pView->m_bConnected == 0; }));
    }
};

// Both rounds use one view, so the second login also shows that the first ending left it ready to
// connect again.
TEST_F(ConnectionEndTest, AResetAndAnOrdinaryCloseAreBothTold) {
    struct Case {
        const char *name;
        bool bReset;
        QString output;
    };
    const Case cases[] = {
        {"orderly close", false, QStringLiteral("last\r\n接続が切れました: サーバーが接続を閉じました\r\n")},
        {"reset", true, QStringLiteral("last\r\n接続が切れました: サーバーに接続をリセットされました\r\n")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ConnectAs(QStringLiteral("me"), QStringLiteral("pw"));
        m_pView->m_editOutput->SetWindowText(QString());
        m_server.SendChunk("9 last\r\n");
        if (c.bReset)
            m_server.ResetClient();
        else
            m_server.CloseClient();
        WaitForIdle();
        EXPECT_EQ(Output(), c.output);
        EXPECT_EQ(m_pView->m_btnConnect->text(), QStringLiteral("接続"));
        EXPECT_TRUE(m_pView->m_editLoginName->isEnabled());
    }
}

TEST_F(ConnectionEndTest, AnUnendedLastLineIsShownAndNeverGluedToTheNextConnection) {
    ConnectAs(QStringLiteral("me"), QStringLiteral("pw"));
    // Here the close releases the line in place of a line end, and the tail still loses its "9 "
    // like a whole line. A tail kept in the carry would be put before the first line of the next
    // connection.
    m_server.SendChunk("9 PARTIAL-TAIL without line end");
    m_server.CloseClient();
    WaitForIdle();
    const QString strEnd =
        QStringLiteral("PARTIAL-TAIL without line end\r\n接続が切れました: サーバーが接続を閉じました\r\n");
    EXPECT_EQ(Output(), strEnd);

    ConnectAs(QStringLiteral("me"), QStringLiteral("pw"));
    m_server.SendChunk("9 SECOND-CONNECTION first line\r\n");
    EXPECT_EQ(Output(), strEnd + QStringLiteral("SECOND-CONNECTION first line\r\n"));
}

TEST_F(ConnectionEndTest, AFileBlockLeftOpenEndsWithItsConnection) {
    ConnectAs(QStringLiteral("me"), QStringLiteral("pw"));
    // The server opens the block and does not end it, so the flag has to be set back with the
    // connection. Left at 1, it would have the next login's lines taken for file text.
    m_server.SendChunk("8 File\r\nline one\r\n");
    ASSERT_EQ(m_pView->m_bFileBlock, 1);
    m_server.CloseClient();
    WaitForIdle();

    ConnectAs(QStringLiteral("me"), QStringLiteral("pw"));
    EXPECT_EQ(m_pView->m_bFileBlock, 0);
    m_server.SendChunk("9 hello\r\n");
    EXPECT_TRUE(Output().endsWith(QStringLiteral("hello\r\n")));
}

TEST_F(ConnectionEndTest, AFailedConnectGivesItsReasonInJapanese) {
    m_pDoc->m_nServerPort = ClosedPort();
    m_pView->m_btnConnect->click();
    // The refusal arrives while events run, so the test waits for m_bConnecting to fall.
    // m_bConnected would tell nothing, since a failed attempt does not set it.
    ASSERT_TRUE(PumpUntil([this] { return m_pView->m_bConnecting == 0; }));
    EXPECT_EQ(Output(), QStringLiteral("接続中: 127.0.0.1 ポート %1\r\n"
                                       "接続できませんでした: サーバーに接続を拒否されました\r\n")
                            .arg(m_pDoc->m_nServerPort));
}

} // namespace
