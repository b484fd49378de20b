#include "MessagesFixture.h"

#include "PracticeServer.h"

namespace {

// A view of its own, logged in to the practice server.
struct SClient {
    SClient(quint16 nPort, const QString &name) : doc(&store) {
        doc.m_strServerName = QStringLiteral("127.0.0.1");
        doc.m_nServerPort = nPort;
        view = std::make_unique<CSabrelView>(&doc);
        view->OnCreate();
        view->resize(1200, 800);
        view->m_editLoginName->SetWindowText(name);
        view->m_editPassword->SetWindowText(QStringLiteral("pw"));
        view->m_btnConnect->click();
    }
    // Waits for a row on top of the message list.
    bool WaitRow(int nRows) {
        return PumpUntil([this, nRows] { return view->m_listMessages->GetItemCount() >= nRows; });
    }
    QString Top(int nCol) const { return view->m_listMessages->GetItemText(0, nCol); }

    CMemoryCredentialStore store;
    CSabrelDoc doc;
    std::unique_ptr<CSabrelView> view;
};

TEST(TwoClients, JapaneseTellsAndSaysRoundTheServer) {
    CPracticeServer server;
    server.SetVerbose(false);
    ASSERT_TRUE(server.Listen(0));
    SClient alice(server.Port(), QStringLiteral("alice"));
    SClient bob(server.Port(), QStringLiteral("桜子"));
    ASSERT_TRUE(PumpUntil([&] { return alice.view->m_bConnected == 1 && bob.view->m_bConnected == 1; }));
    ASSERT_TRUE(PumpUntil([&] { return alice.view->m_editOutput->GetWindowText().contains(u"ようこそ"); }));

    alice.view->m_strPartner = QStringLiteral("桜子");
    Type(alice.view->m_editTellInput, QStringLiteral("こんにちは、元気？\n"));
    bob.view->m_strPartner = QStringLiteral("alice");
    Type(bob.view->m_editTellInput, QStringLiteral("はい、元気です\n"));

    // The server answers each tell in the name of its addressee, so each side reads its text back
    // as a tell from the other: encoded and decoded in code page 932 both ways.
    ASSERT_TRUE(alice.WaitRow(1));
    EXPECT_EQ(alice.Top(0), QStringLiteral("桜子"));
    EXPECT_EQ(alice.Top(1), QStringLiteral(" こんにちは、元気？"));
    EXPECT_EQ(alice.view->m_editConversation->GetWindowText(),
              QStringLiteral("->こんにちは、元気？\r\n こんにちは、元気？\r\n"));
    ASSERT_TRUE(bob.WaitRow(1));
    EXPECT_EQ(bob.Top(0), QStringLiteral("alice"));
    EXPECT_EQ(bob.Top(1), QStringLiteral(" はい、元気です"));

    // A say comes back from the practice opponent and joins the own game's chat.
    if (bob.view->m_bBoardScreen == 0)
        bob.view->ToggleScreen();
    Type(bob.view->m_editBoardInput, QStringLiteral("よろしくお願いします\n"));
    ASSERT_TRUE(bob.WaitRow(2));
    EXPECT_EQ(bob.Top(0), QStringLiteral("対局相手"));
    EXPECT_EQ(bob.Top(1), QStringLiteral("*kumo*: よろしくお願いします"));
    EXPECT_EQ(bob.view->m_arrBoardChat[100],
              QStringLiteral("->よろしくお願いします\r\n*kumo*: よろしくお願いします\r\n"));
}

} // namespace
