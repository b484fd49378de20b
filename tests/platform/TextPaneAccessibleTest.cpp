// The text pane as a screen reader sees it through Qt's accessibility API: its role, text,
// ranges, character count, caret, selection and geometry, and the events sent as text comes and
// goes.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QScrollBar>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <vector>

#include "platform/TextPane.h"

namespace {

// One accessibility event flattened into a value that tests can compare with ==. Events without an
// offset leave position at -1. What text holds depends on the type: an update joins removed and
// inserted text with '|', and a selection change stores its end offset as decimal digits.
struct SEvent {
    QAccessible::Event type;
    int position;
    QString text;
    bool operator==(const SEvent &) const = default;
};

// Global because QAccessible takes a plain function pointer as handler, which can carry no fixture
// state. SetUp clears it, so each test starts with an empty list.
std::vector<SEvent> g_events;

// Copies what it needs out of the event at once, since the event object need not outlive the call.
// The type is checked before each static_cast.
void Record(QAccessibleEvent *event) {
    SEvent e{event->type(), -1, QString()};
    if (event->type() == QAccessible::TextInserted) {
        auto *inserted = static_cast<QAccessibleTextInsertEvent *>(event);
        e.position = inserted->changePosition();
        e.text = inserted->textInserted();
    } else if (event->type() == QAccessible::TextRemoved) {
        auto *removed = static_cast<QAccessibleTextRemoveEvent *>(event);
        e.position = removed->changePosition();
        e.text = removed->textRemoved();
    } else if (event->type() == QAccessible::TextUpdated) {
        auto *updated = static_cast<QAccessibleTextUpdateEvent *>(event);
        e.text = updated->textRemoved() + QLatin1Char('|') + updated->textInserted();
    } else if (event->type() == QAccessible::TextCaretMoved) {
        e.position = static_cast<QAccessibleTextCursorEvent *>(event)->cursorPosition();
    } else if (event->type() == QAccessible::TextSelectionChanged) {
        auto *selected = static_cast<QAccessibleTextSelectionEvent *>(event);
        e.position = selected->selectionStart();
        e.text = QString::number(selected->selectionEnd());
    } else {
        // Other event types are left out, so the exact list comparisons in the tests depend on
        // text, caret and selection events alone.
        return;
    }
    g_events.push_back(e);
}

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SEvent.
void PrintTo(const SEvent &e, std::ostream *os) {
    *os << "{" << int(e.type) << ", " << e.position << ", \"" << e.text.toStdString() << "\"}";
}

// As when a screen reader connects: the platform's accessibility turns active and events flow
// to the handler the test installs.
class TextPaneAccessibleTest : public ::testing::Test {
protected:
    // m_pane is already constructed here. Clearing comes last, so anything reported while
    // activation and the handler were being set up does not count.
    void SetUp() override {
        SetActive(true);
        m_oldHandler = QAccessible::installUpdateHandler(Record);
        g_events.clear();
    }
    // Runs before m_pane is destroyed, so nothing sent during its destruction reaches Record.
    void TearDown() override {
        QAccessible::installUpdateHandler(m_oldHandler);
        SetActive(false);
    }
    static void SetActive(bool bActive) {
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(bActive);
    }
    // Null when the pane has no interface, hence the ASSERT_NE in the tests. QAccessible keeps
    // ownership of the interface; don't delete it.
    QAccessibleTextInterface *Text() {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&m_pane);
        return iface ? iface->textInterface() : nullptr;
    }

    CTextPane m_pane;
    QAccessible::UpdateHandler m_oldHandler = nullptr;
};

TEST_F(TextPaneAccessibleTest, IsReadOnlyMultiLineTextWithLfLineEnds) {
    m_pane.AppendText(QStringLiteral("abc\r\ndef\r\ngh"));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&m_pane);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::EditableText);
    EXPECT_TRUE(iface->state().readOnly);
    EXPECT_TRUE(iface->state().multiLine);
    QAccessibleTextInterface *text = iface->textInterface();
    ASSERT_NE(text, nullptr);
    // The 12 characters appended count as 10, because each CR LF is a single LF here: "abc" at 0
    // to 2, LF at 3, "def" at 4 to 6, LF at 7, "gh" at 8 and 9.
    EXPECT_EQ(text->characterCount(), 10);
    EXPECT_EQ(text->text(0, 10), QStringLiteral("abc\ndef\ngh"));
    EXPECT_EQ(text->text(2, 6), QStringLiteral("c\nde"));
    // An end beyond the count is cut to the count.
    EXPECT_EQ(text->text(8, 99), QStringLiteral("gh"));
    int start = -1, end = -1;
    // Offset 5 is the "e". The line runs from 4 to 8, the end being exclusive and the LF belonging
    // to the line.
    EXPECT_EQ(text->textAtOffset(5, QAccessible::LineBoundary, &start, &end), QStringLiteral("def\n"));
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 8);
    EXPECT_EQ(text->textAtOffset(9, QAccessible::WordBoundary, &start, &end), QStringLiteral("gh"));
    EXPECT_EQ(start, 8);
}

