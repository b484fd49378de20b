// Pane layout for the two board areas and the two who-list placements, labels, the screen
// toggle and the layout dialog.
#include "support/Controls.h"
#include "support/PaintCounter.h"
#include "support/ScriptedServer.h"
#include "support/ViewFixture.h"

#include <QCheckBox>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "app/LayoutDlg.h"
#include "app/LayoutPlan.h"
#include "boards/Board.h"
#include "platform/DialogIds.h"
#include "platform/ListCtrl.h"
#include "play/BoardCtrlDlg.h"

// Checks the layout at two levels. ComputeLayout is a plain calculation from window size and
// settings to a CLayoutPlan, compared with tables of rectangles and labels; tests on a real view
// then check that its controls end up where the plan says after resizes, screen toggles and the
// layout dialog. Dialogs are answered through the view's modal runner, mostly by AnswerLayout.
// This printer makes failed QRect comparisons readable; GoogleTest finds it by argument-dependent
// lookup, so it stands in the global namespace, where QRect lives.
void PrintTo(const QRect &rc, std::ostream *os) {
    *os << "(" << rc.x() << ", " << rc.y() << ", " << rc.width() << ", " << rc.height() << ")";
}

namespace {

struct Expected {
    int nId;
    QRect rc;
};
struct LabelAt {
    QPoint pt;
    // Compared exactly: the partner label has a full-width colon in the case with half the width
    // and no who column, and a plain colon in the others.
    const char16_t *pszText;
};

// One input for ComputeLayout with a sample of the plan it must give. Controls and labels that are
// in none of the lists are not checked, so a short list does not mean a short plan.
struct LayoutCase {
    const char *pszName;
    int nBoardArea;
    // An int, not a bool: the setting can hold 2, which one case uses.
    int bAlwaysShowWho;
    int bBoardScreen;
    // The upper panes end at half the height. For H = 300 that is 150: the conversation starts at
    // 140 and leaves 20 for the input line, so its height is 150 - 140 - 20 = -10. The plan hands
    // this on without clamping it.
    int W, H;
    std::vector<Expected> moves;
    // Controls the plan must leave out, so that they keep the place they had.
    std::vector<int> notMoved;
    std::vector<LabelAt> labels;
};

// Numbers for 1200 x 800 with two thirds and a who column: the board part takes 800, the who
// column the last 200 from x = 1000, and the message list the 200 between them. Three buttons
// share 200 as 66 each, at 1000, 1066 and 1133, rounded down. Without the who column the message
// list grows to 400, and on the info screen the who group moves into the left part, at 600 to 800
// beside the info pane.
const LayoutCase kCases[] = {
    {"two thirds, who column, board screen",
     1,
     1,
     1,
     1200,
     800,
     {{IDC_MESSAGE_LIST, {800, 20, 200, 100}},
      {IDC_CHANNEL, {933, 0, 66, 20}},
      {IDC_CONVERSATION, {800, 140, 200, 240}},
      {IDC_TELL_INPUT, {800, 380, 200, 20}},
      {IDC_OUTPUT, {800, 400, 400, 378}},
      {IDC_COMMAND, {800, 779, 400, 20}},
      {IDC_WHO_REFRESH, {1000, 20, 66, 20}},
      {IDC_STATS, {1066, 20, 66, 20}},
      {IDC_MATCH, {1133, 20, 66, 20}},
      {IDC_SEARCH, {1080, 40, 120, 20}},
      {IDC_RANK_LOW, {1040, 60, 80, 20}},
      {IDC_RANK_HIGH, {1120, 60, 80, 20}},
      {IDC_WHO_LIST, {1000, 80, 200, 320}},
      {IDC_BOARD_CHAT, {0, 720, 800, 60}},
      {IDC_BOARD_INPUT, {0, 780, 800, 20}}},
     {IDC_GAMES_LIST, IDC_GAMES_REFRESH, IDC_OBSERVE, IDC_INFO},
     {{{0, 0}, u"ログイン名"},
      {{0, 20}, u"パスワード"},
      {{800, 0}, u"会話欄"},
      {{800, 120}, u"相手:bob"},
      {{1000, 0}, u"入場者リスト"},
      {{1000, 40}, u"サーチ"},
      {{1000, 60}, u"ﾗﾝｸ"}}},
    {"half, no who column, info screen",
     0,
     0,
     0,
     1200,
     800,
     {{IDC_MESSAGE_LIST, {600, 20, 600, 100}},
      {IDC_CHANNEL, {1066, 120, 133, 20}},
      {IDC_CONVERSATION, {600, 140, 600, 240}},
      {IDC_TELL_INPUT, {600, 380, 600, 20}},
      {IDC_OUTPUT, {600, 400, 600, 380}},
      {IDC_COMMAND, {600, 780, 600, 20}},
      {IDC_WHO_REFRESH, {400, 420, 66, 20}},
      {IDC_STATS, {466, 420, 66, 20}},
      {IDC_MATCH, {533, 420, 66, 20}},
      {IDC_SEARCH, {480, 440, 120, 20}},
      {IDC_RANK_LOW, {440, 460, 80, 20}},
      {IDC_RANK_HIGH, {520, 460, 80, 20}},
      {IDC_WHO_LIST, {400, 480, 200, 320}},
      {IDC_GAMES_LIST, {0, 100, 600, 300}},
      {IDC_GAMES_REFRESH, {80, 80, 66, 20}},
      {IDC_OBSERVE, {146, 80, 133, 20}},
      {IDC_INFO, {0, 420, 400, 380}}},
     {IDC_BOARD_INPUT, IDC_BOARD_CHAT},
     {{{600, 120}, u"相手：bob"},
      {{400, 400}, u"入場者リスト"},
      {{400, 440}, u"サーチ"},
      {{400, 460}, u"ﾗﾝｸ"},
      {{0, 80}, u"対局一覧"},
      {{0, 400}, u"情報欄"}}},
    {"two thirds, no who column, info screen",
     1,
     0,
     0,
     1200,
     800,
     {{IDC_MESSAGE_LIST, {800, 20, 400, 100}},
      {IDC_CHANNEL, {1133, 120, 66, 20}},
      {IDC_OUTPUT, {800, 400, 400, 380}},
      {IDC_COMMAND, {800, 780, 400, 20}},
      {IDC_WHO_REFRESH, {600, 420, 66, 20}},
      {IDC_STATS, {666, 420, 66, 20}},
      {IDC_MATCH, {733, 420, 66, 20}},
      {IDC_WHO_LIST, {600, 480, 200, 320}},
      {IDC_GAMES_LIST, {0, 100, 800, 300}},
      {IDC_INFO, {0, 420, 600, 380}}},
     {IDC_BOARD_INPUT, IDC_BOARD_CHAT},
     {{{800, 120}, u"相手:bob"}, {{600, 400}, u"入場者リスト"}}},
    {"half, who column, info screen",
     0,
     1,
     0,
     1200,
     800,
     {{IDC_MESSAGE_LIST, {600, 20, 400, 100}},
      {IDC_CHANNEL, {933, 120, 66, 20}},
      {IDC_OUTPUT, {600, 400, 600, 380}},
      {IDC_COMMAND, {600, 780, 600, 20}},
      {IDC_WHO_LIST, {1000, 80, 200, 320}},
      {IDC_GAMES_LIST, {0, 100, 600, 300}},
      {IDC_INFO, {0, 420, 600, 380}}},
     {IDC_BOARD_INPUT, IDC_BOARD_CHAT},
     {{{600, 120}, u"相手:bob"}, {{1000, 0}, u"入場者リスト"}}},
    {"half, no who column, board screen: the who group stays where it is",
     0,
     0,
     1,
     1200,
     800,
     {{IDC_MESSAGE_LIST, {600, 20, 600, 100}},
      {IDC_OUTPUT, {600, 400, 600, 380}},
      {IDC_BOARD_CHAT, {0, 720, 600, 60}},
      {IDC_BOARD_INPUT, {0, 780, 600, 20}}},
     {IDC_WHO_LIST, IDC_WHO_REFRESH, IDC_STATS, IDC_MATCH, IDC_SEARCH, IDC_RANK_LOW, IDC_RANK_HIGH,
      IDC_GAMES_LIST, IDC_GAMES_REFRESH, IDC_OBSERVE, IDC_INFO},
     {}},
    {"who setting 2 is laid out as 0",
     1,
     2,
     0,
     1200,
     800,
     {{IDC_CHANNEL, {1133, 120, 66, 20}},
      {IDC_WHO_LIST, {600, 480, 200, 320}},
      {IDC_INFO, {0, 420, 600, 380}}},
     {},
     {}},
    {"a low window gives negative heights, passed on",
     1,
     1,
     1,
     1200,
     300,
     {{IDC_CONVERSATION, {800, 140, 200, -10}},
      {IDC_TELL_INPUT, {800, 130, 200, 20}},
      {IDC_WHO_LIST, {1000, 80, 200, 70}},
      {IDC_OUTPUT, {800, 150, 400, 128}},
      {IDC_BOARD_CHAT, {0, 220, 800, 60}}},
     {},
     {}},
};

TEST(Layout, PlanMatchesTheTables) {
    for (const LayoutCase &c : kCases) {
        SCOPED_TRACE(c.pszName);
        const CLayoutPlan plan =
            ComputeLayout(c.W, c.H, c.nBoardArea, c.bAlwaysShowWho, c.bBoardScreen, QStringLiteral("bob"));
        for (const Expected &e : c.moves) {
            SCOPED_TRACE(e.nId);
            QRect rc;
            // Find returns false for a control the plan does not move. Fatal here, so an unfilled
            // rectangle is not compared as well.
            ASSERT_TRUE(plan.Find(e.nId, rc));
            EXPECT_EQ(rc, e.rc);
        }
        for (int id : c.notMoved) {
            QRect rc;
            EXPECT_FALSE(plan.Find(id, rc)) << id;
        }
        for (const LabelAt &l : c.labels) {
            const QString text = QString::fromUtf16(l.pszText);
            // Looks through all labels, because their order in the plan does not matter here.
            const bool bFound = std::any_of(plan.labels.begin(), plan.labels.end(), [&](const auto &label) {
                return label.pt == l.pt && label.strText == text;
            });
            EXPECT_TRUE(bFound) << text.toStdString();
        }
        // Holds because the cases use only board areas 0 and 1; with another area no board is
        // drawn, even on the board screen.
        EXPECT_EQ(plan.bDrawBoard, c.bBoardScreen == 1);
    }
}

TEST(Layout, TheBoardTakesTwoThirdsOrHalfTheWidthAndAllButTheLowest80Pixels) {
    struct Case {
        int nBoardArea;
        int W, H;
        int nWidth, nBottom;
    };
    // Odd sizes: the width is rounded down.
    const Case cases[] = {{1, 1200, 800, 800, 720},
                          {0, 1200, 800, 600, 720},
                          {1, 1000, 701, 666, 621},
                          {0, 999, 300, 499, 220}};
    // Worked values: two thirds of 1000 is 666.67 and gives 666, and 701 - 80 = 621; half of 999
    // is 499.5 and gives 499, and 300 - 80 = 220.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.nBoardArea << " " << c.W << "x" << c.H);
        const CLayoutPlan plan = ComputeLayout(c.W, c.H, c.nBoardArea, 1, 1, QStringLiteral("bob"));
        ASSERT_TRUE(plan.bDrawBoard);
        EXPECT_EQ(plan.nBoardWidth, c.nWidth);
        EXPECT_EQ(plan.nBoardBottom, c.nBottom);
    }
}

