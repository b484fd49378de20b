#include <QApplication>
#include <QPlainTextEdit>
#include <QWheelEvent>

#include "PlayFixture.h"
#include "platform/DialogIds.h"

namespace {

class BoardKeysTest : public PlayTest {
protected:
    // The played board with 50 moves, shown at move 30.
    void ShowAt30() {
        PutBoard(100, 50, 7);
        View().ShowBoard(100);
        Panel().m_nMoveNo = 30;
        Panel().ApplyMoveNumber();
        Panel().UpdateData(false);
    }

    // Keys go to the focus widget of the active window, as the user's do.
    void Press(QWidget *w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        if (QApplication::focusWidget() != w) {
            // The offscreen platform does not activate a tool window by itself.
            QApplication::setActiveWindow(w->window());
            ASSERT_TRUE(QTest::qWaitForWindowActive(w->window()));
            w->setFocus(Qt::OtherFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), w);
        }
        QTest::keyClick(w, key, mods);
    }

    void Wheel(QPoint pt, int nDelta) {
        QWheelEvent wheel(pt, View().mapToGlobal(pt), QPoint(), QPoint(0, nDelta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&View(), &wheel);
    }
};

TEST_F(BoardKeysTest, KeysStepAsThePanelButtonsWhereverNoEditWantsThem) {
    struct Case {
        Qt::Key key;
        int nShown;
        int nViewMove;
    } cases[] = {
        {Qt::Key_Left, 29, 29}, {Qt::Key_Right, 31, 31},  {Qt::Key_Home, 0, 0},
        {Qt::Key_End, 50, -1},  {Qt::Key_PageUp, 20, 20}, {Qt::Key_PageDown, 40, 40},
    };
    // The board clicked (the view has the focus), and a panel button with the focus.
    QWidget *targets[] = {&View(), Panel().GetDlgItem(IDC_PANEL_PASS)};
    for (QWidget *target : targets) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << target->objectName().toStdString() << " key " << c.key);
            ShowAt30();
            Press(target, c.key);
            EXPECT_EQ(Panel().m_nMoveNo, c.nShown);
            EXPECT_EQ(NumberText(), QString::number(c.nShown));
            EXPECT_EQ(View().m_nViewMove, c.nViewMove);
        }
    }
}

TEST_F(BoardKeysTest, EditsKeepTheirKeysAndTheInfoScreenIgnoresThem) {
    ShowAt30();
    // The board input's caret moves; the board stays.
    auto *input = qobject_cast<QPlainTextEdit *>(View().m_editBoardInput->Editor());
    ASSERT_NE(input, nullptr);
    input->setPlainText(QStringLiteral("abc"));
    input->moveCursor(QTextCursor::End);
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Home, Qt::Key_PageUp})
        Press(input, key);
    EXPECT_EQ(input->textCursor().position(), 0);
    // The panel's number box moves its caret on Left, and turns pages on PageUp.
    Press(Panel().GetDlgItem(IDC_PANEL_MOVE_NO), Qt::Key_Left);
    EXPECT_EQ(View().m_nViewMove, 30);
    Press(Panel().GetDlgItem(IDC_PANEL_MOVE_NO), Qt::Key_PageUp);
    EXPECT_EQ(View().m_nViewMove, 20);
    // With a modifier the key is not ours.
    Press(&View(), Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(View().m_nViewMove, 20);

    View().ToggleScreen();
    Press(&View(), Qt::Key_Home);
    EXPECT_EQ(View().m_nViewMove, 20);
}

TEST_F(BoardKeysTest, TheWheelOverTheBoardStepsByWholeNotches) {
    ShowAt30();
    const QPoint onBoard = Pt(9, 10);
    Wheel(onBoard, 120);
    EXPECT_EQ(View().m_nViewMove, 29);
    Wheel(onBoard, -240);
    EXPECT_EQ(View().m_nViewMove, 31);
    // A touchpad's small turns add up to one notch.
    Wheel(onBoard, -60);
    EXPECT_EQ(View().m_nViewMove, 31);
    Wheel(onBoard, -60);
    EXPECT_EQ(View().m_nViewMove, 32);
    // Off the board square the wheel does nothing here.
    Wheel(QPoint(View().m_nBoardLeft - 5, View().m_nBoardTop - 5), 120);
    EXPECT_EQ(View().m_nViewMove, 32);
}

} // namespace
