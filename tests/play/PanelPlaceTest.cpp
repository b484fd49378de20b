// Where the board control panel stands: beside the board when it first opens, and where the user
// put it after that, across screen switches, dialogs and restarts.
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/SabrelView.h"
#include "boards/Board.h"
#include "play/BoardCtrlDlg.h"
#include "play/PanelPlace.h"
#include "settings/Options.h"
#include "support/Files.h"
#include "support/QtPrinters.h"
#include "support/ScriptedServer.h"
#include "support/ViewFixture.h"

namespace {

TEST(PanelPlace, BesideTheBoardRightThenLeftThenBelow) {
    const QSize panel(280, 300);
    struct Case {
        const char *name;
        QRect screen;
        QRect board;
        QPoint expected;
    } cases[] = {
        {"room on the right", {0, 0, 1600, 1000}, {0, 112, 700, 760}, {708, 112}},
        {"just room on the right", {0, 0, 1600, 1000}, {0, 112, 1312, 760}, {1320, 112}},
        {"no room on the right: left", {0, 0, 1600, 1000}, {1000, 100, 580, 600}, {712, 100}},
        {"no room either side: below", {0, 0, 1600, 1000}, {100, 100, 1400, 500}, {100, 608}},
        {"beside, moved up to stay on the screen", {0, 0, 1600, 1000}, {0, 900, 700, 90}, {708, 700}},
        {"a second screen to the right", {1600, 0, 1280, 1024}, {1650, 80, 700, 700}, {2358, 80}},
        {"a second screen, board at its right edge", {1600, 0, 1280, 1024}, {2180, 80, 690, 700}, {1892, 80}},
        // A board that fills the screen leaves no place that keeps clear of it: the panel stays on
        // the screen below where it can.
        {"no room anywhere", {0, 0, 1600, 1000}, {100, 50, 1400, 900}, {100, 700}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint pt = PanelBesideBoard(c.board, panel, c.screen);
        EXPECT_EQ(pt, c.expected);
        EXPECT_TRUE(c.screen.contains(QRect(pt, panel)));
    }
}

TEST(PanelPlace, ARememberedPlaceIsKeptOnTheScreen) {
    const QSize panel(280, 300);
    const QRect screen(0, 0, 1600, 1000);
    struct Case {
        QPoint pt;
        QPoint expected;
    } cases[] = {
        {{40, 30}, {40, 30}},  {{1320, 700}, {1320, 700}},  {{1500, 20}, {1320, 20}},
        {{-200, -50}, {0, 0}}, {{5000, 5000}, {1320, 700}}, {{700, 990}, {700, 700}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.pt.x() << "," << c.pt.y());
        EXPECT_EQ(PanelOnScreen(c.pt, panel, screen), c.expected);
    }
    // A screen smaller than the panel shows its top-left corner.
    EXPECT_EQ(PanelOnScreen(QPoint(50, 50), panel, QRect(0, 0, 200, 200)), QPoint(0, 0));
}

// A view on the board screen of a game, shown at a place on the offscreen screen; prepareDir
// leaves an earlier run's options file in its working directory.
class PanelPlaceViewTest : public ::testing::Test {
protected:
    void Start(QPoint pos, std::function<void()> prepareDir = {}) {
        m_pFixture.reset();
        CViewFixture::Options options;
        options.clientSize = QSize(520, 500);
        options.prepareDir = std::move(prepareDir);
        m_pFixture = std::make_unique<CViewFixture>(std::move(options));
        ASSERT_TRUE(m_pFixture->Created());
        CSabrelView &view = View();
        ASSERT_EQ(view.m_bBoardScreen, 1);
        view.m_boards.Board(100)->m_nGameNo = 5; // a game, so the turn bar is drawn too
        view.move(pos);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        ASSERT_TRUE(PumpUntil([&view] { return view.m_nCellSize > 0 && !view.m_rcTurnBar.isEmpty(); }));
    }

    CSabrelView &View() { return m_pFixture->View(); }
    CBoardCtrlDlg &Panel() { return *View().m_pBoardCtrlDlg; }
    QString IniPath() const { return m_pFixture->Dir() + QStringLiteral("/sabrel.ini"); }

    // What the last paint drew of the board (coordinates, square, turn bar), in global coordinates.
    QRect PaintedBoard() {
        const CSabrelView &v = View();
        const int nSide = v.m_nBoardLines * v.m_nCellSize;
        const QRect square(v.m_nBoardLeft, v.m_nBoardTop, nSide, nSide);
        const QRect labels(0, v.m_rcClockLine.bottom() + 1, 1, 1);
        const QRect rc = square | labels | v.m_rcTurnBar;
        return QRect(v.mapToGlobal(rc.topLeft()), rc.size());
    }

    // The user drags the panel to pt. A drag through the window manager leaves no position set by
    // the program, so a dialog's next show would centre it again.
    void Drag(QPoint pt) {
        Panel().move(pt);
        Panel().setAttribute(Qt::WA_Moved, false);
        ASSERT_TRUE(PumpUntil([&] { return View().m_ptPanel == pt; }));
    }

    std::unique_ptr<CViewFixture> m_pFixture;
};

TEST_F(PanelPlaceViewTest, FirstOpensBesideTheBoardNeverOverIt) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint nearRightEdge = screen.topLeft() + QPoint(screen.width() - 300, 0);
    struct Case {
        const char *name;
        QPoint viewPos;
        std::optional<QPoint> movedTo; // where the window goes once shown
        bool bRight;                   // right of the board, else left of it
    } cases[] = {
        {"room on the right", screen.topLeft(), {}, true},
        {"the board near the screen's right edge", nearRightEdge, {}, false},
        {"the window moved there once shown", screen.topLeft(), nearRightEdge, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.viewPos);
        if (c.movedTo) {
            View().move(*c.movedTo);
            ASSERT_TRUE(PumpUntil([&] { return View().pos() == *c.movedTo; }));
        }
        ASSERT_TRUE(Panel().isVisible());
        const QRect board = PaintedBoard();
        const QRect panel = Panel().frameGeometry();
        EXPECT_TRUE(View().BoardRectOnScreen().contains(board));
        EXPECT_FALSE(panel.intersects(board))
            << testing::PrintToString(panel) << " over " << testing::PrintToString(board);
        EXPECT_TRUE(screen.contains(panel)) << testing::PrintToString(panel);
        if (c.bRight)
            EXPECT_GT(panel.left(), board.right());
        else
            EXPECT_LT(panel.right(), board.left());
        // Nothing was stored: the program chose the place.
        EXPECT_FALSE(View().m_ptPanel.has_value());
        View().ToggleScreen();
        EXPECT_FALSE(QFile::exists(IniPath()));
    }
}

TEST_F(PanelPlaceViewTest, StaysWhereTheUserPutItAcrossScreensDialogsAndRestarts) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    Start(screen.topLeft());
    const QPoint put = screen.topLeft() + QPoint(30, 40); // over the board: the user's choice
    Drag(put);