TEST(Layout, WhoSettingOtherThanOneIsLaidOutAsZero) {
    // Both screens are needed: with setting 0 the who group is placed on the info screen but left
    // out of the plan on the board screen.
    for (int screen : {0, 1}) {
        const CLayoutPlan two = ComputeLayout(1200, 800, 0, 2, screen, QString());
        const CLayoutPlan zero = ComputeLayout(1200, 800, 0, 0, screen, QString());
        // Fatal, since the loop indexes both lists. Comparing by index also demands the same order
        // of moves.
        ASSERT_EQ(two.moves.size(), zero.moves.size());
        for (int i = 0; i < two.moves.size(); ++i) {
            EXPECT_EQ(two.moves[i].nId, zero.moves[i].nId);
            EXPECT_EQ(two.moves[i].rc, zero.moves[i].rc);
        }
    }
}

TEST(Layout, BoardAreaOtherThanZeroOrOneLaysOutNothing) {
    // One value on each side of the valid range. The layout dialog itself stores -1 when no area
    // is chosen, so this state can be reached in use.
    for (int area : {2, -1}) {
        SCOPED_TRACE(area);
        const CLayoutPlan plan = ComputeLayout(1200, 800, area, 1, 1, QString());
        EXPECT_TRUE(plan.moves.isEmpty());
        EXPECT_FALSE(plan.bDrawBoard);
        // The login name and password labels do not depend on the board area and remain even when
        // nothing else is laid out.
        ASSERT_EQ(plan.labels.size(), 2);
        EXPECT_EQ(plan.labels[0].strText, QStringLiteral("ログイン名"));
        EXPECT_EQ(plan.labels[1].pt, QPoint(0, 20));

        CViewFixture::Options options;
        options.configure = [area](CSabrelDoc &doc) { doc.m_nBoardArea = area; };
        CViewFixture f(std::move(options));
        QHash<int, QRect> before;
        // Walks the whole id range and skips ids without a control, so a new control within the
        // range is covered without a change here.
        for (int id = IDC_COMMAND; id <= IDC_RANK_HIGH; ++id)
            if (QWidget *w = f.View().GetDlgItem(id))
                before[id] = w->geometry();
        // The plan is empty, so applying it must leave every recorded control exactly where it
        // was.
        f.View().LayoutControls(1200, 800);
        for (auto it = before.begin(); it != before.end(); ++it)
            EXPECT_EQ(f.View().GetDlgItem(it.key())->geometry(), it.value()) << it.key();
    }
}

