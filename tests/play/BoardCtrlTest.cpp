/*
 * Drives the move panel through clicks and key presses, then checks three results: the number or
 * status the panel shows, the move the view shows, and the bytes sent as commands. A view move of
 * -1 means that the view follows the end of the record. Dialogs don't run a modal loop here: the
 * tests put a function into the view's m_fnRunModal, which receives the dialog, acts as the user
 * and returns the result. It must therefore be set before a press that opens a dialog.
 */
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>

#include "PlayFixture.h"
#include "platform/DialogIds.h"
#include "support/Controls.h"

namespace {

// Clicks the message box's button with the caption, as the user would.
int PressButton(QDialog &dlg, const QString &strCaption) {
    for (QPushButton *b : dlg.findChildren<QPushButton *>()) {
        if (b->text() == strCaption) {
            b->click();
            return dlg.result();
        }
    }
    // Records the failure and answers as a cancelled dialog would, so the code that opened the box
    // still gets a result and the test runs on.
    ADD_FAILURE() << "no button " << strCaption.toStdString();
    return QDialog::Rejected;
}

class PanelTest : public PlayTest {
protected:
    // Null if the control is missing or is not a push button; the tests use the result unchecked.
    QPushButton *Button(int nId) { return qobject_cast<QPushButton *>(Panel().GetDlgItem(nId)); }
    QLineEdit *Edit(QWidget *dlg, int nId) { return FindControl<QLineEdit>(dlg, nId); }

