// The read-only text pane: its text, its bounded tail, scrolling by lines, selection and copy.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <memory>

#include "platform/TextPane.h"

namespace {

// "L<from>\r\n" up to "L<to - 1>\r\n".
QString Lines(int from, int to) {
    // The last line gets its CR LF too, so a pane given Lines(0, 100) counts 101 lines, the last
    // one empty. Callers that want exactly 100 chop two characters.
    QString text;
    for (int i = from; i < to; ++i)
        text += QStringLiteral("L%1\r\n").arg(i);
    return text;
}

// value() gives an empty string for an index out of range, so a wrong line number fails the
// comparison instead of asserting inside Qt.
QString LineAt(const CTextPane &pane, int n) {
    return pane.GetWindowText().split(QStringLiteral("\r\n")).value(n);
}

// Scrolls by the whole line count and relies on LineScroll to clamp. The result is the highest
// line number that can stand at the top.
int ScrollToBottom(CTextPane &pane) {
    pane.LineScroll(pane.GetLineCount());
    return pane.GetFirstVisibleLine();
}

class TextPaneTest : public ::testing::Test {
protected:
    // A pane some six rows high, shown, holding "L0" to "L99" with no final line end; returns
    // how many rows fit.
    int ShowHundredLines() {
        m_pane.resize(300, 6 * m_pane.fontMetrics().lineSpacing() + 20);
        m_pane.show();
        m_pane.SetWindowText(Lines(0, 100).chopped(2));
        const int fit = m_pane.GetLineCount() - ScrollToBottom(m_pane);
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_GE(fit, 4);
        return fit;
    }
    // Goes to the viewport, which receives the mouse events of a scroll area. buttons is what is
    // held after the event, so a release passes NoButton. sendEvent returns once the event is
    // handled.
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, m_pane.viewport()->mapToGlobal(at), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(m_pane.viewport(), &event);
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(&m_pane, &event);
    }

    CTextPane m_pane;
};

// lines also counts the piece after the last line end: "a\r\nb\r\n" has 3 lines, and empty text
// has 1.
struct TextCase {
    const char *name;
    QString set;          // given to SetWindowText first
    QStringList appended; // then each given to AppendText
    QString text;         // GetWindowText afterwards
    int lines;
};