TEST(Layout, ControlsAreMovedAndListColumnsFollow) {
    const struct {
        int nBoardArea, bAlwaysShowWho, bInfoScreen;
        // The last message column takes what the first one of 80 leaves: a list 200 wide gives
        // 120, one 600 wide gives 520. The who list is 200 wide in both cases, hence 70 twice.
        int nWhoStatusWidth, nMessageWidth;
    } cases[] = {{1, 1, 0, 70, 120}, {0, 0, 1, 70, 520}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nBoardArea);
        CViewFixture::Options options;
        options.configure = [&c](CSabrelDoc &doc) {
            doc.m_nBoardArea = c.nBoardArea;
            doc.m_bAlwaysShowWho = c.bAlwaysShowWho;
        };
        CViewFixture f(std::move(options));
        CSabrelView &view = f.View();
        // The view starts on the board screen. With who setting 0 the who list is placed only on
        // the info screen, so that case has to switch first.
        if (c.bInfoScreen)
            view.ToggleScreen();
        view.LayoutControls(1200, 800);
        // Computed from the view's own screen and partner, so this checks that the plan is
        // applied; its numbers are checked by the table test.
        const CLayoutPlan plan =
            ComputeLayout(1200, 800, c.nBoardArea, c.bAlwaysShowWho, view.m_bBoardScreen, view.m_strPartner);
        for (const CLayoutPlan::Move &m : plan.moves)
            EXPECT_EQ(view.GetDlgItem(m.nId)->geometry(), m.rc) << m.nId;
        EXPECT_EQ(view.m_listWho->GetColumnWidth(2), c.nWhoStatusWidth);
        EXPECT_EQ(view.m_listMessages->GetColumnWidth(1), c.nMessageWidth);
        // Only the last column of each list changes.
        EXPECT_EQ(view.m_listWho->GetColumnWidth(0), 80);
        EXPECT_EQ(view.m_listMessages->GetColumnWidth(0), 80);
    }
}

