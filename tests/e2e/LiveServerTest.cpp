// The client end to end: one real view and a raw protocol client as the other user, both on a
// practice server run in the test's own event loop.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

#include "Engine.h"
#include "PracticeClient.h"
#include "PracticeServer.h"
#include "boards/Board.h"
#include "messages/MyEdit.h"
#include "platform/DialogIds.h"
#include "platform/ListCtrl.h"
#include "platform/TextPane.h"
#include "play/BoardCtrlDlg.h"
#include "play/ReceiveMatchDlg.h"
#include "support/Controls.h"
#include "support/QtPrinters.h"
#include "support/ViewFixture.h"

namespace {

// Typing into an edit: a press and a release per character, Return ending the line.
void Type(CMyEdit *edit, const QString &text) {
    for (QChar c : text) {
        const bool bReturn = c == QLatin1Char('\n');
        const int key = bReturn ? Qt::Key_Return : c.isLetterOrNumber() ? Qt::Key_A : Qt::Key_Space;
        const QString keyText = bReturn ? QStringLiteral("\r") : QString(c);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, keyText);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, keyText);
        QApplication::sendEvent(edit->Editor(), &press);
        QApplication::sendEvent(edit->Editor(), &release);
    }
}

class LiveServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_server.SetVerbose(false);
        m_server.World().SetEngineProgram(QString(), 1);
        m_server.World().SetEngineDelay(1);
        m_server.World().SetReplayPace(300, 400);
        m_server.World().StartReplays();
        ASSERT_TRUE(m_server.Listen(0));

        CViewFixture::Options options;
        options.configure = [this](CSabrelDoc &doc) {
            doc.m_strServerName = QStringLiteral("127.0.0.1");
            doc.m_nServerPort = m_server.Port();
            doc.m_bTwoClickMove = 0;
        };
        m_pFixture = std::make_unique<CViewFixture>(std::move(options));
        ASSERT_TRUE(m_pFixture->Created());
        CSabrelView &v = View();
        v.m_editLoginName->SetWindowText(QStringLiteral("taro"));
        v.m_editPassword->SetWindowText(QStringLiteral("pw"));
        v.m_btnConnect->click();
        ASSERT_TRUE(PumpUntil([&v] { return v.m_bConnected == 1; }));

        m_pPeer = std::make_unique<CClient>(m_server.Port());
        ASSERT_TRUE(m_pPeer->Connected());
        m_pPeer->Login(QStringLiteral("花子"));
        ASSERT_TRUE(m_pPeer->WaitForPrompts(3));
        m_pPeer->Clear();
    }

    CSabrelView &View() { return m_pFixture->View(); }

    // The row of a list whose column holds the text, or -1.
    static int FindRow(const CListCtrl &list, int nCol, const QString &text) {
        for (int i = 0; i < list.GetItemCount(); ++i) {
            if (list.GetItemText(i, nCol) == text)
                return i;
        }
        return -1;
    }

    // The games list's row of a game (its number column is padded), or -1.
    static int GameRow(const CListCtrl &list, int nGame) {
        for (int i = 0; i < list.GetItemCount(); ++i) {
            if (list.GetItemText(i, 0).trimmed() == QString::number(nGame))
                return i;
        }
        return -1;
    }

    // The board screen on the screen, painted, with the board control panel out of the way.
    void ShowBoardScreen() {
        CSabrelView &v = View();
        if (v.m_bBoardScreen == 0)
            v.ToggleScreen();
        v.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
        v.m_pBoardCtrlDlg->move(v.mapToGlobal(QPoint(v.width() + 10, 0)));
    }

    // The centre of a point of the last painted board, by column index and row number.
    QPoint Pt(int nCol, int nRow) {
        const CSabrelView &v = View();
        const int k = v.m_nBoardLines - nRow;
        return {v.m_nBoardLeft + nCol * v.m_nCellSize + v.m_nCellSize / 2,
                v.m_nBoardTop + k * v.m_nCellSize + v.m_nCellSize / 2};
    }

    QPushButton *PanelButton(int nId) {
        return qobject_cast<QPushButton *>(View().m_pBoardCtrlDlg->GetDlgItem(nId));
    }

    CPracticeServer m_server;
    std::unique_ptr<CViewFixture> m_pFixture;
    std::unique_ptr<CClient> m_pPeer;
};

