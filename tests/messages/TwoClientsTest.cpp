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
        view->m_nBannerWaitMs = 0; // the scripted server names no server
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
    server.World().SetDialect(EDialect::Parts); // the bare "match alice" below

    ASSERT_TRUE(server.Listen(0));
    SClient alice(server.Port(), QStringLiteral("alice"));
    SClient hanako(server.Port(), QStringLiteral("花子"));
    ASSERT_TRUE(PumpUntil([&] { return alice.view->m_bConnected == 1 && hanako.view->m_bConnected == 1; }));
    ASSERT_TRUE(PumpUntil([&] { return hanako.view->m_editOutput->GetWindowText().contains(u"ようこそ"); }));

    // Each tell crosses the server to the other user, encoded and decoded in code page 932 both ways.
    alice.view->m_strPartner = QStringLiteral("花子");
    Type(alice.view->m_editTellInput, QStringLiteral("こんにちは、元気？\n"));
    ASSERT_TRUE(hanako.WaitRow(1));
    EXPECT_EQ(hanako.Top(0), QStringLiteral("alice"));
    EXPECT_EQ(hanako.Top(1), QStringLiteral(" こんにちは、元気？"));
    hanako.view->m_strPartner = QStringLiteral("alice");
    Type(hanako.view->m_editTellInput, QStringLiteral("はい、元気です\n"));
    ASSERT_TRUE(alice.WaitRow(1));
    EXPECT_EQ(alice.Top(0), QStringLiteral("花子"));
    EXPECT_EQ(alice.Top(1), QStringLiteral(" はい、元気です"));
    EXPECT_EQ(alice.view->m_editConversation->GetWindowText(),
              QStringLiteral("->こんにちは、元気？\r\n はい、元気です\r\n"));

    // A say goes to the opponent of a game: alice asks, 花子 accepts.
    alice.view->SendCommand(QStringLiteral("match 花子 B 9 10 10"));
    ASSERT_TRUE(PumpUntil(
        [&] { return hanako.view->m_editOutput->GetWindowText().contains(u"<match alice W 9 10 10>"); }));
    hanako.view->SendCommand(QStringLiteral("match alice"));
    ASSERT_TRUE(PumpUntil(
        [&] { return alice.view->m_boards.GameNo(100) > 0 && hanako.view->m_boards.GameNo(100) > 0; }));
    if (hanako.view->m_bBoardScreen == 0)
        hanako.view->ToggleScreen();
    Type(hanako.view->m_editBoardInput, QStringLiteral("よろしくお願いします\n"));
    ASSERT_TRUE(alice.WaitRow(2));
    EXPECT_EQ(alice.Top(0), QStringLiteral("対局相手"));
    EXPECT_EQ(alice.Top(1), QStringLiteral("*花子*: よろしくお願いします"));
    EXPECT_EQ(hanako.view->m_boards.ChatText(100), QStringLiteral("->よろしくお願いします\r\n"));
}

} // namespace
