// The board drawing on an offscreen image: geometry, picture copies, grid, star points, stones,
// territory and marks, probed pixel by pixel.
#include <QFont>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "boards/Board.h"
#include "support/ViewFixture.h"

namespace {

// A picture whose every pixel tells its own position, so a probe shows which picture pixel landed where.
QImage PositionPicture() {
    QImage img(120, 120, QImage::Format_RGB32);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x)
            img.setPixel(x, y, qRgb(x * 2, y * 2, 77));
    return img;
}

// Black up to the last bits of an antialiased edge.
bool Dark(QRgb px) {
    return qRed(px) < 24 && qGreen(px) < 24 && qBlue(px) < 24;
}

class BoardDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_fx.Created());
        m_fx.Doc().m_imgBoard = PositionPicture();
        // The size of the board font whose text lines are 16 pixels apart, as the examples assume.
        View().m_pFontBoard = std::make_unique<QFont>(QStringLiteral("IPAGothic"));
        for (int nPixels = 16; nPixels > 6; --nPixels) {
            View().m_pFontBoard->setPixelSize(nPixels);
            Paint(600, 700);
            if (View().m_rcClockLine.height() == 16)
                break;
        }
        ASSERT_EQ(View().m_rcClockLine.height(), 16) << "no font size gives lines 16 pixels apart";
    }

    CSabrelView &View() { return m_fx.View(); }
    CBoard &Shown() { return *View().m_boards.Board(View().m_nShownBoard); }

    // Paints the board into a fresh image of the given logical size and pixel ratio.
    QImage Paint(int W, int B, qreal fRatio = 1.0) {
        QImage img(QSize(std::max(W, 1) + 10, std::max(B, 1) + 10) * fRatio, QImage::Format_RGB32);
        img.setDevicePixelRatio(fRatio);
        img.fill(qRgb(221, 221, 221));
        QPainter dc(&img);
        dc.setPen(Qt::black);
        View().DrawBoard(dc, W, B);
        return img;
    }

    // Centre of the cell at column col, screen row k of the last paint.
    QPoint Centre(int col, int k) {
        const CSabrelView &v = View();
        return QPoint(v.m_nBoardLeft + col * v.m_nCellSize + v.m_nCellSize / 2,
                      v.m_nBoardTop + k * v.m_nCellSize + v.m_nCellSize / 2);
    }

    void Play(std::initializer_list<const char *> moves) {
        int n = Shown().m_nMoveCount > 0 ? Shown().m_nMoveCount - 1 : -1;
        for (const char *m : moves)
            ASSERT_EQ(Shown().AddMove(++n, QString::fromLatin1(m) + QStringLiteral("\r\n")), 1) << m;
    }

    CViewFixture m_fx;
};

TEST_F(BoardDrawingTest, GeometryOfANineteenBoardInItsArea) {
    const QImage img = Paint(600, 700);
    EXPECT_EQ(View().m_rcClockLine, QRect(0, 96, 600, 16));
    EXPECT_EQ(View().m_nCellSize, 28);
    EXPECT_EQ(View().m_nBoardLeft, 28);
    EXPECT_EQ(View().m_nBoardTop, 128);
    EXPECT_EQ(View().m_nBoardLines, 19);
    // The first vertical line at x = 42, the last at 42 + 18 * 28; nothing left of the first.
    const int y = 128 + 14 + 28 * 5 + 9;
    EXPECT_EQ(img.pixel(42, y), qRgb(0, 0, 0));
    EXPECT_NE(img.pixel(41, y), qRgb(0, 0, 0));
    EXPECT_NE(img.pixel(43, y), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(42 + 18 * 28, y), qRgb(0, 0, 0));
    // The square is 532 wide: four whole copies and a fifth cut to 52 pixels.
    EXPECT_EQ(img.pixel(28 + 480 + 51, 128 + 3), PositionPicture().pixel(51, 3));
    EXPECT_EQ(img.pixel(28 + 532, 128 + 3), qRgb(221, 221, 221));
    EXPECT_EQ(img.pixel(28 + 3, 128 + 532), qRgb(221, 221, 221));
}