// Controls are placed when the size or the screen changes, with no paint in between.
TEST(Layout, ControlsFollowEverySizeAndScreenChangeWithoutAPaint) {
    CViewFixture f;
    CSabrelView &view = f.View();
    // Qt sends the resize event at once only to a visible widget; for a hidden one it waits until
    // the widget is shown. The checks right after resize depend on this.
    view.show();
    auto expectPlaced = [&view](int W, int H) {
        const CSabrelDoc &doc = *view.GetDocument();
        const CLayoutPlan plan = ComputeLayout(W, H, doc.m_nBoardArea, doc.m_bAlwaysShowWho,
                                               view.m_bBoardScreen, view.m_strPartner);
        // An empty plan would let the loop below pass without comparing anything.
        ASSERT_FALSE(plan.moves.isEmpty());
        for (const CLayoutPlan::Move &m : plan.moves)
            EXPECT_EQ(view.GetDlgItem(m.nId)->geometry(), m.rc) << m.nId;
    };
    view.resize(1000, 700);
    expectPlaced(1000, 700);
    view.ToggleScreen();
    // Same size, other screen: the toggle itself has to place the controls, since no resize event
    // comes.
    expectPlaced(1000, 700);
    view.resize(1300, 900);
    expectPlaced(1300, 900);
}