TEST_F(LiveServerTest, LoginFillsTheWhoAndGamesLists) {
    CSabrelView &v = View();
    // Nine residents and the user; three replayed games.
    ASSERT_TRUE(
        PumpUntil([&v] { return v.m_listWho->GetItemCount() >= 10 && v.m_listGames->GetItemCount() >= 3; }));
    for (const QString &name : {QStringLiteral("gnugo"), QStringLiteral("taro")})
        EXPECT_GE(FindRow(*v.m_listWho, 0, name), 0) << name.toStdString();
    // The residents of the replayed games are shown playing them.
    const int nPlaying = FindRow(*v.m_listWho, 0, QStringLiteral("山田太郎"));
    ASSERT_GE(nPlaying, 0);
    EXPECT_EQ(v.m_listWho->GetItemText(nPlaying, 2), QStringLiteral("対局(12)"));
    // The other user logged in after the view: the announcement adds the name.
    ASSERT_TRUE(PumpUntil([&] { return FindRow(*v.m_listWho, 0, QStringLiteral("花子")) >= 0; }));
    for (int i = 0; i < v.m_listGames->GetItemCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(v.m_listGames->GetItemText(i, 0).trimmed().toInt(), 0);
        EXPECT_FALSE(v.m_listGames->GetItemText(i, 1).isEmpty());
        EXPECT_FALSE(v.m_listGames->GetItemText(i, 2).isEmpty());
    }
}

// The other user asks for a game; the view accepts it in its dialog and plays it by clicks to two
// passes, removes a dead stone, agrees, and the result comes back.
TEST_F(LiveServerTest, AMatchIsAcceptedPlayedByClicksAndScored) {
    CSabrelView &v = View();
    m_pPeer->Send(CommandBytes("match taro W 9 10 10"));
    CReceiveMatchDlg &dlg = *v.m_pReceiveMatchDlg;
    ASSERT_TRUE(PumpUntil([&dlg] { return dlg.isVisible(); }));
    EXPECT_EQ(dlg.m_strName, QStringLiteral("花子"));
    EXPECT_EQ(dlg.m_strColor, QStringLiteral("黒番"));
    EXPECT_EQ(dlg.m_strSize, QStringLiteral("9"));
    FindControl<QPushButton>(&dlg, IDOK)->click();
    ASSERT_TRUE(PumpUntil([&v] { return v.m_boards.GameNo(100) > 0; }));
    const int nGame = v.m_boards.GameNo(100);
    ASSERT_TRUE(m_pPeer->WaitForLine(QStringLiteral("9 Creating match [%1] with taro.").arg(nGame)));
    // The announcement of the new game adds it to the games list; its result takes it off again.
    EXPECT_TRUE(PumpUntil([&] { return GameRow(*v.m_listGames, nGame) >= 0; }));
    ShowBoardScreen();
    ASSERT_TRUE(PumpUntil([&v] { return v.m_nShownBoard == 100 && v.m_nBoardLines == 9; }));
    const CBoard &board = *v.m_boards.Board(100);

    // Black E5 by a click, white C3 from the other user, both pass.
    QTest::mouseClick(&v, Qt::LeftButton, {}, Pt(4, 5));
    ASSERT_TRUE(m_pPeer->WaitForLine(QStringLiteral("15   0(B): E5")));
    m_pPeer->Send(CommandBytes("C3"));
    ASSERT_TRUE(PumpUntil([&board] { return board.m_nMoveCount >= 2; }));
    QTest::mouseClick(PanelButton(IDC_PANEL_PASS), Qt::LeftButton);
    ASSERT_TRUE(m_pPeer->WaitForLine(QStringLiteral("15   2(B): Pass")));
    m_pPeer->Send(CommandBytes("pass"));
    ASSERT_TRUE(
        PumpUntil([&board] { return board.m_nMoveCount >= 5 && board.m_nMoveX[5] == CBoard::kScoring; }));

    // The white stone is taken off by a click on it.
    QTest::mouseClick(&v, Qt::LeftButton, {}, Pt(2, 3));
    ASSERT_TRUE(PumpUntil([&board] { return board.m_nMoveCount >= 6; }));
    EXPECT_EQ(board.m_nMoveX[6], CBoard::kRemoval);
    EXPECT_TRUE(m_pPeer->WaitForLine(QStringLiteral("9 Removing @ C3")));

    // Both agree: the view through its panel and the dialog's OK.
    v.m_fnRunModal = [](QDialog &d) {
        FindControl<QPushButton>(&d, IDOK)->click();
        return d.result();
    };
    QTest::mouseClick(PanelButton(IDC_PANEL_DONE), Qt::LeftButton);
    m_pPeer->Send(CommandBytes("done"));
    const QString result = QStringLiteral("{Game %1: 花子 vs taro : ").arg(nGame);
    ASSERT_TRUE(PumpUntil([&] { return v.m_editOutput->GetWindowText().contains(result); }))
        << v.m_editOutput->GetWindowText().right(400).toStdString();
    // Black holds the whole board once the white stone is off.
    EXPECT_EQ(v.GameResult(100).nWinner, SGameResult::kBlack);
    EXPECT_EQ(GameRow(*v.m_listGames, nGame), -1);

    // The board says so in Japanese; its clocks stand and a click on it sends nothing.
    ASSERT_TRUE(PumpUntil([&v] { return v.GameResult(100).IsOver(); }));
    EXPECT_EQ(v.GameResult(100).eEnd, EGameEnd::Scored);
    EXPECT_TRUE(GameResultText(v.GameResult(100)).startsWith(u"黒の"))
        << GameResultText(v.GameResult(100)).toStdString();
    // The description is rebuilt once per batch of lines, after the line that ended the game.
    EXPECT_TRUE(
        PumpUntil([&v] { return v.accessibleDescription().contains(GameResultText(v.GameResult(100))); }));
    const QString strClock = board.GetClockTextAt(v.m_nTurnSeconds);
    v.OnTimer(CSabrelView::kOwnClockTimer);
    EXPECT_EQ(board.GetClockTextAt(v.m_nTurnSeconds), strClock);
    int nCol = 0;
    int nRow = 0;
    EXPECT_FALSE(v.HitTestPoint(Pt(6, 6), nCol, nRow));
}