TEST_F(BoardDrawingTest, ASquareOfWholeCopiesShowsEveryPicturePixelInPlace) {
    Shown().m_nSize = 9;
    // avail 400 / 10 = 40: a 360 square, three copies each way.
    Paint(400 + 16, 2000);
    ASSERT_EQ(View().m_nCellSize, 40);
    const QImage img = Paint(400 + 16, 2000);
    const QImage pic = PositionPicture();
    const int x0 = View().m_nBoardLeft, y0 = View().m_nBoardTop;
    for (QPoint p : {QPoint(5, 5), QPoint(125, 7), QPoint(245, 245), QPoint(359, 359), QPoint(130, 250)}) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(p.x()).arg(p.y()).toStdString());
        EXPECT_EQ(img.pixel(x0 + p.x(), y0 + p.y()), pic.pixel(p.x() % 120, p.y() % 120));
    }
}

TEST_F(BoardDrawingTest, StarPointsOfEachSize) {
    struct Case {
        int nSize;
        QList<QPoint> stars; // column, screen row
    };
    const Case cases[] = {
        {19, {{3, 3}, {9, 9}, {15, 15}, {3, 15}, {15, 3}}},
        {13, {{2, 2}, {6, 6}, {10, 10}, {2, 10}, {10, 2}, {6, 10}}},
        {9, {{4, 4}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nSize);
        Shown().m_nSize = c.nSize;
        const QImage img = Paint(600, 700);
        for (const QPoint &s : c.stars) {
            const QPoint p = Centre(s.x(), s.y());
            // Off the lines but inside the 6-pixel dot.
            EXPECT_TRUE(Dark(img.pixel(p + QPoint(1, 1))));
        }
        // A neighbouring intersection has none.
        EXPECT_FALSE(Dark(img.pixel(Centre(c.stars[0].x() + 1, c.stars[0].y() + 1) + QPoint(1, 1))));
    }
}

TEST_F(BoardDrawingTest, StonesTerritoryAndMarks) {
    Play({"D4", "Q16", "C3"}); // black D4, white Q16, black C3 last
    QImage img = Paint(600, 700);
    const int N = 19;
    auto at = [&](const char *point) {
        const int col = QStringView(u"ABCDEFGHJKLMNOPQRST").indexOf(QChar::fromLatin1(point[0]));
        return QPoint(col, N - atoi(point + 1));
    };
    const int c = View().m_nCellSize;
    // Black stone: black through; white stone: white with a black rim; last move: a white disc on black.
    EXPECT_EQ(img.pixel(Centre(at("D4").x(), at("D4").y())), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(Centre(at("Q16").x(), at("Q16").y()) + QPoint(c / 4 + 2, 0)), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(Centre(at("C3").x(), at("C3").y())), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(Centre(at("C3").x(), at("C3").y()) + QPoint(c / 4 + 3, 0)), qRgb(0, 0, 0));
    // Stones are smooth: the rim of a black stone has shades between black and the wood.
    bool bShaded = false;
    const QPoint d4 = Centre(at("D4").x(), at("D4").y());
    for (int dx = -c / 2; dx <= c / 2; ++dx) {
        const QRgb px = img.pixel(d4.x() + dx, d4.y() - c / 3);
        bShaded |= qRed(px) > 0 && px != PositionPicture().pixel(0, 0) && qBlue(px) < 77;
    }
    EXPECT_TRUE(bShaded);

    // Hover (yellow) lies over the last-move mark; the pending mark (blue) only in two-click mode.
    View().m_nHoverCol = at("C3").x();
    View().m_nHoverRow = at("C3").y();
    View().m_nPendingCol = 9; // K10
    View().m_nPendingRow = 10;
    img = Paint(600, 700);
    EXPECT_EQ(img.pixel(Centre(at("C3").x(), at("C3").y())), qRgb(255, 255, 0));
    EXPECT_NE(img.pixel(Centre(9, 9)), qRgb(0, 0, 255));
    m_fx.Doc().m_bTwoClickMove = 1;
    img = Paint(600, 700);
    EXPECT_EQ(img.pixel(Centre(9, 9)), qRgb(0, 0, 255));

    // While a record arrives: picture and grid only, no stones and no marks.
    View().m_boards.m_nHeaderBoard = 100;
    img = Paint(600, 700);
    EXPECT_NE(img.pixel(Centre(at("D4").x(), at("D4").y()) + QPoint(5, 5)), qRgb(0, 0, 0));
    EXPECT_NE(img.pixel(Centre(9, 9)), qRgb(0, 0, 255));
    View().m_boards.m_nHeaderBoard = -1;
    View().m_nHoverCol = View().m_nPendingCol = -1;

    // Scoring on a 9 x 9 board: black walls off the left columns, white the right; territory squares.
    CBoard &b = Shown();
    b.ResetGame();
    b.m_nSize = 9;
    int n = -1;
    for (int row = 1; row <= 9; ++row) {
        b.AddMove(++n, QStringLiteral("C%1\r\n").arg(row));
        b.AddMove(++n, QStringLiteral("G%1\r\n").arg(row));
    }
    b.AddScoringMarker();
    img = Paint(600, 700);
    const int c9 = View().m_nCellSize;
    const QPoint a5 = Centre(0, 4), j5 = Centre(8, 4), e5 = Centre(4, 4);
    EXPECT_EQ(img.pixel(a5), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(j5), qRgb(255, 255, 255));
    // The squares are half a cell wide: the cell's corner shows the picture.
    EXPECT_NE(img.pixel(a5 - QPoint(c9 / 2 - 2, c9 / 2 - 2)), qRgb(0, 0, 0));
    // Neutral ground between the walls stays bare (no territory square at its centre).
    EXPECT_NE(img.pixel(e5 + QPoint(2, 2)), qRgb(0, 0, 0));
    EXPECT_NE(img.pixel(e5 + QPoint(2, 2)), qRgb(255, 255, 255));
}

TEST_F(BoardDrawingTest, TheTurnBarBelowTheBoardFramesTheSideToMove) {
    struct Case {
        const char *name;
        std::initializer_list<const char *> moves;
        bool bOver;
        int nFramed; // 1 black's clock, 2 white's, 0 none
    } cases[] = {
        {"black to move", {}, false, 1},
        {"white to move", {"Q16"}, false, 2},
        {"black again", {"Q16", "D4"}, false, 1},
        {"game over", {"Q16"}, true, 0},
    };
    // The first pixel of the side to move's frame along the middle of the bar; -1 when none.
    auto firstFramePixel = [](const QImage &img, const QRect &bar) {
        for (int x = bar.left(); x <= bar.right(); ++x) {
            const QRgb px = img.pixel(x, bar.center().y());
            if (std::abs(qRed(px) - 150) < 40 && qGreen(px) < 90 && qBlue(px) < 60)
                return x;
        }
        return -1;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Shown().ResetGame();
        Shown().m_nGameNo = 5;
        Play(c.moves);
        if (c.bOver)
            Shown().m_result.eEnd = EGameEnd::Resigned;
        const QImage img = Paint(600, 700);
        const QRect bar = View().m_rcTurnBar;
        ASSERT_FALSE(bar.isEmpty());
        // Below the square, inside the board area.
        EXPECT_GT(bar.top(), View().m_nBoardTop + 19 * View().m_nCellSize);
        EXPECT_LE(bar.bottom(), 700);
        const int x = firstFramePixel(img, bar);
        // Black's clock is the left one, white's the right one.
        switch (c.nFramed) {
        case 0:
            EXPECT_EQ(x, -1);
            break;
        case 1:
            EXPECT_NE(x, -1);
            EXPECT_LT(x, bar.center().x());
            break;
        default:
            EXPECT_GT(x, bar.center().x());
            break;
        }
    }
    // An empty played board has no game to tell about.
    Shown().ResetGame();
    Shown().m_nGameNo = 0;
    Paint(600, 700);
    EXPECT_TRUE(View().m_rcTurnBar.isEmpty());
}

TEST_F(BoardDrawingTest, DoubleDensityDrawsThePictureAtItsOwnPixels) {
    const QImage img = Paint(600, 700, 2.0);
    const int x0 = View().m_nBoardLeft * 2, y0 = View().m_nBoardTop * 2;
    const QImage pic = PositionPicture();
    // Device pixels carry picture pixels one to one: never enlarged.
    for (QPoint p : {QPoint(3, 3), QPoint(4, 3), QPoint(119, 5), QPoint(120 + 7, 9)}) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(p.x()).arg(p.y()).toStdString());
        EXPECT_EQ(img.pixel(x0 + p.x(), y0 + p.y()), pic.pixel(p.x() % 120, p.y() % 120));
    }
}

TEST_F(BoardDrawingTest, NoBoardAreaDrawsNothingAndFailsNothing) {
    Play({"D4"});
    for (QSize area : {QSize(0, 0), QSize(10, 10), QSize(-50, -50)}) {
        Paint(area.width(), area.height());
        EXPECT_LE(View().m_nCellSize, 0);
    }
}

} // namespace