TEST_F(TextPaneTest, TextComesBackAsItWasGiven) {
    const TextCase cases[] = {
        {"empty", "", {}, "", 1},
        {"lines ending in CR LF round-trip", "a\r\nb\r\n", {}, "a\r\nb\r\n", 3},
        {"append continues an unfinished line", "", {"Hel", "lo\r\nwor", "ld"}, "Hello\r\nworld", 2},
        {"CR LF split between appends is one line end", "", {"a\r", "\nb\r\n"}, "a\r\nb\r\n", 3},
        {"LF alone ends a line too", "a\nb\n", {}, "a\r\nb\r\n", 3},
        {"a lone CR stays text", "a\rb", {}, "a\rb", 1},
        {"set replaces what was appended", "new\r\n", {"more"}, "new\r\nmore", 2},
        {"markup is kept literally", "<b>x</b> &amp; <br>\r\n", {}, "<b>x</b> &amp; <br>\r\n", 2},
        {"Japanese text", "", {"対局を", "開始します\r\n"}, "対局を開始します\r\n", 2},
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Three old lines go in first, so anything left over from them would show in the text or
        // the count.
        m_pane.SetWindowText(QStringLiteral("old\r\nold\r\nold"));
        m_pane.SetWindowText(c.set);
        for (const QString &part : c.appended)
            m_pane.AppendText(part);
        EXPECT_EQ(m_pane.GetWindowText(), c.text);
        EXPECT_EQ(m_pane.GetLineCount(), c.lines);
        m_pane.SelectAll();
        // The selection has LF line ends where GetWindowText has CR LF; a lone CR is the same in
        // both.
        EXPECT_EQ(m_pane.SelectedText(),
                  QString(c.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
}

TEST_F(TextPaneTest, TheOldestLinesGoBeyondTheMaximum) {
    m_pane.SetWindowText(Lines(0, 10));
    // The limit applies at once to text already there. The empty line after "L9" counts as the
    // fourth, so only three named lines stay.
    m_pane.SetMaxLines(4);
    EXPECT_EQ(m_pane.GetWindowText(), QStringLiteral("L7\r\nL8\r\nL9\r\n"));

    // A selection over dropped lines shrinks to what is left.
    m_pane.SelectAll();
    // "L10" fills the empty last line, giving six lines from "L7" to "open". Two are dropped, and
    // of the selected L7 to L9 only "L9" with its line end remains.
    m_pane.AppendText(Lines(10, 12) + QStringLiteral("open"));
    EXPECT_EQ(m_pane.GetWindowText(), QStringLiteral("L9\r\nL10\r\nL11\r\nopen"));
    EXPECT_EQ(m_pane.SelectedText(), QStringLiteral("L9\n"));
    m_pane.AppendText(QStringLiteral(" line\r\n") + Lines(12, 20));
    EXPECT_EQ(m_pane.GetWindowText(), QStringLiteral("L17\r\nL18\r\nL19\r\n"));
    EXPECT_FALSE(m_pane.HasSelection());
    EXPECT_EQ(m_pane.GetLineCount(), 4);
}

TEST_F(TextPaneTest, TheOldestTextGoesBeyondTheCharacterBound) {
    m_pane.SetMaxChars(10);
    // Whole lines go first: without "aaaa" the rest fits the bound of 10, so "bbbb" stays uncut.
    m_pane.SetWindowText(QStringLiteral("aaaa\r\nbbbb\r\ncccc"));
    EXPECT_EQ(m_pane.GetWindowText(), QStringLiteral("bbbb\r\ncccc"));
    // One line longer than the bound keeps its newest text only.
    m_pane.AppendText(QStringLiteral("\r\n") + QString(30, QLatin1Char('x')) + QStringLiteral("END"));
    const QString text = m_pane.GetWindowText();
    // Only the upper limit is checked, as trimming may leave fewer characters than the bound.
    EXPECT_LE(text.size(), 10);
    EXPECT_TRUE(text.endsWith(QStringLiteral("xEND")));
    EXPECT_EQ(m_pane.GetLineCount(), 1);
}

TEST_F(TextPaneTest, AVeryLongLineLooksAsAShortOneWrappedAtTheSameWidth) {
    // The first rows of a line of a million characters are drawn as those of its start alone.
    const QString start = QStringLiteral("word ").repeated(400);
    ShowHundredLines();
    m_pane.SetWindowText(start);
    // Grabs the viewport alone, which keeps the scroll bar out of the comparison.
    const QImage shortLine = m_pane.viewport()->grab().toImage();
    m_pane.SetWindowText(start + QString(1000000, QLatin1Char('z')));
    const QImage longLine = m_pane.viewport()->grab().toImage();
    EXPECT_EQ(shortLine, longLine);
    EXPECT_EQ(m_pane.GetFirstVisibleLine(), 0);
}

TEST_F(TextPaneTest, ScrollingIsClampedAndTheBottomShowsTheLastLine) {
    const int fit = ShowHundredLines();
    EXPECT_EQ(m_pane.GetFirstVisibleLine(), 100 - fit);
    // The pane already stands at the bottom after ShowHundredLines, so a step further down changes
    // nothing.
    m_pane.LineScroll(5);
    EXPECT_EQ(m_pane.GetFirstVisibleLine(), 100 - fit);
    m_pane.LineScroll(-1000);
    EXPECT_EQ(m_pane.GetFirstVisibleLine(), 0);
    m_pane.LineScroll(std::numeric_limits<int>::max());
    EXPECT_EQ(m_pane.GetFirstVisibleLine(), 100 - fit);

    // Each short line appended moves the bottom by one.
    m_pane.AppendText(QStringLiteral("\r\nx\r\ny"));
    EXPECT_EQ(ScrollToBottom(m_pane), 102 - fit);

    // A last line wrapped over several rows leaves room for fewer lines.
    m_pane.AppendText(QStringLiteral("\r\n") + QStringLiteral("wrap me ").repeated(40));
    // Were the last line a single row, the bottom would be exactly the line count less fit. Its
    // 320 characters take several rows, so the top line has to be a later one.
    EXPECT_GT(ScrollToBottom(m_pane), m_pane.GetLineCount() - fit);
    EXPECT_LE(m_pane.verticalScrollBar()->maximum(), m_pane.GetLineCount() - 1);
}

TEST_F(TextPaneTest, DroppingOldLinesKeepsTheReaderOnTheSameText) {
    const int fit = ShowHundredLines();
    // Equal to the present count, so nothing is dropped until the append.
    m_pane.SetMaxLines(100);
    m_pane.LineScroll(-3);
    const int first = m_pane.GetFirstVisibleLine();
    const QString seen = LineAt(m_pane, first);
    // The leading CR LF ends "L99", so ten lines are added and L0 to L9 go. The same text then has
    // a number lower by 10.
    m_pane.AppendText(QStringLiteral("\r\n") + Lines(100, 110).chopped(2));
    EXPECT_EQ(m_pane.GetLineCount(), 100);
    EXPECT_EQ(m_pane.GetFirstVisibleLine(), first - 10);
    EXPECT_EQ(LineAt(m_pane, m_pane.GetFirstVisibleLine()), seen);
    // The bottom stays where it was: as many lines came as went.
    EXPECT_EQ(ScrollToBottom(m_pane), 100 - fit);
}

TEST_F(TextPaneTest, AHiddenPaneScrollsAsItWillWhenShown) {
    // Panes are filled before the window appears, and may be laid out to nothing at all.
    CTextPane pane;
    pane.resize(300, 6 * pane.fontMetrics().lineSpacing() + 20);
    // The pane is still hidden, and Qt holds back the resize event until it is shown, so scrolling
    // here cannot depend on that event.
    pane.SetWindowText(Lines(0, 100));
    const int hidden = ScrollToBottom(pane);
    pane.show();
    EXPECT_EQ(ScrollToBottom(pane), hidden);
    EXPECT_GT(hidden, 0);

    pane.resize(0, 0);
    pane.AppendText(Lines(100, 110) + QStringLiteral("last"));
    // With no height at all, the last line can still be scrolled to the top.
    EXPECT_EQ(ScrollToBottom(pane), pane.GetLineCount() - 1);
}

TEST_F(TextPaneTest, KeysAndTheWheelScroll) {
    const int fit = ShowHundredLines();
    Key(Qt::Key_Home);
    EXPECT_EQ(m_pane.GetFirstVisibleLine(), 0);
    // An angle delta of -120 is one wheel notch downwards, expected to move three lines.
    QWheelEvent wheel(QPointF(10, 10), m_pane.viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(m_pane.viewport(), &wheel);
    EXPECT_EQ(m_pane.GetFirstVisibleLine(), 3);
    Key(Qt::Key_PageDown);
    // A page is one line less than what fits, so one line stays in view: with fit 6 the top goes
    // from 3 to 8.
    EXPECT_EQ(m_pane.GetFirstVisibleLine(), 3 + fit - 1);
    Key(Qt::Key_End);
    EXPECT_EQ(m_pane.GetFirstVisibleLine(), 100 - fit);
}

TEST_F(TextPaneTest, AMouseSelectionIsCopiedAsPlainText) {
    ShowHundredLines();
    Key(Qt::Key_Home);
    m_pane.SetWindowText(QStringLiteral("<b>x</b> one\r\nsecond line\r\nthird"));
    const int row = m_pane.fontMetrics().lineSpacing();
    // Beyond the end of "second line", so the drag takes that line to its end without reaching
    // "third".
    const int right = m_pane.viewport()->width() - 1;
    // Emptied so that the check after Ctrl+C cannot pass on older contents.
    QApplication::clipboard()->clear();

    Mouse(QEvent::MouseButtonPress, QPoint(0, row / 2), Qt::LeftButton);
    Mouse(QEvent::MouseMove, QPoint(right, row + row / 2), Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, QPoint(right, row + row / 2), Qt::NoButton);
    EXPECT_EQ(m_pane.SelectedText(), QStringLiteral("<b>x</b> one\nsecond line"));
    // The selection is painted in the highlight colour, the rest of the pane is not.
    const QImage image = m_pane.viewport()->grab().toImage();
    const QColor highlight = m_pane.palette().color(QPalette::Highlight);
    // Counts exact colour matches along one pixel row through the first line. Glyph pixels break
    // the run, so a minimum is asked for rather than the full width.
    int highlighted = 0;
    for (int x = 0; x < image.width(); ++x)
        highlighted += image.pixelColor(x, row / 2 + 2) == highlight ? 1 : 0;
    EXPECT_GT(highlighted, 20);
    // The fourth row lies below the three lines of text, so it must not be highlighted.
    EXPECT_NE(image.pixelColor(image.width() / 2, 3 * row + row / 2 + 2), highlight);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("<b>x</b> one\nsecond line"));

    // The context menu: copy only with a selection, and select all.
    m_pane.SetWindowText(QStringLiteral("a\r\nb"));
    // The test owns the menu it gets. Setting new text has dropped the mouse selection, so copy
    // starts disabled.
    std::unique_ptr<QMenu> menu(m_pane.CreateContextMenu());
    QList<QAction *> actions = menu->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("コピー"));
    EXPECT_FALSE(actions[0]->isEnabled());
    EXPECT_EQ(actions[2]->text(), QStringLiteral("すべて選択"));
    actions[2]->trigger();
    // A fresh menu reads the new selection state. The reset deletes the old menu, so the action
    // list has to be fetched again before use.
    menu.reset(m_pane.CreateContextMenu());
    actions = menu->actions();
    EXPECT_TRUE(actions[0]->isEnabled());
    actions[0]->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("a\nb"));
}

} // namespace