TEST(Layout, PaintFillsTheBackgroundGrey) {
    CViewFixture f;
    // grab renders the view into an image without its being shown.
    const QImage image = f.View().grab().toImage();
    // Below the screen buttons, right of the board square and left of the panes: nothing but background.
    const CSabrelView &v = f.View();
    // Five pixels past the right edge of the board square: its left edge plus the number of lines
    // times the cell size.
    const int x = v.m_nBoardLeft + v.m_nBoardLines * v.m_nCellSize + 5;
    EXPECT_EQ(image.pixelColor(x, 300), QColor(221, 221, 221));
    EXPECT_EQ(image.pixelColor(5, 700), QColor(221, 221, 221));
}

// Visibility, enabled state and caption of every control.
QString Snapshot(CSabrelView &view) {
    QString s;
    for (int id = IDC_COMMAND; id <= IDC_RANK_HIGH; ++id) {
        if (QWidget *w = view.GetDlgItem(id)) {
            // isVisibleTo asks whether the control would show if the view did. These tests never
            // show the view, so isVisible would be false throughout. A shown but disabled control
            // is written as its id followed by :10.
            s += QStringLiteral("%1:%2%3 ").arg(id).arg(w->isVisibleTo(&view)).arg(w->isEnabled());
            // The caption matters for the screen button, whose text changes with the toggle.
            if (auto *b = qobject_cast<QPushButton *>(w))
                s += b->text() + QLatin1Char(' ');
        }
    }
    return s;
}

TEST(ScreenToggle, TwiceRestoresEveryControlAndCaption) {
    // Who settings 0 and 2 hide the who group on the board screen while 1 keeps it, so the toggle
    // switches different sets of controls.
    for (int who : {0, 1, 2}) {
        SCOPED_TRACE(who);
        CViewFixture::Options options;
        options.configure = [who](CSabrelDoc &doc) { doc.m_bAlwaysShowWho = who; };
        CViewFixture f(std::move(options));
        CSabrelView &view = f.View();
        // Enabled states survive the toggle too.
        view.m_btnObservedBoard->setEnabled(true);
        for (int round = 0; round < 2; ++round) {
            const QString before = Snapshot(view);
            const bool bPanelBefore = view.m_pBoardCtrlDlg->isHidden();
            view.ToggleScreen();
            // Without this, a toggle that does nothing would pass the comparison below.
            EXPECT_NE(Snapshot(view), before);
            view.ToggleScreen();
            EXPECT_EQ(Snapshot(view), before);
            EXPECT_EQ(view.m_pBoardCtrlDlg->isHidden(), bPanelBefore);
            view.ToggleScreen(); // second round starts on the info screen
        }
    }
}

