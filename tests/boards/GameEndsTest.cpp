// A game from observation or match to its end, with the lines an NNGS server sends, through a real
// socket from the scripted server: the whole record asked for, scoring, the result on the board,
// stopped clocks, clicks that send nothing, and a connection that ends under a game.
#include "support/LoginFixture.h"

#include <QTimer>

#include "boards/Board.h"
#include "play/BoardCtrlDlg.h"

namespace {

// Counts the plays of each device, so a time warning is heard without an audio service.
class CCountingPlayer : public ISoundPlayer {
public:
    explicit CCountingPlayer(QList<int> *pPlayed) : m_pPlayed(pPlayed) {}
    int Open(const QString &) override { return ++m_nNext; }
    void Play(int nDevice) override { m_pPlayed->append(nDevice); }
    void Close(int) override {}

private:
    QList<int> *m_pPlayed;
    int m_nNext = 0;
};

QByteArray Header(int nGame, const char *white, int nWhite, const char *black, int nBlack) {
    return "15 Game " + QByteArray::number(nGame) + " I: " + white + " (0 " + QByteArray::number(nWhite) +
           " -1) vs " + black + " (0 " + QByteArray::number(nBlack) + " -1)\r\n";
}

QByteArray Move(int n, const char *point) {
    return "15 " + QByteArray::number(n).rightJustified(3, ' ') + (n % 2 ? "(W): " : "(B): ") + point +
           "\r\n";
}

class GameEndsTest : public ConnectionTest {
protected:
    void SetUp() override {
        ConnectionTest::SetUp();
        // The same view with a player that counts, and every sound switched on.
        m_pDoc->m_bSoundOnTimeWarning = 1;
        m_pDoc->m_bClientClock = 0;
        m_pView = std::make_unique<CSabrelView>(m_pDoc.get(), std::make_unique<CCountingPlayer>(&m_played));
        ASSERT_TRUE(m_pView->OnCreate());
        m_pView->resize(1200, 800);
        m_server.m_clientReceived = [this] { return m_pView->m_sock.TotalReceived(); };
        QObject::connect(m_pView.get(), &CSabrelView::gameEnded,
                         [this](int nSlot) { m_ended.append(nSlot); });
        ConnectAs(QStringLiteral("alice"), QStringLiteral("pw"));
        m_server.m_received.clear();
        m_pView->m_editOutput->SetWindowText(QString());
    }

    // Everything the client sent since the last call; a marker after it shows that nothing more came.
    QByteArray Sent() {
        const QByteArray marker = CommandBytes(QStringLiteral("#marker"));
        m_pView->SendCommand(QStringLiteral("#marker"));
        EXPECT_TRUE(PumpUntil([&] { return m_server.m_received.endsWith(marker); }));
        QByteArray sent = m_server.m_received;
        sent.chop(marker.size());
        m_server.m_received.clear();
        return sent;
    }

    // bob (white) against alice (black), game 1, as NNGS starts it; names from the games row.
    void StartMatch() {
        m_server.SendChunk("9 Match [1] with bob in 10 accepted.\r\n9 Creating match [1] with bob.\r\n" +
                           Header(1, "bob", 600, "alice", 600) + "1 5\r\n");
        Board(100).SetPlayers(QStringLiteral("alice"), QStringLiteral("bob"), 19);
        Sent();
    }

    // A click on the centre of a point of the played board, with the geometry of a 19 x 19 board.
    void Click(int nCol, int nRow) {
        CSabrelView &v = *m_pView;
        v.m_nBoardLeft = 28;
        v.m_nBoardTop = 128;
        v.m_nBoardLines = 19;
        v.m_nCellSize = 28;
        const QPoint pt(28 + nCol * 28 + 14, 128 + (19 - nRow) * 28 + 14);
        v.OnLButtonDown(pt);
        v.OnLButtonUp(pt);
    }

    QString Description() {
        m_pView->UpdateBoardDescription();
        return m_pView->accessibleDescription();
    }

    CBoard &Board(int nSlot) { return *m_pView->m_boards.Board(nSlot); }
    QString ResultText(int nSlot) { return GameResultText(m_pView->GameResult(nSlot)); }