    // The information screen and back.
    View().ToggleScreen();
    EXPECT_FALSE(Panel().isVisible());
    View().ToggleScreen();
    EXPECT_TRUE(Panel().isVisible());
    EXPECT_EQ(Panel().pos(), put);

    // A modal dialog hides it for its time.
    View().m_fnRunModal = [this](QDialog &) {
        EXPECT_FALSE(Panel().isVisible());
        return int(QDialog::Rejected);
    };
    {
        QDialog dlg(&View());
        View().RunModal(dlg);
    }
    EXPECT_TRUE(Panel().isVisible());
    EXPECT_EQ(Panel().pos(), put);

    // A new size of the window does not take it back beside the board.
    View().resize(600, 520);
    QCoreApplication::processEvents();
    EXPECT_EQ(Panel().pos(), put);

    // A second move is kept when the program ends; the next run opens the panel there.
    const QPoint moved = put + QPoint(15, 5);
    Drag(moved);
    m_pFixture->CloseView();
    const QByteArray ini = ReadAll(IniPath());
    ASSERT_FALSE(ini.isEmpty());
    Start(screen.topLeft() + QPoint(60, 0), [ini] { WriteAll(QStringLiteral("sabrel.ini"), ini); });
    EXPECT_TRUE(Panel().isVisible());
    EXPECT_EQ(Panel().pos(), moved);
}

TEST_F(PanelPlaceViewTest, APlaceOffEveryScreenComesBackOnTheScreen) {
    // Put there when a second screen far to the right was there.
    Start(QPoint(0, 0), [] { COptions().SetPanelPosition(QPoint(9000, 10)); });
    const QRect screen = View().screen()->availableGeometry();
    const QRect panel = Panel().frameGeometry();
    EXPECT_TRUE(screen.contains(panel)) << testing::PrintToString(panel);
    EXPECT_EQ(panel.right(), screen.right());
    EXPECT_EQ(panel.top(), std::max(10, screen.top()));
}

} // namespace