TEST(ScreenToggle, ShowsAndHidesTheGroupsOfEachScreen) {
    CViewFixture::Options options;
    // With setting 1 the who group stays on the board screen too, and the toggle would not hide
    // it.
    options.configure = [](CSabrelDoc &doc) { doc.m_bAlwaysShowWho = 0; };
    CViewFixture f(std::move(options));
    CSabrelView &view = f.View();
    // Meant for ids that exist: the result of GetDlgItem is used without a null check.
    auto shown = [&view](int id) { return view.GetDlgItem(id)->isVisibleTo(&view); };

    // Board screen right after creation: no games group, no who group.
    EXPECT_EQ(view.m_btnScreen->text(), QStringLiteral("情報画面"));
    for (int id : {IDC_GAMES_LIST, IDC_GAMES_REFRESH, IDC_OBSERVE, IDC_INFO, IDC_WHO_LIST, IDC_WHO_REFRESH,
                   IDC_STATS, IDC_MATCH, IDC_SEARCH, IDC_RANK_LOW, IDC_RANK_HIGH})
        EXPECT_FALSE(shown(id)) << id;
    for (int id : {IDC_PLAY_BOARD, IDC_OBSERVED_BOARD, IDC_CHOOSE_OBSERVED, IDC_BOARD_INPUT, IDC_BOARD_CHAT})
        EXPECT_TRUE(shown(id)) << id;
    EXPECT_FALSE(view.m_pBoardCtrlDlg->isHidden());

    view.ToggleScreen();
    EXPECT_EQ(view.m_bBoardScreen, 0);
    EXPECT_EQ(view.m_btnScreen->text(), QStringLiteral("碁盤画面"));
    for (int id : {IDC_GAMES_LIST, IDC_GAMES_REFRESH, IDC_OBSERVE, IDC_INFO, IDC_WHO_LIST, IDC_WHO_REFRESH,
                   IDC_STATS, IDC_MATCH, IDC_SEARCH, IDC_RANK_LOW, IDC_RANK_HIGH})
        EXPECT_TRUE(shown(id)) << id;
    for (int id : {IDC_PLAY_BOARD, IDC_OBSERVED_BOARD, IDC_CHOOSE_OBSERVED, IDC_BOARD_INPUT, IDC_BOARD_CHAT})
        EXPECT_FALSE(shown(id)) << id;
    // The board control panel is not among the numbered controls, so it is checked on its own.
    EXPECT_TRUE(view.m_pBoardCtrlDlg->isHidden());
    // Controls shared by both screens are untouched.
    for (int id : {IDC_COMMAND, IDC_LOGIN_NAME, IDC_PASSWORD, IDC_CONNECT, IDC_OUTPUT, IDC_TELL_INPUT,
                   IDC_CONVERSATION, IDC_SCREEN, IDC_MESSAGE_LIST, IDC_CHANNEL})
        EXPECT_TRUE(shown(id)) << id;
}

TEST(ScreenToggle, BoardScreenBringsThePanelInStepWithTheShownBoard) {
    CViewFixture f;
    CSabrelView &view = f.View();
    view.ToggleScreen();
    // Changed while the info screen is up, so the panel learns of the 42 moves only when the board
    // screen returns.
    view.m_boards.Board(100)->m_nMoveCount = 42;
    view.m_pBoardCtrlDlg->m_nMoveNo = 5;
    view.m_nViewMove = 5; // looking back: the shown move stays
    view.ToggleScreen();
    // The range follows the board although the shown move stays at 5.
    EXPECT_EQ(view.m_pBoardCtrlDlg->m_nMoveMax, 42);
    EXPECT_EQ(view.m_pBoardCtrlDlg->m_nMoveNo, 5);
    // Away and back again, because the panel is brought up to date on the way to the board screen.
    view.ToggleScreen();
    view.m_nViewMove = -1; // following the latest move
    view.ToggleScreen();
    EXPECT_EQ(view.m_pBoardCtrlDlg->m_nMoveNo, 42);
}