TEST_F(TextPaneAccessibleTest, CountAndEventsFollowAppendsAndDroppedLines) {
    m_pane.SetMaxLines(3);
    // Ends between CR and LF. The CR is held as text at offset 5 until the next append shows
    // whether an LF follows.
    m_pane.AppendText(QStringLiteral("L0\r\nL1\r"));
    m_pane.AppendText(QStringLiteral("\nL2"));
    QAccessibleTextInterface *text = Text();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(0, text->characterCount()), QStringLiteral("L0\nL1\nL2"));
    // A fourth line drops the oldest: offsets now count from "L1".
    m_pane.AppendText(QStringLiteral("\r\nL3"));
    EXPECT_EQ(text->characterCount(), 8);
    EXPECT_EQ(text->text(0, 8), QStringLiteral("L1\nL2\nL3"));
    // The insertion is reported before the drop, so its offset 8 still counts from "L0"; only then
    // do the three characters "L0\n" go from offset 0.
    const std::vector<SEvent> expected = {
        {QAccessible::TextInserted, 0, QStringLiteral("L0\nL1\r")},
        // The CR held open ends its line when the LF arrives.
        {QAccessible::TextRemoved, 5, QStringLiteral("\r")},
        {QAccessible::TextInserted, 5, QStringLiteral("\nL2")},
        {QAccessible::TextInserted, 8, QStringLiteral("\nL3")},
        {QAccessible::TextRemoved, 0, QStringLiteral("L0\n")},
    };
    EXPECT_EQ(g_events, expected);

    g_events.clear();
    m_pane.SetWindowText(QStringLiteral("new"));
    ASSERT_FALSE(g_events.empty());
    // A replacement is one update carrying old and new text. Only the first event is compared, so
    // others may follow it.
    EXPECT_EQ(g_events.front(), (SEvent{QAccessible::TextUpdated, -1, QStringLiteral("L1\nL2\nL3|new")}));
    EXPECT_EQ(text->text(0, text->characterCount()), QStringLiteral("new"));
}

TEST_F(TextPaneAccessibleTest, OneOverlongLineKeepsItsNewestTextAndSaysWhatWent) {
    m_pane.SetMaxChars(8);
    m_pane.AppendText(QStringLiteral("0123456789"));
    QAccessibleTextInterface *text = Text();
    ASSERT_NE(text, nullptr);
    // Trimming goes below the bound: 10 characters against a bound of 8 lose four and leave six.
    EXPECT_EQ(text->text(0, text->characterCount()), QStringLiteral("456789"));
    ASSERT_EQ(g_events.size(), 2u);
    EXPECT_EQ(g_events[1], (SEvent{QAccessible::TextRemoved, 0, QStringLiteral("0123")}));
}

TEST_F(TextPaneAccessibleTest, CaretAndSelectionReadAndSetThroughTheInterface) {
    m_pane.AppendText(QStringLiteral("abc\r\ndef"));
    QAccessibleTextInterface *text = Text();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->selectionCount(), 0);
    // Drops the insertion event of the append, so the list below holds only what setSelection
    // causes.
    g_events.clear();
    text->setSelection(0, 2, 6);
    EXPECT_EQ(text->cursorPosition(), 6);
    EXPECT_EQ(text->selectionCount(), 1);
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 6);
    // The pane's own copy sees the same selection.
    EXPECT_EQ(m_pane.SelectedText(), QStringLiteral("c\nde"));
    // The caret, which goes to the end of the selection, is reported before the selection itself.
    // The "6" is the selection end as Record stores it.
    const std::vector<SEvent> expected = {{QAccessible::TextCaretMoved, 6, QString()},
                                          {QAccessible::TextSelectionChanged, 2, QStringLiteral("6")}};
    EXPECT_EQ(g_events, expected);

    m_pane.SelectAll();
    EXPECT_EQ(text->cursorPosition(), 7);
    // Placing the caret also drops the selection made by SelectAll.
    text->setCursorPosition(1);
    EXPECT_EQ(text->cursorPosition(), 1);
    EXPECT_EQ(text->selectionCount(), 0);
}

TEST_F(TextPaneAccessibleTest, CharacterRectAndOffsetAtPointAgree) {
    m_pane.resize(300, 200);
    m_pane.show();
    m_pane.AppendText(QStringLiteral("first line\r\nsecond line"));
    QAccessibleTextInterface *text = Text();
    ASSERT_NE(text, nullptr);
    // "first line" fills 0 to 9 and the LF is 10, so "second" starts at 11.
    const QRect c = text->characterRect(13); // the "c" of "second"
    ASSERT_FALSE(c.isEmpty());
    EXPECT_GT(c.top(), text->characterRect(0).top());
    EXPECT_GT(c.left(), text->characterRect(12).left());
    // One pixel inside the left edge and halfway down, so that rounding at a character border
    // cannot pick a neighbour.
    EXPECT_EQ(text->offsetAtPoint(QPoint(c.left() + 1, c.center().y())), 13);
    EXPECT_EQ(text->offsetAtPoint(m_pane.viewport()->mapToGlobal(QPoint(-5, -5))), -1);
    // A line scrolled out of view has no place on screen.
    m_pane.AppendText(QString(QStringLiteral("\r\nmore")).repeated(50));
    m_pane.LineScroll(40);
    EXPECT_TRUE(text->characterRect(0).isEmpty());
}

TEST_F(TextPaneAccessibleTest, NothingIsSentWhileNoScreenReaderListens) {
    // The handler stays installed, so an empty list at the end means that nothing reached it. The
    // calls below cover dropped lines, a selection and a replacement.
    SetActive(false);
    m_pane.SetMaxLines(2);
    m_pane.AppendText(QStringLiteral("a\r\nb\r\nc"));
    m_pane.SelectAll();
    m_pane.SetWindowText(QStringLiteral("x"));
    EXPECT_TRUE(g_events.empty());
    // Reading still works when asked.
    QAccessibleTextInterface *text = Text();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(0, text->characterCount()), QStringLiteral("x"));
}

} // namespace