// The server goes away in the middle of a game: the output pane says so, the game is interrupted.
TEST_F(LiveServerTest, AServerStoppedMidGameIsToldAndTheGameInterrupted) {
    CSabrelView &v = View();
    m_pPeer->Send(CommandBytes("match taro W 9 10 10"));
    ASSERT_TRUE(PumpUntil([&v] { return v.m_pReceiveMatchDlg->isVisible(); }));
    FindControl<QPushButton>(v.m_pReceiveMatchDlg, IDOK)->click();
    ASSERT_TRUE(PumpUntil([&v] { return v.m_boards.GameNo(100) > 0 && v.m_boards.m_nHeaderBoard == -1; }));
    int nEnded = 0;
    QObject::connect(&v, &CSabrelView::gameEnded, [&nEnded](int nSlot) { nEnded += nSlot == 100; });

    // Every connection of the server is closed, as when it stops.
    for (QTcpSocket *pSocket : m_server.findChildren<QTcpSocket *>())
        pSocket->close();
    ASSERT_TRUE(PumpUntil([&v] { return v.m_bConnected == 0; }));
    EXPECT_TRUE(v.m_editOutput->GetWindowText().contains(u"接続が切れました"))
        << v.m_editOutput->GetWindowText().right(200).toStdString();
    EXPECT_EQ(GameResultText(v.GameResult(100)), QStringLiteral("中断"));
    EXPECT_EQ(nEnded, 1);
}