// Fills the layout dialog and presses a button, as a user would.
std::function<int(QDialog &)> AnswerLayout(int bWho, int nAreaRadio, bool bSave, int nButton,
                                           bool *pPanelHidden = nullptr, CSabrelView *pView = nullptr) {
    // Captures by value, so the function can be kept after AnswerLayout has returned; whatever
    // pPanelHidden and pView point to must still live when the dialog opens.
    return [=](QDialog &dlg) {
        // A message box has none of the layout controls, so it is accepted before they are looked
        // up.
        if (qobject_cast<QMessageBox *>(&dlg))
            return int(QDialog::Accepted);
        // Read while the dialog is open, the only time at which a temporary hiding of the panel
        // can be seen.
        if (pPanelHidden && pView)
            *pPanelHidden = pView->m_pBoardCtrlDlg->isHidden();
        FindControl<QCheckBox>(&dlg, IDC_LAYOUT_ALWAYS_SHOW_WHO)->setChecked(bWho != 0);
        // 0 leaves the choice of area as the dialog set it.
        if (nAreaRadio)
            FindControl<QRadioButton>(&dlg, nAreaRadio)->setChecked(true);
        FindControl<QCheckBox>(&dlg, IDC_LAYOUT_SAVE)->setChecked(bSave);
        // The click goes through the dialog's own button handling, which also sets the result
        // returned next; the dialog never enters an event loop.
        FindControl<QPushButton>(&dlg, nButton)->click();
        return dlg.result();
    };
}

TEST(LayoutDialog, OkStoresBothSettingsAndReappliesTheScreen) {
    CViewFixture f;
    CSabrelView &view = f.View();
    // The starting value must be 1, or finding 0 after OK would prove nothing.
    ASSERT_EQ(f.Doc().m_bAlwaysShowWho, 1);
    bool bPanelHidden = false;
    QDialog *seen = nullptr;
    auto answer = AnswerLayout(0, IDC_LAYOUT_TWO_THIRDS, false, IDOK, &bPanelHidden, &view);
    view.m_fnRunModal = [&](QDialog &dlg) {
        // Kept only to show that the dialog was opened; it is compared with null and not used
        // after the dialog has closed.
        seen = &dlg;
        // The dialog opens with the current settings and an unchecked save box.
        EXPECT_TRUE(FindControl<QCheckBox>(&dlg, IDC_LAYOUT_ALWAYS_SHOW_WHO)->isChecked());
        EXPECT_TRUE(FindControl<QRadioButton>(&dlg, IDC_LAYOUT_HALF)->isChecked());
        EXPECT_FALSE(FindControl<QCheckBox>(&dlg, IDC_LAYOUT_SAVE)->isChecked());
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("画面レイアウト"));
        return answer(dlg);
    };
    view.OnCommand(ID_LAYOUT);
    ASSERT_NE(seen, nullptr);
    // The panel is hidden while the dialog is open and, as the last check shows, back afterwards.
    EXPECT_TRUE(bPanelHidden);
    EXPECT_EQ(f.Doc().m_bAlwaysShowWho, 0);
    EXPECT_EQ(f.Doc().m_nBoardArea, 1);
    // The save box was left unchecked, so OK changes the document in memory without writing the
    // file.
    EXPECT_FALSE(QFile::exists(QStringLiteral("sabrel.dat")));
    // Still the board screen, now with the who group hidden, and the panel back.
    EXPECT_EQ(view.m_bBoardScreen, 1);
    EXPECT_FALSE(view.m_listWho->isVisibleTo(&view));
    EXPECT_FALSE(view.m_pBoardCtrlDlg->isHidden());
}

TEST(LayoutDialog, TurningTheWhoSettingOnShowsTheWhoListBesideTheBoardAtOnce) {
    CViewFixture::Options options;
    options.configure = [](CSabrelDoc &doc) { doc.m_bAlwaysShowWho = 0; };
    CViewFixture f(std::move(options));
    CSabrelView &view = f.View();
    ASSERT_EQ(view.m_bBoardScreen, 1);
    // The who list must be hidden at the start for its appearance to mean anything.
    ASSERT_FALSE(view.m_listWho->isVisibleTo(&view));
    view.m_fnRunModal = AnswerLayout(1, IDC_LAYOUT_TWO_THIRDS, false, IDOK);
    view.OnLayoutDialog();
    // The screen must not change: the who group has to appear through the dialog alone, without a
    // toggle by the user.
    EXPECT_EQ(view.m_bBoardScreen, 1);
    for (int id :
         {IDC_WHO_LIST, IDC_WHO_REFRESH, IDC_SEARCH, IDC_RANK_LOW, IDC_RANK_HIGH, IDC_STATS, IDC_MATCH})
        EXPECT_TRUE(view.GetDlgItem(id)->isVisibleTo(&view)) << id;
}

