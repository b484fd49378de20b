#include <QMouseEvent>
#include <QTimer>

#include "PlayFixture.h"

namespace {

constexpr int kD = 3; // column index of D
constexpr int kE = 4;
constexpr int kK = 9;

bool TwoClickTimerRuns(const CSabrelView &v) {
    const QTimer *timer = v.m_arrTimers[CSabrelView::kTwoClickTimer];
    return timer && timer->isActive();
}

TEST_F(PlayTest, OneClickSendsThePointWithTheClientClockWhenItIsOn) {
    struct Case {
        int bClientClock;
        int nUsed;
        int nTurn;
        QString expected;
    } cases[] = {
        {0, 100, 25, "D3"},
        {1, 100, 25, "D3 125"},
        // Before the first header of the game no time has been counted.
        {1, 0, -1, "D3 0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        Start(0, c.bClientClock);
        View().m_nUsedSeconds = c.nUsed;
        View().m_nTurnSeconds = c.nTurn;
        QTest::mouseClick(&View(), Qt::LeftButton, {}, Pt(kD, 3));
        EXPECT_EQ(Sent(), CommandBytes(c.expected));
    }
}

TEST_F(PlayTest, PressesAndReleasesThatAreNoClickSendNothing) {
    CSabrelView &v = View();
    const int side = v.m_nBoardLines * v.m_nCellSize;
    const QPoint belowBoard(Pt(kD, 1).x(), v.m_nBoardTop + side + 2);
    const QPoint rightOfBoard(v.m_nBoardLeft + side + 2, Pt(kD, 3).y());
    struct Case {
        const char *name;
        QPoint press;
        QPoint release;
    } cases[] = {
        {"neighbouring point", Pt(kD, 3), Pt(kE, 3)},
        {"release below the last row", Pt(kD, 1), belowBoard},
        {"release right of the last column", Pt(18, 3), rightOfBoard},
        {"press and release off the board", belowBoard, belowBoard},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTest::mousePress(&v, Qt::LeftButton, {}, c.press);
        QTest::mouseRelease(&v, Qt::LeftButton, {}, c.release);
        EXPECT_EQ(Sent(), QByteArray());
    }
    // A drag off the point and back is still a click on it.
    QTest::mousePress(&v, Qt::LeftButton, {}, Pt(kD, 3));
    QMouseEvent drag(QEvent::MouseMove, belowBoard, v.mapToGlobal(belowBoard), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&v, &drag);
    QTest::mouseRelease(&v, Qt::LeftButton, {}, Pt(kD, 3));
    EXPECT_EQ(Sent(), CommandBytes("D3"));
}

TEST_F(PlayTest, ADoubleClickSendsOneMoveInEitherMode) {
    for (int bTwoClick : {0, 1}) {
        SCOPED_TRACE(bTwoClick);
        Start(bTwoClick, 0);
        CSabrelView &v = View();
        QTest::mousePress(&v, Qt::LeftButton, {}, Pt(kK, 10));
        QTest::mouseRelease(&v, Qt::LeftButton, {}, Pt(kK, 10));
        QTest::mouseDClick(&v, Qt::LeftButton, {}, Pt(kK, 10));
        QTest::mouseRelease(&v, Qt::LeftButton, {}, Pt(kK, 10));
        EXPECT_EQ(Sent(), CommandBytes("K10"));
        EXPECT_EQ(v.m_nPendingCol, -1);
        EXPECT_FALSE(TwoClickTimerRuns(v));
    }
}

TEST_F(PlayTest, TwoClickModeSendsOnlyAConfirmedPoint) {
    Start(1, 0);
    CSabrelView &v = View();
    auto click = [&](int col, int row) { QTest::mouseClick(&v, Qt::LeftButton, {}, Pt(col, row)); };

    // The first click only marks the point; the second on it sends the move.
    click(kD, 3);
    EXPECT_EQ(v.m_nPendingCol, kD);
    EXPECT_EQ(v.m_nPendingRow, 3);
    EXPECT_TRUE(TwoClickTimerRuns(v));
    EXPECT_EQ(v.m_arrTimers[CSabrelView::kTwoClickTimer]->interval(), 2500);
    EXPECT_EQ(Sent(), QByteArray());
    click(kD, 3);
    EXPECT_EQ(Sent(), CommandBytes("D3"));
    EXPECT_EQ(v.m_nPendingCol, -1);

    // Unconfirmed for 2500 ms: the mark goes, and the next click is a new first click.
    click(kD, 3);
    v.OnTimer(CSabrelView::kTwoClickTimer);
    EXPECT_EQ(v.m_nPendingCol, -1);
    EXPECT_FALSE(TwoClickTimerRuns(v));
    click(kD, 3);
    EXPECT_EQ(v.m_nPendingCol, kD);
    EXPECT_EQ(Sent(), QByteArray());

    // A second click elsewhere only cancels; it marks nothing.
    click(kE, 5);
    EXPECT_EQ(v.m_nPendingCol, -1);
    EXPECT_FALSE(TwoClickTimerRuns(v));
    EXPECT_EQ(Sent(), QByteArray());

    // A release that is no click cancels too.
    click(kD, 3);
    QTest::mousePress(&v, Qt::LeftButton, {}, Pt(kD, 3));
    QTest::mouseRelease(&v, Qt::LeftButton, {}, Pt(kE, 3));
    EXPECT_EQ(v.m_nPendingCol, -1);
    click(kD, 3);
    EXPECT_EQ(v.m_nPendingCol, kD);
    EXPECT_EQ(Sent(), QByteArray());
}

TEST_F(PlayTest, TheCoordinateFollowsTheMouseOnAnyBoardButOnlyThePlayedBoardTakesClicks) {
    CSabrelView &v = View();
    QTest::mouseMove(&v, Pt(kK, 10));
    EXPECT_EQ(CursorText(), QStringLiteral("K10"));
    EXPECT_EQ(v.m_nHoverCol, kK);
    EXPECT_EQ(v.m_nHoverRow, 9); // screen row from the top
    QTest::mouseMove(&v, QPoint(v.m_nBoardLeft - 5, Pt(kK, 10).y()));
    EXPECT_EQ(CursorText(), QString());
    EXPECT_EQ(v.m_nHoverCol, -1);

    // An observed board: the coordinate, no mark, and clicks send nothing.
    PutBoard(1, 3, 12);
    v.ShowObservedBoard(1);
    QTest::mouseMove(&v, Pt(0, 19));
    EXPECT_EQ(CursorText(), QStringLiteral("A19"));
    EXPECT_EQ(v.m_nHoverCol, -1);
    QTest::mouseClick(&v, Qt::LeftButton, {}, Pt(0, 19));
    EXPECT_EQ(Sent(), QByteArray());

    // The information screen has no board: the coordinate empties and clicks send nothing.
    v.ShowBoard(100);
    v.ToggleScreen();
    const QPoint p = Pt(0, 19);
    QMouseEvent move(QEvent::MouseMove, p, v.mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&v, &move);
    EXPECT_EQ(CursorText(), QString());
    QTest::mouseClick(&v, Qt::LeftButton, {}, p);
    EXPECT_EQ(Sent(), QByteArray());
}

} // namespace