// Requests answered both ways, through the dialogs: each side declines once (and the other is
// told), then the view's own request from the dialog is accepted and the game starts.
TEST_F(LiveServerTest, RequestsAreDeclinedAndAcceptedBothWays) {
    CSabrelView &v = View();
    CReceiveMatchDlg &dlg = *v.m_pReceiveMatchDlg;
    // The other user asks; 断る tells them by name.
    m_pPeer->Send(CommandBytes("match taro W 9 10 10"));
    ASSERT_TRUE(PumpUntil([&dlg] { return dlg.isVisible(); }));
    FindControl<QPushButton>(&dlg, IDCANCEL)->click();
    EXPECT_TRUE(m_pPeer->WaitForLine(QStringLiteral("9 taro declines your request for a match.")));

    // The view asks from the dialog, in whatever form this server takes.
    ASSERT_TRUE(PumpUntil([&] { return FindRow(*v.m_listWho, 0, QStringLiteral("花子")) >= 0; }));
    v.m_listWho->SelectItem(FindRow(*v.m_listWho, 0, QStringLiteral("花子")));
    v.m_fnRunModal = [](QDialog &d) {
        FindControl<QComboBox>(&d, IDC_MATCH_KIND)->setCurrentIndex(2);  // the kind every server has
        FindControl<QComboBox>(&d, IDC_MATCH_COLOR)->setCurrentIndex(1); // white
        FindControl<QComboBox>(&d, IDC_MATCH_SIZE)->setCurrentIndex(2);  // 9 x 9
        FindControl<QLineEdit>(&d, IDC_MATCH_MAIN_TIME)->setText(QStringLiteral("10"));
        FindControl<QLineEdit>(&d, IDC_MATCH_BYOYOMI_TIME)->setText(QStringLiteral("10"));
        FindControl<QPushButton>(&d, IDOK)->click();
        return d.result();
    };
    const QString offer = QStringLiteral("9 Use <match taro B 9 10 10> or <decline taro> to respond.");
    m_pPeer->Clear();
    v.m_btnMatch->click();
    ASSERT_TRUE(m_pPeer->WaitForLine(offer));
    m_pPeer->Send(CommandBytes("decline taro"));
    EXPECT_TRUE(
        PumpUntil([&v] { return v.m_editOutput->GetWindowText().contains(u"花子 declines your request"); }));

    // Asked again, the other user accepts with the server's own proposal: the game starts.
    m_pPeer->Clear();
    v.m_btnMatch->click();
    ASSERT_TRUE(m_pPeer->WaitForLine(offer));
    m_pPeer->Send(CommandBytes("match taro B 9 10 10"));
    // The game's header names the players and the size (the played board is replaced on the way).
    EXPECT_TRUE(PumpUntil([&v] {
        const CBoard &board = *v.m_boards.Board(100);
        return v.m_boards.GameNo(100) > 0 && board.m_strWhiteName.startsWith(u"taro") && board.m_nSize == 9;
    }));
}

// A replayed game observed from the games list moves on the observed board; kibitzes and tells go
// both ways in Japanese.
TEST_F(LiveServerTest, AnObservedGameMovesAndMessagesGoBothWays) {
    CSabrelView &v = View();
    ASSERT_TRUE(PumpUntil([&v] { return v.m_listGames->GetItemCount() >= 3; }));
    // The 9 x 9 game, whose number is a single digit in a padded column.
    const int nGame = 7;
    const int nGameRow = GameRow(*v.m_listGames, nGame);
    ASSERT_GE(nGameRow, 0);
    v.m_listGames->SelectItem(nGameRow);
    v.m_btnObserve->click();
    ASSERT_TRUE(PumpUntil([&v] { return v.m_boards.ObservedCount() == 1 && v.m_boards.Board(1); }));
    EXPECT_EQ(v.m_boards.GameNo(1), nGame);
    const CBoard &board = *v.m_boards.Board(1);
    ASSERT_TRUE(PumpUntil([&board] { return board.m_nMoveCount > 0; }));
    const int nSeen = board.m_nMoveCount;
    ASSERT_TRUE(PumpUntil([&board, nSeen] { return board.m_nMoveCount >= nSeen + 2; }));
    // The moves end their block, so the board draws its stones instead of waiting for more.
    EXPECT_TRUE(PumpUntil([&v] { return v.m_boards.m_nHeaderBoard == -1; }));
    EXPECT_FALSE(board.m_strBlackName.isEmpty());
    EXPECT_FALSE(board.m_strWhiteName.isEmpty());

    // The view kibitzes on the observed board; the other user, watching too, reads it and answers.
    m_pPeer->Send(CommandBytes(QStringLiteral("observe %1").arg(nGame)));
    ASSERT_TRUE(m_pPeer->WaitForLine(QStringLiteral("9 Adding game")));
    v.ShowBoard(1);
    Type(v.m_editBoardInput, QStringLiteral("いい手ですね\n"));
    ASSERT_TRUE(m_pPeer->WaitForLine(QStringLiteral("11    いい手ですね")));
    EXPECT_TRUE(m_pPeer->WaitForLine(QStringLiteral("11 Kibitz taro [ NR ]: Game ")));
    m_pPeer->Send(TypedBytes(QStringLiteral("kibitz %1 黒が厚い").arg(nGame)));
    ASSERT_TRUE(PumpUntil([&v] { return v.m_boards.ChatText(1).contains(u"黒が厚い"); }));
    EXPECT_TRUE(v.m_boards.ChatText(1).contains(u"花子 [ NR ]:")) << v.m_boards.ChatText(1).toStdString();
    EXPECT_TRUE(v.m_editBoardChat->GetWindowText().contains(u"黒が厚い"));

    // Tells: the view's typed text reaches the other user, whose answer lands in the message list.
    v.m_strPartner = QStringLiteral("花子");
    Type(v.m_editTellInput, QStringLiteral("こんにちは、一局どうですか\n"));
    ASSERT_TRUE(m_pPeer->WaitForLine(QStringLiteral("24 *taro*: こんにちは、一局どうですか")));
    m_pPeer->Send(TypedBytes(QStringLiteral("tell taro はい、喜んで")));
    ASSERT_TRUE(PumpUntil([&] { return FindRow(*v.m_listMessages, 0, QStringLiteral("花子")) >= 0; }));
    const int nRow = FindRow(*v.m_listMessages, 0, QStringLiteral("花子"));
    EXPECT_EQ(v.m_listMessages->GetItemText(nRow, 1), QStringLiteral(" はい、喜んで"));
}