TEST(LayoutDialog, SaveBoxWritesTheSettingsFile) {
    CViewFixture f;
    f.View().m_fnRunModal = AnswerLayout(1, IDC_LAYOUT_TWO_THIRDS, true, IDOK);
    f.View().OnLayoutDialog();
    EXPECT_TRUE(QFile::exists(QStringLiteral("sabrel.dat")));
    // A new document reads sabrel.dat as it is constructed. The area starts as 0 in this fixture,
    // so finding 1 shows that the value came from the file.
    CSabrelDoc reread(nullptr);
    EXPECT_EQ(reread.m_nBoardArea, 1);
}

TEST(LayoutDialog, CancelChangesNothing) {
    CViewFixture f;
    const QString before = Snapshot(f.View());
    // Every answer differs from the current settings and the save box is checked, so anything that
    // gets past Cancel shows up in the document, the file or the snapshot.
    f.View().m_fnRunModal = AnswerLayout(0, IDC_LAYOUT_TWO_THIRDS, true, IDCANCEL);
    f.View().OnLayoutDialog();
    EXPECT_EQ(f.Doc().m_bAlwaysShowWho, 1);
    EXPECT_EQ(f.Doc().m_nBoardArea, 0);
    EXPECT_FALSE(QFile::exists(QStringLiteral("sabrel.dat")));
    EXPECT_EQ(Snapshot(f.View()), before);
}

TEST(LayoutDialog, NoAreaChosenStoresMinusOne) {
    CViewFixture::Options options;
    // 7 matches neither radio button, so the dialog opens with none selected. OK then stores -1
    // and does not keep the 7.
    options.configure = [](CSabrelDoc &doc) { doc.m_nBoardArea = 7; };
    CViewFixture f(std::move(options));
    f.View().m_fnRunModal = [](QDialog &dlg) {
        EXPECT_FALSE(FindControl<QRadioButton>(&dlg, IDC_LAYOUT_HALF)->isChecked());
        EXPECT_FALSE(FindControl<QRadioButton>(&dlg, IDC_LAYOUT_TWO_THIRDS)->isChecked());
        FindControl<QPushButton>(&dlg, IDOK)->click();
        return dlg.result();
    };
    f.View().OnLayoutDialog();
    EXPECT_EQ(f.Doc().m_nBoardArea, -1);
}

TEST(LayoutDialog, AFailedSaveIsReportedAndTheSettingsStayInEffect) {
    CViewFixture f;
    // A directory in the way of the settings file.
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("sabrel.dat")));
    QStringList messages;
    auto answer = AnswerLayout(1, IDC_LAYOUT_TWO_THIRDS, true, IDOK);
    f.View().m_fnRunModal = [&](QDialog &dlg) {
        // Message boxes are caught before AnswerLayout sees them, since it would accept them
        // without recording the text.
        if (auto *box = qobject_cast<QMessageBox *>(&dlg)) {
            messages << box->text();
            return int(QDialog::Accepted);
        }
        return answer(dlg);
    };
    f.View().OnLayoutDialog();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("sabrel.dat")));
    // The new area was set although the save failed, so it stays in effect for the running
    // program.
    EXPECT_EQ(f.Doc().m_nBoardArea, 1);
}

} // namespace

TEST(Layout, AnIdleViewStopsPainting) {
    CViewFixture f;
    f.View().show();
    // The condition is never true, so this processes events for the whole time limit.
    PumpUntil([] { return false; }, 300); // the first paints lay the controls out
    CPaintCounter counter;
    // Installed after the first paints, so only those of the idle view are counted.
    f.View().installEventFilter(&counter);
    PumpUntil([] { return false; }, 500);
    // A caret blinking in an edit may repaint a little; the fault repainted hundreds of times.
    EXPECT_LE(counter.m_nPaints, 10);
}
