// Game headers, move lines and game events, fed through a real socket from the scripted server.
#include "support/LoginFixture.h"
#include "support/PaintCounter.h"

#include "boards/Board.h"

namespace {

class GameMessagesTest : public ConnectionTest {
protected:
    void SetUp() override {
        ConnectionTest::SetUp();
        ConnectAs(QStringLiteral("me"), QStringLiteral("pw"));
        m_nSentBefore = m_server.m_received.size();
        m_pView->m_editOutput->SetWindowText(QString());
    }

    void Send(const QByteArray &bytes) { m_server.SendChunk(bytes); }
    CBoard &Board(int nSlot) { return *m_pView->m_boards.Board(nSlot); }
    // What the client sent since it logged in: a marker command follows, so everything sent
    // before it has arrived once the marker has.
    QByteArray SentSinceLogin() {
        const QByteArray marker = CommandBytes(QStringLiteral("#marker"));
        m_pView->SendCommand(QStringLiteral("#marker"));
        EXPECT_TRUE(PumpUntil([&] { return m_server.m_received.endsWith(marker); }));
        m_server.m_received.chop(marker.size());
        return m_server.m_received.mid(m_nSentBefore);
    }

    qsizetype m_nSentBefore = 0;
};

const QByteArray kHeader1 = "15 Game 1 I: bob (0 595 -1) vs alice (0 594 -1)\r\n";

TEST_F(GameMessagesTest, AnObservedGameGetsItsBoardAndItsMoves) {
    Send("9 Adding game 123 to observation list.\r\n");
    EXPECT_EQ(m_pView->m_boards.ObservedCount(), 1);
    EXPECT_EQ(m_pView->m_boards.GameNo(1), 123);
    EXPECT_EQ(Board(1).m_nGameNo, 123);
    EXPECT_EQ(m_pView->m_nShownBoard, 1);
    EXPECT_EQ(m_pView->m_bBoardScreen, 1);
    EXPECT_TRUE(m_pView->m_btnObservedBoard->isEnabled());
    EXPECT_EQ(SentSinceLogin(), CommandBytes("games") + CommandBytes("refresh 123"));

    Send("15 Game 123 I: bob (0 595 -1) vs alice (0 594 25)\r\n15   0(B): Q16\r\n15   1(W): D4\r\n"
         "9 after\r\n");
    const CBoard &board = Board(1);
    EXPECT_EQ(board.m_nMoveCount, 2);
    EXPECT_EQ(board.m_nMoveX[1], 15);
    EXPECT_EQ(board.m_nMoveY[1], 15);
    EXPECT_EQ(board.m_nMoveX[2], 3);
    EXPECT_EQ(board.m_nWhiteTime, 595);
    EXPECT_EQ(board.m_nWhiteStones, -1);
    EXPECT_EQ(board.m_nBlackTime, 594);
    EXPECT_EQ(board.m_nBlackStones, 25);
    // The "9 " line ends the record and is routed as usual.
    EXPECT_EQ(m_pView->m_boards.m_nHeaderBoard, -1);
    EXPECT_EQ(Output(), QStringLiteral("Adding game 123 to observation list.\r\nafter\r\n"));

    // Screen readers hear the shown game.
    Board(1).SetPlayers(QStringLiteral("alice"), QStringLiteral("bob"), 19);
    m_pView->ScheduleBoardDescription();
    PumpUntil([this] { return m_pView->accessibleDescription().contains(u"黒 alice"); });
    const QString strDescription = m_pView->accessibleDescription();
    for (const char16_t *part : {u"対局123", u"黒 alice", u"白 bob", u"2手目 D4", u"ハマ 黒 0、白 0",
                                 u"黒番。", u"黒：9分54秒(25手)"})
        EXPECT_TRUE(strDescription.contains(QStringView(part))) << strDescription.toStdString();
}

TEST_F(GameMessagesTest, TheUsualUnnumberedAddingLineJoinsItsHeaderInEitherOrder) {
    struct Case {
        const char *name;
        QByteArray stream;
    };
    const Case cases[] = {
        {"adding line first",
         "9 Adding game to observation list.\r\n" + kHeader1 + "15   0(B): C3\r\n1 5\r\n"},
        {"header block first", kHeader1 + "15   0(B): C3\r\n9 Adding game to observation list.\r\n1 5\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_pView->m_boards.Reset();
        Send(c.stream);
        EXPECT_EQ(m_pView->m_boards.ObservedCount(), 1);
        EXPECT_EQ(m_pView->m_boards.GameNo(1), 1);
        EXPECT_EQ(Board(1).m_nMoveCount, 1);
        EXPECT_EQ(m_pView->m_nShownBoard, 1);
        EXPECT_FALSE(SentSinceLogin().contains(CommandBytes("refresh 0")));
    }
}

TEST_F(GameMessagesTest, AHeaderFindsItsBoardByNumberThenByPlayers) {
    // Two observed boards with the same number: the later one takes the moves.
    Send("9 Adding game 7 to observation list.\r\n9 Adding game 7 to observation list.\r\n");
    Send("15 Game 7 I: bob (0 595 -1) vs alice (0 594 -1)\r\n15   0(B): C3\r\n");
    EXPECT_EQ(Board(1).m_nMoveCount, 0);
    EXPECT_EQ(Board(2).m_nMoveCount, 1);
    EXPECT_TRUE(m_pView->m_btnChooseObserved->isEnabled());

    // Players on an observed board and on the played board: the played board wins.
    Board(1).SetPlayers(QStringLiteral("alice"), QStringLiteral("bob"), 19);
    Board(100).SetPlayers(QStringLiteral("alice [2k]"), QStringLiteral("bob [3k*]"), 19);
    Send("15 Game 55 I: bob (0 300 -1) vs alice (0 200 -1)\r\n15   0(B): D4\r\n");
    EXPECT_EQ(m_pView->m_boards.GameNo(100), 55);
    EXPECT_EQ(Board(100).m_nMoveCount, 1);
    EXPECT_EQ(Board(100).m_nWhiteTime, 300);
    EXPECT_EQ(Board(1).m_nMoveCount, 0);
    EXPECT_EQ(m_pView->m_boards.ObservedCount(), 2);

    // A game that matches nothing is a new observed board, with its listing and record asked for.
    m_nSentBefore = m_server.m_received.size();
    Send("15 Game 8 I: carol (0 10 -1) vs dave (0 10 -1)\r\n");
    EXPECT_EQ(m_pView->m_boards.ObservedCount(), 3);
    EXPECT_EQ(m_pView->m_boards.GameNo(3), 8);
    EXPECT_EQ(SentSinceLogin(), CommandBytes("games") + CommandBytes("refresh 8"));
}

TEST_F(GameMessagesTest, TheOwnGameTakesHandicapMovesPassesAndUndo) {
    Send("9 Creating match [5] with bob.\r\n");
    EXPECT_EQ(m_pView->m_boards.GameNo(100), 5);
    EXPECT_EQ(Board(100).m_nGameNo, 5);
    EXPECT_EQ(m_pView->m_nShownBoard, 100);
    Send("15 Game 5 I: bob (0 600 -1) vs me (0 600 -1)\r\n15   0(B): Handicap 3\r\n");
    EXPECT_EQ(Board(100).m_nHandicap, 3);
    EXPECT_EQ(Board(100).m_nMoveCount, 1);

    const QByteArray header = "15 Game 5 I: bob (0 590 -1) vs me (0 580 -1)\r\n";
    Send(header + "15   1(W): Q16\r\n" + header + "15   2(B): D4\r\n" + header + "15   3(W): Pass\r\n");
    EXPECT_EQ(Board(100).m_nMoveCount, 4);
    EXPECT_EQ(Output(), QStringLiteral("Creating match [5] with bob.\r\nパス\r\n"));
    // The pass sent again changes nothing and says nothing again.
    Send(header + "15   3(W): Pass\r\n");
    EXPECT_EQ(Output(), QStringLiteral("Creating match [5] with bob.\r\nパス\r\n"));

    // Undo while the user looks at an earlier move leaves the view there; undo to it follows again.
    m_pView->OnMoveChosen(2);
    Send("28 bob undid the last move (R16).\r\n");
    EXPECT_EQ(Board(100).m_nMoveCount, 3);
    EXPECT_EQ(m_pView->m_nViewMove, 2);
    Send("28 bob undid the last move (D4).\r\n");
    EXPECT_EQ(Board(100).m_nMoveCount, 2);
    EXPECT_EQ(m_pView->m_nViewMove, -1);

    // A pass in an observed game is not announced.
    Send("9 Adding game 9 to observation list.\r\n15 Game 9 I: x (0 1 -1) vs y (0 1 -1)\r\n"
         "15   0(B): Pass\r\n");
    EXPECT_EQ(Board(1).m_nMoveCount, 1);
    EXPECT_FALSE(Output().endsWith(QStringLiteral("パス\r\n")));
    // An observer's undo line takes the move back from that board only.
    Send("28 Undo in game 9: x vs y:  Pass\r\n");
    EXPECT_EQ(Board(1).m_nMoveCount, 0);
    EXPECT_EQ(Board(100).m_nMoveCount, 2);
}

TEST_F(GameMessagesTest, AHundredthObservationGetsNoBoardAndOneLine) {
    QByteArray adds;
    for (int g = 1; g <= 99; ++g)
        adds += "9 Adding game " + QByteArray::number(g) + " to observation list.\r\n";
    Send(adds);
    ASSERT_EQ(m_pView->m_boards.ObservedCount(), 99);
    m_pView->m_editOutput->SetWindowText(QString());
    Send("9 Adding game 500 to observation list.\r\n15 Game 500 I: a (0 1 -1) vs b (0 1 -1)\r\n"
         "15   0(B): C3\r\n15 Game 500 I: a (0 1 -1) vs b (0 1 -1)\r\n15   1(W): D4\r\n");
    EXPECT_EQ(m_pView->m_boards.ObservedCount(), 99);
    EXPECT_EQ(Board(100).m_nMoveCount, 0);
    EXPECT_EQ(Output(), QStringLiteral("観戦できる碁盤は99面までです。対局500は碁盤に表示しません。\r\n"
                                       "Adding game 500 to observation list.\r\n"));
    // An unannounced game gets its own single line too.
    Send("15 Game 600 I: c (0 1 -1) vs d (0 1 -1)\r\n15 Game 600 I: c (0 1 -1) vs d (0 1 -1)\r\n");
    EXPECT_EQ(Output().count(QStringLiteral("対局600")), 1);
    // A game without a board does not pull the user from the information screen.
    if (m_pView->m_bBoardScreen == 1)
        m_pView->ToggleScreen();
    Send("15 Game 500 I: a (0 1 -1) vs b (0 1 -1)\r\n15   2(B): E5\r\n");
    EXPECT_EQ(m_pView->m_bBoardScreen, 0);
}

TEST_F(GameMessagesTest, LinesCutShortOrSpacedDifferentlyAreHarmless) {
    // Every prefix of the real lines, and a few respaced ones, each followed by a line end.
    const QByteArray real[] = {kHeader1,
                               "15   5(W): C16\r\n",
                               "15  13(W): Pass\r\n",
                               "15   0(B): Handicap 4\r\n",
                               "9 Adding game to observation list.\r\n",
                               "9 Creating match [1] with bob.\r\n",
                               "28 bob undid the last move (R16).\r\n",
                               "28 Undo in game 1: bob vs alice:  R16\r\n"};
    QByteArray stream;
    for (const QByteArray &line : real) {
        const QByteArray body = line.chopped(2);
        for (qsizetype n = 0; n <= body.size(); ++n)
            stream += body.left(n) + "\r\n";
    }
    stream += "15 Game 77 I: bob(0 595 -1)vs alice(0 -99999999999 -1)\r\n15  0(B): T19\r\n15 1(W): Z99\r\n";
    Send(stream);
    // Still working: an ordinary observed game afterwards gets its moves.
    Send("9 Adding game 88 to observation list.\r\n15 Game 88 I: p (0 9 -1) vs q (0 9 -1)\r\n15   0(B): "
         "K10\r\n");
    const int nSlot = m_pView->m_boards.MovesSlot(88);
    ASSERT_GT(nSlot, 0);
    EXPECT_EQ(Board(nSlot).m_nMoveCount, 1);
    m_pView->grab(); // and the board still paints
}

TEST_F(GameMessagesTest, AMoveLineCausesOneBoardPaint) {
    Send(
        "9 Adding game 3 to observation list.\r\n15 Game 3 I: b (0 9 -1) vs a (0 9 -1)\r\n15   0(B): C3\r\n");
    ASSERT_TRUE(PaintedAfter(m_pView.get(), [this] { m_pView->show(); }));
    ASSERT_GT(m_pView->m_nCellSize, 0);
    CPaintCounter counter;
    counter.m_pt =
        QPoint(m_pView->m_nBoardLeft + m_pView->m_nCellSize, m_pView->m_nBoardTop + m_pView->m_nCellSize);
    m_pView->installEventFilter(&counter);
    Send("15 Game 3 I: b (0 9 -1) vs a (0 9 -1)\r\n15   1(W): D4\r\n");
    PumpUntil([] { return false; }, 100);
    m_pView->removeEventFilter(&counter);
    EXPECT_EQ(counter.m_nPaints, 1);
}

} // namespace

// Counts the paints of the view and of its lists and panes.
class CChildPaints : public QObject {
public:
    QObject *m_pView = nullptr;
    int m_nView = 0;
    int m_nPanes = 0;
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::Paint && (o == m_pView || o->inherits("QAbstractScrollArea")))
            ++(o == m_pView ? m_nView : m_nPanes);
        return false;
    }
};

