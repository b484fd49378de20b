// The clock lines, the own game's thinking-time count and the time warning, on the test clock.
#include "support/LoginFixture.h"

#include <QPaintEvent>

#include "app/SoundPlayer.h"
#include "boards/Board.h"
#include "platform/Clock.h"
#include "support/PaintCounter.h"
#include "support/ViewFixture.h"

namespace {

class ClocksTest : public ConnectionTest {
protected:
    void SetUp() override {
        SetNowForTest(1'000'000);
        ConnectionTest::SetUp();
        ConnectAs(QStringLiteral("me"), QStringLiteral("pw"));
    }
    void TearDown() override { SetNowForTest(-1); }

    CBoard &Played() { return *m_pView->m_boards.Board(100); }
};

TEST_F(ClocksTest, TheSideToMoveRunsDown) {
    QByteArray stream = "9 Creating match [5] with bob.\r\n";
    for (int i = 0; i < 10; ++i)
        stream += "15 Game 5 I: bob (0 600 -1) vs me (0 300 -1)\r\n15 " +
                  QByteArray::number(i).rightJustified(3, ' ') + (i % 2 ? "(W): " : "(B): ") + "C" +
                  QByteArray::number(i + 1) + "\r\n";
    stream += "15 Game 5 I: bob (0 600 -1) vs me (0 300 -1)\r\n";
    m_server.SendChunk(stream);
    ASSERT_EQ(Played().m_nMoveCount, 10);
    for (int i = 0; i < 5; ++i)
        m_pView->OnTimer(CSabrelView::kOwnClockTimer);
    EXPECT_EQ(Played().GetClockTextAt(m_pView->m_nTurnSeconds),
              QStringLiteral("持ち時間　黒：4分55秒　　　白：10分0秒"));

    // Byo-yomi stones follow the time; -1 shows nothing. An odd count makes white the side to move.
    Played().m_nBlackStones = 25;
    Played().m_nMoveCount = 11;
    EXPECT_EQ(Played().GetClockTextAt(-1), QStringLiteral("持ち時間　黒：5分0秒(25手)　　　白：10分0秒"));
    // Main time run out without byo-yomi stones yet: the clock says byo-yomi at once.
    EXPECT_EQ(Played().GetClockTextAt(700), QStringLiteral("持ち時間　黒：5分0秒(25手)　　　白：秒読み"));
}

TEST_F(ClocksTest, AnObservedClockRunsOnTheWallClock) {
    m_server.SendChunk("9 Adding game 4 to observation list.\r\n15 Game 4 I: w (0 100 -1) vs b (0 90 3)\r\n");
    const CBoard &board = *m_pView->m_boards.Board(1);
    SetNowForTest(1'000'007);
    EXPECT_EQ(board.GetClockText(), QStringLiteral("持ち時間　黒：1分23秒(3手)　　　白：1分40秒"));
    // Showing another board does not stop it.
    m_pView->m_nShownBoard = 100;
    SetNowForTest(1'000'090);
    EXPECT_EQ(board.GetClockText(), QStringLiteral("持ち時間　黒：0分0秒(3手)　　　白：1分40秒"));
}

TEST_F(ClocksTest, TheClientClockSumsTheTurnAcrossHeaders) {
    m_pDoc->m_bClientClock = 1;
    const QByteArray header = "15 Game 5 I: bob (0 600 -1) vs me (0 600 -1)\r\n";
    m_server.SendChunk("9 Creating match [5] with bob.\r\n" + header + "15   0(B): D4\r\n");
    m_pView->m_nUsedSeconds = 99;                      // left from an earlier turn
    m_server.SendChunk(header + "15   1(W): Q16\r\n"); // the opponent's move
    for (int i = 0; i < 7; ++i)
        m_pView->OnTimer(CSabrelView::kOwnClockTimer);
    m_server.SendChunk(header); // folds the count into the used seconds
    for (int i = 0; i < 3; ++i)
        m_pView->OnTimer(CSabrelView::kOwnClockTimer);
    EXPECT_EQ(m_pView->m_nUsedSeconds + m_pView->m_nTurnSeconds, 10);
}

// Records the regions the view is asked to repaint.
class CPaintRegions : public QObject {
public:
    QList<QRegion> m_regions;
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::Paint)
            m_regions << static_cast<QPaintEvent *>(e)->region();
        return false;
    }
};

TEST_F(ClocksTest, EachTickRedrawsOnlyTheClocks) {
    m_server.SendChunk("9 Creating match [5] with bob.\r\n15 Game 5 I: bob (0 600 -1) vs me (0 600 -1)\r\n");
    ASSERT_TRUE(PaintedAfter(m_pView.get(), [this] { m_pView->show(); }));
    ASSERT_GT(m_pView->m_rcClockLine.width(), 0);
    CPaintRegions regions;
    m_pView->installEventFilter(&regions);
    m_pView->OnTimer(CSabrelView::kOwnClockTimer);
    PumpUntil([&] { return !regions.m_regions.isEmpty(); }, 1000);
    m_pView->removeEventFilter(&regions);
    // The clock line and the turn bar below the board, not the board between them.
    ASSERT_FALSE(m_pView->m_rcTurnBar.isEmpty());
    ASSERT_EQ(regions.m_regions.size(), 1);
    EXPECT_EQ(regions.m_regions[0], QRegion(m_pView->m_rcClockLine) + m_pView->m_rcTurnBar);
}

class CAlarmCounter : public ISoundPlayer {
public:
    explicit CAlarmCounter(int *pPlays) : m_pPlays(pPlays) {}
    int Open(const QString &strFile) override {
        return strFile.endsWith(QStringLiteral("soundalarm.wav")) ? 3 : 0;
    }
    void Play(int nDevice) override { *m_pPlays += nDevice == 3; }
    void Close(int) override {}
    int *m_pPlays;
};

TEST(TimeWarning, RingsTheAlarmOnlyWhenSwitchedOn) {
    for (int bOn : {0, 1}) {
        SCOPED_TRACE(bOn);
        int nPlays = 0;
        CViewFixture::Options options;
        options.pPlayer = std::make_unique<CAlarmCounter>(&nPlays);
        options.configure = [bOn](CSabrelDoc &doc) { doc.m_bSoundOnTimeWarning = bOn; };
        CViewFixture fx(std::move(options));
        fx.View().RouteLine(QStringLiteral("9 残り時間が1分になりました。\r\n"));
        EXPECT_EQ(nPlays, bOn);
    }
}

} // namespace