    QList<int> m_played;
    QList<int> m_ended;
};

TEST_F(GameEndsTest, AnObservedGameAsksForItsWholeRecordAndKeepsOneBoard) {
    // NNGS answers "observe 2" with an unnumbered line, the header and the last move only.
    const QByteArray observed = "9 Adding game to observation list.\r\n" +
                                Header(2, "bob", 579, "carol", 600) + Move(8, "K11") + "1 5\r\n";
    m_server.SendChunk(observed);
    EXPECT_EQ(Sent(), CommandBytes("games") + CommandBytes("games 2") + CommandBytes("refresh 2"));
    EXPECT_EQ(Board(1).m_nMoveCount, 0); // the lone last move has no predecessor

    // The answer to "refresh 2": the header and every move.
    QByteArray record = Header(2, "bob", 579, "carol", 600);
    const char *moves[] = {"Q16", "D4", "Q3", "C16", "E17", "P17", "R5", "Q15", "K11"};
    for (int n = 0; n < 9; ++n)
        record += Move(n, moves[n]);
    m_server.SendChunk(record + "1 5\r\n");
    EXPECT_EQ(Board(1).m_nMoveCount, 9);

    // Observed again: the same board is shown and brought up to date, no second one is opened.
    m_pView->ShowBoard(100);
    m_server.SendChunk(observed);
    EXPECT_EQ(m_pView->m_boards.ObservedCount(), 1);
    EXPECT_EQ(m_pView->m_nShownBoard, 1);
    EXPECT_EQ(Board(1).m_nMoveCount, 9);
    EXPECT_FALSE(m_pView->m_btnChooseObserved->isEnabled());
    EXPECT_EQ(Sent(), CommandBytes("games") + CommandBytes("refresh 2"));

    // Once that game is over, the server gives its number to a new game: that one gets a board of
    // its own, and the finished board keeps its record and result.
    m_server.SendChunk(
        "21 {Game 2: bob vs carol : Black resigns.}\r\n9 Adding game to observation list.\r\n" +
        Header(2, "dave", 600, "erin", 600) + Move(0, "D4") + "1 5\r\n");
    EXPECT_EQ(m_pView->m_boards.ObservedCount(), 2);
    EXPECT_EQ(m_pView->m_boards.GameNo(2), 2);
    EXPECT_EQ(Board(2).m_nMoveCount, 1);
    EXPECT_FALSE(m_pView->GameResult(2).IsOver());
    EXPECT_EQ(Board(1).m_nMoveCount, 9);
    EXPECT_EQ(ResultText(1), QStringLiteral("白の中押し勝ち"));
    EXPECT_EQ(Sent(), CommandBytes("games") + CommandBytes("games 2") + CommandBytes("refresh 2"));
}

TEST_F(GameEndsTest, AScoredGameShowsItsResultStopsItsClocksAndTakesNoClick) {
    StartMatch();
    m_server.SendChunk(Header(1, "bob", 600, "alice", 590) + Move(0, "C3") +
                       Header(1, "bob", 580, "alice", 590) + Move(1, "R16") +
                       Header(1, "bob", 580, "alice", 585) + Move(2, "Pass") +
                       Header(1, "bob", 579, "alice", 585) + Move(3, "Pass") + "1 5\r\n");
    Click(4, 5);
    EXPECT_EQ(Sent(), CommandBytes("E5")); // the game still runs: a click is a move

    // NNGS's scoring line and a removal; the panel counts both entries.
    m_server.SendChunk("9 You can check your score with the score command, type 'done' when finished.\r\n");
    ASSERT_EQ(Board(100).m_nMoveCount, 5);
    EXPECT_EQ(Board(100).m_nMoveX[5], CBoard::kScoring);
    EXPECT_EQ(m_pView->m_pBoardCtrlDlg->m_nMoveMax, 5);
    m_server.SendChunk("9 Removing @ C3\r\n1 5\r\n");
    EXPECT_EQ(Board(100).m_nMoveX[6], CBoard::kRemoval);
    EXPECT_EQ(m_pView->m_pBoardCtrlDlg->m_nMoveMax, 6);
    EXPECT_EQ(m_pView->m_pBoardCtrlDlg->m_nMoveNo, 6);

    for (int i = 0; i < 3; ++i)
        m_pView->OnTimer(CSabrelView::kOwnClockTimer);
    const QString strClock = Board(100).GetClockTextAt(m_pView->m_nTurnSeconds);
    EXPECT_EQ(strClock, QStringLiteral("持ち時間　黒：9分42秒　　　白：9分39秒"));

    QByteArray end = "20 bob (W:O): 0.5 to alice (B:#): 3.0\r\n"
                     "22 alice  5k  2 579 -1 T 0.5 0\r\n22 bob  3k  0 585 -1 T 0.5 0\r\n";
    for (int r = 0; r < 19; ++r)
        end += "22 " + QByteArray::number(r).rightJustified(2, ' ') + ": 3333333333333333333\r\n";
    const QByteArray result = "{Game 1: bob vs alice : White resigns. W 0.5 B 3.0}\r\n";
    m_server.SendChunk(end + "22 " + result + "9 " + result + "21 " + result + "1 5\r\n");

    EXPECT_EQ(m_ended, QList<int>{100}); // once, for all three announcements
    EXPECT_EQ(m_pView->GameResult(100).eEnd, EGameEnd::Scored);
    EXPECT_EQ(ResultText(100), QStringLiteral("黒の2.5目勝ち"));
    EXPECT_TRUE(Description().contains(QStringLiteral("終局 黒の2.5目勝ち"))) << Description().toStdString();
    EXPECT_FALSE(Description().contains(QStringLiteral("番。"))) << "an ended game has no side to move";
    // The status block is not for reading; the score and the result are.
    EXPECT_FALSE(Output().contains(QStringLiteral("3333"))) << Output().toStdString();
    EXPECT_FALSE(Output().contains(QStringLiteral("T 0.5 0")));
    EXPECT_TRUE(Output().contains(QStringLiteral("bob (W:O): 0.5 to alice (B:#): 3.0")));
    EXPECT_TRUE(Output().contains(QStringLiteral("{Game 1: bob vs alice : White resigns. W 0.5 B 3.0}")));

    // The clocks stand; a click sends nothing.
    EXPECT_FALSE(m_pView->m_arrTimers[CSabrelView::kOwnClockTimer]->isActive());
    for (int i = 0; i < 5; ++i)
        m_pView->OnTimer(CSabrelView::kOwnClockTimer);
    EXPECT_EQ(Board(100).GetClockTextAt(m_pView->m_nTurnSeconds), strClock);
    Click(4, 5);
    EXPECT_EQ(Sent(), QByteArray());
}

TEST_F(GameEndsTest, EveryWayAGameEndsIsSaidOnItsBoard) {
    struct Case {
        const char *name;
        QByteArray lines;
        int nSlot;
        const char16_t *text;
    };
    const Case cases[] = {
        {"opponent resigned", "9 bob has resigned the game.\r\n", 100, u"黒の中押し勝ち"},
        {"own resignation", "9 {Game 1: bob vs alice : Black resigns.}\r\n", 100, u"白の中押し勝ち"},
        {"white resigned", "9 {Game 1: bob vs alice : White resigns.}\r\n", 100, u"黒の中押し勝ち"},
        {"time", "9 {Game 1: bob vs alice : Black forfeits on time.}\r\n", 100, u"白の時間切れ勝ち"},
        {"adjourned", "9 {Game 1: bob vs alice : has adjourned.}\r\n", 100, u"打ち掛け"},
        {"observed game", "21 {Game 7: carol vs dave : White forfeits on time.}\r\n", 1, u"黒の時間切れ勝ち"},
        {"another game", "21 {Game 9: x vs y : White resigns.}\r\n", -1, u""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_ended.clear();
        m_pView->m_boards.Reset();
        m_server.SendChunk("9 Adding game 7 to observation list.\r\n" + Header(7, "carol", 60, "dave", 60) +
                           Move(0, "D4") + "1 5\r\n");
        StartMatch();
        m_server.SendChunk(c.lines + "1 5\r\n");
        if (c.nSlot == -1) {
            EXPECT_TRUE(m_ended.isEmpty());
            continue;
        }
        EXPECT_EQ(m_ended, QList<int>{c.nSlot});
        EXPECT_EQ(ResultText(c.nSlot), QString::fromUtf16(c.text));
        m_pView->ShowBoard(c.nSlot);
        EXPECT_TRUE(Description().contains(QString::fromUtf16(c.text)));
    }
}

TEST_F(GameEndsTest, ByoyomiWarnsThePlayerAndShowsAtOnce) {
    StartMatch();
    m_server.SendChunk(Header(1, "bob", 300, "alice", 4) + "1 5\r\n");
    for (int i = 0; i < 6; ++i)
        m_pView->OnTimer(CSabrelView::kOwnClockTimer);
    EXPECT_EQ(Board(100).GetClockTextAt(m_pView->m_nTurnSeconds),
              QStringLiteral("持ち時間　黒：秒読み　　　白：5分0秒"));
    m_played.clear();
    m_server.SendChunk(
        "9 The player alice is now in byo-yomi.9 You have 25 stones and 1 minutes.\r\n1 5\r\n");
    EXPECT_EQ(m_played, QList<int>{m_pView->m_nAlarmSoundDevice});
    EXPECT_EQ(Board(100).GetClockTextAt(m_pView->m_nTurnSeconds),
              QStringLiteral("持ち時間　黒：1分0秒(25手)　　　白：5分0秒"));
    // The same news to the opponent ("He has") warns nobody.
    m_played.clear();
    m_server.SendChunk("9 The player bob is now in byo-yomi.9 He has 25 stones and 1 minutes.\r\n1 5\r\n");
    EXPECT_TRUE(m_played.isEmpty());
    EXPECT_EQ(Board(100).m_nWhiteStones, 25);
}

TEST_F(GameEndsTest, AConnectionLostUnderAGameIsToldAndInterruptsIt) {
    StartMatch();
    m_server.SendChunk(Header(1, "bob", 600, "alice", 590) + Move(0, "C3") + "1 5\r\n");
    m_server.CloseClient();
    ASSERT_TRUE(PumpUntil([this] { return m_pView->m_bConnected == 0; }));
    EXPECT_TRUE(Output().endsWith(QStringLiteral("接続が切れました: サーバーが接続を閉じました\r\n")));
    EXPECT_EQ(m_ended, QList<int>{100});
    EXPECT_EQ(ResultText(100), QStringLiteral("中断"));
    EXPECT_FALSE(m_pView->m_arrTimers[CSabrelView::kOwnClockTimer]->isActive());
    EXPECT_TRUE(Description().contains(QStringLiteral("終局 中断")));
}

} // namespace
