/*
 * Checks that moving between the played board and the observed ones keeps the view, panel, chat
 * box and status line in step. SetUp puts four boards into the view, each with its own record and
 * chat, and starts on the played one. Choose puts the dialog's answer into m_fnRunModal and then
 * clicks the button that opens the dialog. The tests then look at m_nShownBoard, the board on
 * screen, and m_nObservedBoard, the one the observed tab goes back to.
 */
#include <QListWidget>

#include "PlayFixture.h"
#include "platform/DialogIds.h"
#include "platform/TextPane.h"
#include "support/Controls.h"

namespace {

class TabsTest : public PlayTest {
protected:
    // Three observed games and the played one, each with its own record and conversation.
    void SetUp() override {
        PlayTest::SetUp();
        CSabrelView &v = View();
        PutBoard(100, 30, 5);
        const int games[] = {12, 40, 41};
        for (int i = 1; i <= 3; ++i) {
            // Board i gets 10 * i moves. The statuses expected below fit the three points
            // repeating: move 10 is C3 again, move 30 the pass.
            CBoard &b = PutBoard(i, 10 * i, games[i - 1], {"C3", "R17", "Pass"});
            b.m_strWhiteName = QStringLiteral("w%1").arg(i);
            b.m_strBlackName = QStringLiteral("b%1").arg(i);
            *v.m_boards.Chat(i) = QStringLiteral("chat of board %1").arg(i);
        }
        *v.m_boards.Chat(100) = QStringLiteral("chat of my game");
        // The tab state is set by hand here, and the buttons are enabled because click() does
        // nothing on a disabled one.
        v.m_nObservedBoard = 1;
        v.m_btnObservedBoard->setEnabled(true);
        v.m_btnChooseObserved->setEnabled(true);
        v.ShowBoard(100);
    }

    // Answers the choice dialog by selecting a row (-1: none) and pressing a button.
    void Choose(int nRow, int nPress, QStringList *rows = nullptr) {
        View().m_fnRunModal = [this, nRow, nPress, rows](QDialog &dlg) {
            // The panel must be hidden while the dialog is up; the tests check that it comes back.
            EXPECT_TRUE(Panel().isHidden());
            EXPECT_EQ(dlg.windowTitle(), QStringLiteral("観戦碁盤選択"));
            auto *list = FindControl<QListWidget>(&dlg, IDC_BOARD_SELECT_LIST);
            if (rows) {
                for (int i = 0; i < list->count(); ++i)
                    *rows << list->item(i)->text();
            }
            if (nRow >= 0)
                list->item(nRow)->setSelected(true);
            FindControl<QPushButton>(&dlg, nPress)->click();
            return dlg.result();
        };
        View().m_btnChooseObserved->click();
    }

    QString ChatText() { return View().m_editBoardChat->GetWindowText(); }
};

TEST_F(TabsTest, TheChoiceListsEveryObservedGameAndTheChoiceStays) {
    QStringList rows;
    Choose(1, 1, &rows);
    EXPECT_EQ(rows, QStringList({"12  :w1 vs b1", "40  :w2 vs b2", "41  :w3 vs b3"}));
    EXPECT_EQ(View().m_nShownBoard, 2);
    EXPECT_EQ(View().m_nObservedBoard, 2);
    EXPECT_FALSE(Panel().isHidden());

    // Going away and back must land on the chosen board 2, not on board 1 from SetUp.
    View().m_btnPlayBoard->click();
    EXPECT_EQ(View().m_nShownBoard, 100);
    View().m_btnObservedBoard->click();
    EXPECT_EQ(View().m_nShownBoard, 2);
}

TEST_F(TabsTest, CancelOrNoSelectionChangesNothing) {
    // First a row is selected but the dialog is cancelled with button 2, then button 1 confirms
    // with no row selected.
    for (auto [nRow, nPress] : {std::pair{2, 2}, std::pair{-1, 1}}) {
        SCOPED_TRACE(nPress);
        Choose(nRow, nPress);
        EXPECT_EQ(View().m_nShownBoard, 100);
        EXPECT_EQ(View().m_nObservedBoard, 1);
        EXPECT_FALSE(Panel().isHidden());
    }
}

TEST_F(TabsTest, SwitchingBringsPanelChatAndStatusInStepAndFollowsTheLatestMove) {
    // Browsing an early move of the played game.
    Panel().m_nMoveNo = 4;
    Panel().ApplyMoveNumber();
    // The view has to leave the latest move first, or the -1 expected after the switch would prove
    // nothing.
    ASSERT_EQ(View().m_nViewMove, 4);

    View().m_btnObservedBoard->click(); // board 1: 10 moves, the last a pass
    EXPECT_EQ(View().m_nShownBoard, 1);
    EXPECT_EQ(View().m_nViewMove, -1);
    EXPECT_EQ(NumberText(), QStringLiteral("10"));
    EXPECT_EQ(Panel().m_nMoveMax, 10);
    EXPECT_EQ(StatusText(), QStringLiteral("C3"));
    EXPECT_EQ(ChatText(), QStringLiteral("chat of board 1"));

    Choose(2, 1); // board 3: 30 moves
    EXPECT_EQ(NumberText(), QStringLiteral("30"));
    EXPECT_EQ(StatusText(), QStringLiteral("パス"));
    EXPECT_EQ(ChatText(), QStringLiteral("chat of board 3"));

    View().m_btnPlayBoard->click();
    // Move 4 is not restored. Board 3 has 30 moves too, so the status and the chat are what tell
    // the boards apart.
    EXPECT_EQ(View().m_nViewMove, -1);
    EXPECT_EQ(NumberText(), QStringLiteral("30"));
    EXPECT_EQ(StatusText(), QStringLiteral("D4"));
    EXPECT_EQ(ChatText(), QStringLiteral("chat of my game"));
}

} // namespace