    // The played board with nMoves moves, shown and followed, the panel then set to nStart.
    void ShowPlayedAt(int nMoves, int nStart) {
        PutBoard(100, nMoves, 7);
        View().ShowBoard(100);
        // Sets the member directly and lets UpdateData(false) carry it into the controls, the MFC
        // direction. The view is not moved by this, so it is still following when the test presses
        // a button.
        Panel().m_nMoveNo = nStart;
        Panel().UpdateData(false);
    }
};

TEST_F(PanelTest, NavigationButtonsClampToTheRecordAndFollowAtItsEnd) {
    // nShown is the number in the panel and nViewMove what the view holds. They differ at the end
    // of the record: 120 of 120 gives -1. With no moves, 0 is itself the end, so those rows expect
    // -1, while 0 of 120 expects 0.
    struct Case {
        int nMax;
        int nStart;
        int nButton;
        int nShown;
        int nViewMove;
    } cases[] = {
        {120, 115, IDC_PANEL_FORWARD10, 120, -1}, // ">>" reaches the last move: following again
        {120, 5, IDC_PANEL_BACK10, 0, 0},         // "<<" stops at the empty board
        {120, 50, IDC_PANEL_BACK, 49, 49},
        {120, 50, IDC_PANEL_FORWARD, 51, 51},
        {120, 119, IDC_PANEL_FORWARD, 120, -1},
        {120, 50, IDC_PANEL_FIRST, 0, 0},
        {120, 50, IDC_PANEL_LAST, 120, -1},
        {120, 0, IDC_PANEL_BACK, 0, 0},
        {0, 0, IDC_PANEL_FIRST, 0, -1},
        {0, 0, IDC_PANEL_BACK10, 0, -1},
        {0, 0, IDC_PANEL_BACK, 0, -1},
        {0, 0, IDC_PANEL_FORWARD, 0, -1},
        {0, 0, IDC_PANEL_FORWARD10, 0, -1},
        {0, 0, IDC_PANEL_LAST, 0, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.nMax << " moves, from " << c.nStart << ", button " << c.nButton);
        // Builds the board and number anew, so no case depends on where the one before ended.
        ShowPlayedAt(c.nMax, c.nStart);
        Button(c.nButton)->click();
        EXPECT_EQ(Panel().m_nMoveNo, c.nShown);
        EXPECT_EQ(NumberText(), QString::number(c.nShown));
        EXPECT_EQ(View().m_nViewMove, c.nViewMove);
    }
}

TEST_F(PanelTest, ATypedNumberIsClampedToTheLastMove) {
    ShowPlayedAt(150, 150);
    auto *edit = Edit(&Panel(), IDC_PANEL_MOVE_NO);
    edit->selectAll();
    // No Enter is needed: each typed character takes effect at once, so the view passes move 1 on
    // its way to 12.
    QTest::keyClicks(edit, QStringLiteral("12"));
    EXPECT_EQ(View().m_nViewMove, 12);
    edit->selectAll();
    // 9 and 99 are within the record; only the third digit goes beyond 150 and is cut to it, which
    // is the last move, so the view follows again.
    QTest::keyClicks(edit, QStringLiteral("999"));
    EXPECT_EQ(NumberText(), QStringLiteral("150"));
    EXPECT_EQ(View().m_nViewMove, -1);
    // An emptied box keeps the number it had.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(NumberText(), QStringLiteral("150"));
    EXPECT_EQ(Panel().m_nMoveNo, 150);
}

TEST_F(PanelTest, TheStatusNamesTheMoveShown) {
    // nViewMove -1 leaves the view following, while 0 is a real choice, the empty board before the
    // first move.
    struct Case {
        const char *name;
        QStringList moves;
        int nHandicap;
        int nScoring; // 1: scoring marker after the moves, 2: and a removal
        int nViewMove;
        QString expected;
    } cases[] = {
        {"last move", {"Q16", "D4", "C3"}, 0, 0, -1, "C3"},
        {"earlier move", {"Q16", "D4", "C3"}, 0, 0, 2, "D4"},
        {"pass", {"Q16", "Pass"}, 0, 0, -1, "パス"},
        {"empty board", {}, 0, 0, -1, ""},
        {"move 0", {"Q16"}, 0, 0, 0, ""},
        {"handicap placement", {}, 2, 0, -1, ""},
        {"first move after the handicap", {"Q16"}, 2, 0, -1, "Q16"},
        {"scoring begun", {"Q16", "Pass", "Pass"}, 0, 1, -1, "終局処理開始"},
        {"group removed", {"Q16", "Pass", "Pass"}, 0, 2, -1, "終局処理"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CBoard &board = PutBoard(100, 0, 7);
        // The number given to AddMove. It starts at 0, or at 1 after a handicap, whose placement
        // already takes a place in the record.
        int n = 0;
        if (c.nHandicap) {
            // What the handicap line leaves: entry 1 is the placement.
            board.m_nHandicap = c.nHandicap;
            board.m_nMoveX[1] = 0;
            board.m_nMoveY[1] = 0;
            board.m_nMoveCount = 1;
            n = 1;
        }
        for (const QString &move : c.moves)
            ASSERT_EQ(board.AddMove(n++, QString(move + "\r\n")), 1);
        // Tested with >= so that the removal case gets its marker too; the marker has to come
        // before the removal line.
        if (c.nScoring >= 1)
            board.AddScoringMarker();
        if (c.nScoring >= 2)
            board.ParseRemovingLine(u"K10\r\n");
        // Shown only once the record is complete, so the status is worked out from the finished
        // board.
        View().ShowBoard(100);
        if (c.nViewMove != -1) {
            Panel().m_nMoveNo = c.nViewMove;
            Panel().ApplyMoveNumber();
        }
        EXPECT_EQ(StatusText(), c.expected);
    }
}

TEST_F(PanelTest, EveryButtonIsReachedWithTabAndPressedWithSpace) {
    // The widgets Tab visits, in order, from the first button round to it again.
    QList<int> reached;
    QWidget *first = Button(IDC_PANEL_FIRST);
    QWidget *w = first;
    // The focus chain is a ring, so following it from the first button comes back to that button
    // and ends the loop.
    do {
        // isVisibleTo asks whether the widget would show if the panel did, so the check also works
        // while the panel is hidden.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&Panel()) && w->isEnabled())
            reached << w->property("ctrlId").toInt();
        w = w->nextInFocusChain();
    } while (w != first);
    // A widget without the ctrlId property would appear as 0, so an unexpected tab stop fails here
    // as well.
    EXPECT_EQ(reached, QList<int>({IDC_PANEL_FIRST, IDC_PANEL_BACK10, IDC_PANEL_BACK, IDC_PANEL_MOVE_NO,
                                   IDC_PANEL_FORWARD, IDC_PANEL_FORWARD10, IDC_PANEL_LAST, IDC_PANEL_STATUS,
                                   IDC_PANEL_PASS, IDC_PANEL_DONE, IDC_PANEL_RESIGN, IDC_PANEL_ADJOURN,
                                   IDC_PANEL_UNDO, IDC_PANEL_HANDICAP, IDC_PANEL_KOMI}));

    const struct {
        int nId;
        const char *command;
    } plain[] = {{IDC_PANEL_PASS, "pass"},
                 {IDC_PANEL_RESIGN, "resign"},
                 {IDC_PANEL_ADJOURN, "adjourn"},
                 {IDC_PANEL_UNDO, "undo"}};
    // Answers yes to whatever question a button asks, as resigning does, so one loop serves all
    // four commands.
    View().m_fnRunModal = [](QDialog &dlg) { return PressButton(dlg, QStringLiteral("はい")); };
    for (const auto &c : plain) {
        SCOPED_TRACE(c.command);
        QTest::keyClick(Button(c.nId), Qt::Key_Space);
        // Compares with this command alone, so it relies on Sent() giving only what came since the
        // previous call.
        EXPECT_EQ(Sent(), CommandBytes(c.command));
    }
}

TEST_F(PanelTest, EnterShowsTheTypedMoveAndKeepsThePanelEscHidesIt) {
    ShowPlayedAt(150, 150);
    Panel().show();
    // Enter on a button presses nothing and keeps the panel.
    Button(IDC_PANEL_RESIGN)->setFocus(); // "投了"
    // Resign is the telling choice: were Enter to press the focused button, the game would be at
    // stake. The empty Sent() at the end of the test confirms that nothing went out.
    QTest::keyClick(Button(IDC_PANEL_RESIGN), Qt::Key_Return);
    EXPECT_TRUE(Panel().isVisible());
    // Enter in the number box goes to that move.
    auto *edit = Edit(&Panel(), IDC_PANEL_MOVE_NO);
    // With signals blocked, setting the text does not move the view by itself, so reaching move 12
    // can only be the work of Enter. They have to be unblocked before the key press.
    edit->blockSignals(true);
    edit->setText(QStringLiteral("12"));
    edit->blockSignals(false);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(Panel().isVisible());
    EXPECT_EQ(View().m_nViewMove, 12);
    for (QWidget *w : {static_cast<QWidget *>(Button(IDC_PANEL_RESIGN)), static_cast<QWidget *>(edit)}) {
        // Shown again for each widget, because Escape on the one before has hidden the panel.
        Panel().show();
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_TRUE(Panel().isHidden());
    }
    EXPECT_EQ(Sent(), QByteArray());
}

TEST_F(PanelTest, ResignAsksOnceAndOnlyYesResigns) {
    for (const char *answer : {"いいえ", "はい"}) {
        SCOPED_TRACE(answer);
        int nAsked = 0;
        // The function refers to nAsked and answer of this pass, so every pass installs its own
        // before the click.
        View().m_fnRunModal = [&](QDialog &dlg) {
            ++nAsked;
            EXPECT_TRUE(Panel().isHidden());
            return PressButton(dlg, QString::fromUtf8(answer));
        };
        Button(IDC_PANEL_RESIGN)->click();
        EXPECT_EQ(nAsked, 1);
        // std::string makes this a comparison of text; two const char pointers would compare
        // addresses.
        EXPECT_EQ(Sent(), QByteArray(answer == std::string("はい") ? CommandBytes("resign") : QByteArray()));
    }
}

TEST_F(PanelTest, DoneHandicapAndKomiAskFirstWithThePanelHidden) {
    // A null prompt skips the prompt check, and a null typed leaves the initial text alone.
    // Pressing OK on the untouched done dialog thus sends plain "done", and on the komi dialog
    // "komi 0.5".
    struct Case {
        int nButton;
        const char *caption;
        const char *prompt; // the prompt box IDC_INPUT_PROMPT, when the dialog has one
        const char *initial;
        const char *typed; // null: keep the initial text
        int nPress;        // IDOK or IDCANCEL
        QByteArray expected;
    } cases[] = {
        {IDC_PANEL_DONE, "整地終了", nullptr, "", nullptr, IDOK, CommandBytes("done")},
        {IDC_PANEL_DONE, "整地終了", nullptr, "", "12", IDOK, CommandBytes("done 12")},
        {IDC_PANEL_DONE, "整地終了", nullptr, "", "12", IDCANCEL, {}},
        {IDC_PANEL_HANDICAP, "数値の入力", "置き石を入力してください", "0", "3", IDOK,
         CommandBytes("handi 3")},
        {IDC_PANEL_KOMI, "数値の入力", "コミを入力してください", "0.5", nullptr, IDOK,
         CommandBytes("komi 0.5")},
        {IDC_PANEL_KOMI, "数値の入力", "コミを入力してください", "0.5", "6.5", IDOK,
         CommandBytes("komi 6.5")},
        {IDC_PANEL_KOMI, "数値の入力", "コミを入力してください", "0.5", "6.5", IDCANCEL, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.nButton << " " << (c.typed ? c.typed : "-") << " " << c.nPress);
        int nRuns = 0;
        View().m_fnRunModal = [&](QDialog &dlg) {
            ++nRuns;
            EXPECT_TRUE(Panel().isHidden());
            EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8(c.caption));
            if (c.prompt) {
                EXPECT_EQ(Edit(&dlg, IDC_INPUT_PROMPT)->text(), QString::fromUtf8(c.prompt));
            }
            QLineEdit *value = Edit(&dlg, IDC_INPUT_VALUE);
            EXPECT_EQ(value->text(), QString::fromUtf8(c.initial));
            if (c.typed) {
                // Cleared first, since typing would otherwise add to the initial text: "6.5" after
                // "0.5" would not read as 6.5.
                value->clear();
                QTest::keyClicks(value, QString::fromUtf8(c.typed));
            }
            FindControl<QPushButton>(&dlg, c.nPress)->click();
            // The click has already closed the dialog, so its result tells OK from Cancel just as
            // a modal run would.
            return dlg.result();
        };
        Button(c.nButton)->click();
        EXPECT_EQ(nRuns, 1);
        // The panel comes back after Cancel as well as after OK.
        EXPECT_FALSE(Panel().isHidden());
        EXPECT_EQ(Sent(), c.expected);
    }
}

TEST_F(PanelTest, ANumberThatDoesNotReadKeepsTheDialogOpenWithThePlatformMessage) {
    struct Case {
        int nButton;
        const char *typed;
        const char *message;
    } cases[] = {
        {IDC_PANEL_HANDICAP, "", "Please enter an integer."},
        {IDC_PANEL_KOMI, "abc", "Please enter a number."},
        {IDC_PANEL_KOMI, "", "Please enter a number."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        QString shown;
        View().m_fnRunModal = [&](QDialog &dlg) {
            QLineEdit *value = Edit(&dlg, IDC_INPUT_VALUE);
            // setText puts the text in without going through input validation, so "abc" is sure to
            // reach the check made on OK.
            value->setText(QString::fromUtf8(c.typed));
            FindControl<QPushButton>(&dlg, IDOK)->click();
            EXPECT_EQ(dlg.result(), 0); // still open
            // The message is looked up as a child of the dialog after click() has returned, so it
            // must not block. Accepting it closes it before the function ends.
            if (auto *box = dlg.findChild<QMessageBox *>(QStringLiteral("ddxMessage"))) {
                shown = box->text();
                box->accept();
            }
            // The dialog never finished, so the test itself answers as if it were cancelled;
            // nothing may be sent.
            return int(QDialog::Rejected);
        };
        Button(c.nButton)->click();
        // shown stays empty when no message box appeared, which fails here.
        EXPECT_EQ(shown, QString::fromUtf8(c.message));
        EXPECT_EQ(Sent(), QByteArray());
    }
}

} // namespace