TEST_F(GameMessagesTest, AMoveRepaintsTheBoardOnlyAndNothingOnTheLobbyScreen) {
    Send(
        "9 Adding game 3 to observation list.\r\n15 Game 3 I: b (0 9 -1) vs a (0 9 -1)\r\n15   0(B): C3\r\n");
    ASSERT_TRUE(PaintedAfter(m_pView.get(), [this] { m_pView->show(); }));
    const auto paintsOfOneMove = [this](int nMove, const char *coord) {
        CChildPaints paints;
        paints.m_pView = m_pView.get();
        qApp->installEventFilter(&paints);
        Send(QByteArray("15 Game 3 I: b (0 9 -1) vs a (0 9 -1)\r\n15   ") + QByteArray::number(nMove) +
             "(W): " + coord + "\r\n");
        PumpUntil([] { return false; }, 100);
        qApp->removeEventFilter(&paints);
        return std::pair(paints.m_nView, paints.m_nPanes);
    };
    ASSERT_EQ(m_pView->m_bBoardScreen, 1);
    EXPECT_EQ(paintsOfOneMove(1, "D4"), std::pair(1, 0)); // the board, no pane or list beside it
    ASSERT_TRUE(PaintedAfter(m_pView.get(), [this] { m_pView->ToggleScreen(); }));
    EXPECT_EQ(paintsOfOneMove(2, "E5"), std::pair(0, 0)); // the lobby shows no board
    EXPECT_EQ(Board(m_pView->m_boards.MovesSlot(3)).m_nMoveCount, 3);
}