// A game against GNU Go asked for with the match dialog, three moves clicked and answered on the
// board, then resigned with the panel.
TEST_F(LiveServerTest, AGameAgainstGnuGoIsPlayedByClicksAndResigned) {
    const QString program = CEngine::FindDefaultProgram();
    if (program.isEmpty())
        GTEST_SKIP() << "GNU Go is not installed (scripts/bootstrap installs the gnugo package)";
    m_server.World().SetEngineProgram(program, 1);
    CSabrelView &v = View();
    ASSERT_TRUE(PumpUntil([&] { return FindRow(*v.m_listWho, 0, QStringLiteral("gnugo")) >= 0; }));
    v.m_listWho->SelectItem(FindRow(*v.m_listWho, 0, QStringLiteral("gnugo")));
    v.m_fnRunModal = [](QDialog &d) {
        FindControl<QComboBox>(&d, IDC_MATCH_KIND)->setCurrentIndex(2);  // a game with the terms given
        FindControl<QComboBox>(&d, IDC_MATCH_COLOR)->setCurrentIndex(0); // black
        FindControl<QComboBox>(&d, IDC_MATCH_SIZE)->setCurrentIndex(2);  // 9 x 9
        FindControl<QLineEdit>(&d, IDC_MATCH_MAIN_TIME)->setText(QStringLiteral("10"));
        FindControl<QLineEdit>(&d, IDC_MATCH_BYOYOMI_TIME)->setText(QStringLiteral("10"));
        FindControl<QPushButton>(&d, IDOK)->click();
        return d.result();
    };
    v.m_btnMatch->click();
    ASSERT_TRUE(PumpUntil([&v] { return v.m_boards.GameNo(100) > 0; }));
    const int nGame = v.m_boards.GameNo(100);
    ShowBoardScreen();
    ASSERT_TRUE(PumpUntil([&v] { return v.m_nShownBoard == 100 && v.m_nBoardLines == 9; }));
    CBoard &board = *v.m_boards.Board(100);
    EXPECT_TRUE(board.m_strWhiteName.startsWith(u"gnugo")) << board.m_strWhiteName.toStdString();

    // Each click on a free point is answered by the engine.
    const QPoint candidates[] = {{2, 3}, {6, 7}, {6, 3}, {2, 7}, {4, 5}, {4, 2}, {4, 8}};
    int nPlayed = 0;
    for (const QPoint &p : candidates) {
        if (nPlayed == 3)
            break;
        int nPosition[CBoard::kCells] = {};
        board.BuildPosition(nPosition, -1);
        if (nPosition[(p.y() - 1) * CBoard::kLines + p.x()] != CBoard::kEmpty)
            continue;
        const int nBefore = board.m_nMoveCount;
        QTest::mouseClick(&v, Qt::LeftButton, {}, Pt(p.x(), p.y()));
        ASSERT_TRUE(PumpUntil([&] { return board.m_nMoveCount >= nBefore + 2; }, 15000)) << nPlayed;
        ++nPlayed;
    }
    EXPECT_EQ(nPlayed, 3);
    EXPECT_TRUE(PumpUntil([&v] { return v.m_boards.m_nHeaderBoard == -1; }));

    // 投了 asks first; the answer is yes.
    v.m_fnRunModal = [](QDialog &dlg) {
        for (QPushButton *b : dlg.findChildren<QPushButton *>()) {
            if (b->text() == QStringLiteral("はい"))
                b->click();
        }
        return dlg.result();
    };
    QTest::mouseClick(PanelButton(IDC_PANEL_RESIGN), Qt::LeftButton);
    const QString result = QStringLiteral("{Game %1: gnugo vs taro : Black resigns.}").arg(nGame);
    EXPECT_TRUE(PumpUntil([&] { return v.m_editOutput->GetWindowText().contains(result); }))
        << v.m_editOutput->GetWindowText().right(300).toStdString();
    EXPECT_TRUE(PumpUntil([&v] { return GameResultText(v.GameResult(100)) == u"白の中押し勝ち"; }));
}

} // namespace

namespace {

// With the option on, a server that goes away after the login and comes back on the same port
// sees the client log in again under its name and observe the game it observed.
TEST(LiveReconnectTest, ARestartedServerSeesTheClientComeBackObservingTheSameGame) {
    auto startServer = [](quint16 nPort) {
        auto server = std::make_unique<CPracticeServer>();
        server->SetVerbose(false);
        server->World().SetDialect(EDialect::Parts);
        server->World().SetReplayPace(300, 400);
        server->World().StartReplays();
        EXPECT_TRUE(server->Listen(nPort));
        return server;
    };
    std::unique_ptr<CPracticeServer> server = startServer(0);
    const quint16 nPort = server->Port();
    CViewFixture::Options options;
    options.configure = [nPort](CSabrelDoc &doc) {
        doc.m_strServerName = QStringLiteral("127.0.0.1");
        doc.m_nServerPort = nPort;
        doc.m_options.SetReconnectEnabled(true);
    };
    CViewFixture fixture(std::move(options));
    ASSERT_TRUE(fixture.Created());
    CSabrelView &v = fixture.View();
    v.m_editLoginName->SetWindowText(QStringLiteral("taro"));
    v.m_editPassword->SetWindowText(QStringLiteral("pw"));
    v.m_btnConnect->click();
    ASSERT_TRUE(PumpUntil([&v] { return v.m_bLoggedIn == 1; }));
    const int nGame = 7;
    v.SendCommand(QStringLiteral("observe %1").arg(nGame));
    ASSERT_TRUE(
        PumpUntil([&v] { return v.m_boards.ObservedCount() == 1 && v.m_boards.Board(1)->m_nMoveCount > 0; }));
    const CBoard *pBoard = v.m_boards.Board(1);

    server.reset();
    ASSERT_TRUE(PumpUntil([&v] { return v.Reconnecting(); }));
    EXPECT_EQ(v.m_btnConnect->text(), QStringLiteral("中止"));
    server = startServer(nPort);
    v.OnTimer(CSabrelView::kReconnectTimer); // the wait, without waiting
    ASSERT_TRUE(PumpUntil([&] {
        const SPracticeGame *game = server->World().FindGame(nGame);
        return game && game->m_observers.size() == 1 && v.m_boards.m_nHeaderBoard == -1 && !v.Reconnecting();
    }));
    EXPECT_EQ(server->World().FindGame(nGame)->m_observers.front()->Name(), QStringLiteral("taro"));
    EXPECT_EQ(v.m_btnConnect->text(), QStringLiteral("切断"));
    EXPECT_EQ(v.m_boards.ObservedCount(), 1);
    EXPECT_EQ(v.m_boards.Board(1), pBoard);
    EXPECT_EQ(v.m_boards.GameNo(1), nGame);
    // The user still looks at the board he looked at.
    EXPECT_EQ(v.m_bBoardScreen, 1);
    EXPECT_EQ(v.m_nShownBoard, 1);
    ASSERT_TRUE(PumpUntil([&v] { return v.m_listGames->GetItemCount() >= 3; }));
    EXPECT_TRUE(v.m_editOutput->GetWindowText().contains(QStringLiteral("再接続しました。")));
}

} // namespace
