/*
 * Exposes the text pane to screen readers through Qt's accessibility interfaces. Once the install
 * function has registered the factory, Qt asks it for an adapter, which keeps no text of its own
 * and answers from the pane's current lines, caret and selection. Searches for a character, word
 * or line boundary run on a short-lived copy of the lines around the offset, and the results are
 * shifted back to whole-text offsets. Screen coordinates are converted to and from the pane's
 * viewport on the way.
 */
#include "platform/TextPaneAccessible.h"

#include <QAccessibleWidget>

#include <algorithm>

#include "platform/TextPane.h"

namespace {
// A few lines of the pane as one string, so Qt's boundary search (characters, words, lines)
// runs on the lines around an offset instead of on the whole text.
class CTextWindow : public QAccessibleTextInterface {
public:
    CTextWindow(const CTextPane &pane, qsizetype nOffset) {
        const qsizetype line = pane.LineAt(nOffset);
        m_nStart = pane.LineStart(line - 1);
        // The -1 leaves out the LF that ends the window's last line. It also suits the end of the
        // text, because LineStart past the last line is one beyond the end.
        const qsizetype end = std::min(pane.LineStart(line + 2) - 1, pane.CharacterCount());
        m_text = pane.TextRange(m_nStart, end);
    }
    qsizetype Start() const { return m_nStart; }

    // The interface requires these overrides. The boundary search needs just text() and
    // characterCount(), so selection, caret and geometry are stubs.
    void selection(int, int *s, int *e) const override { *s = *e = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int s, int e) const override { return m_text.mid(s, e - s); }
    int characterCount() const override { return int(m_text.size()); }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *s, int *e) const override {
        *s = *e = 0;
        return QString();
    }

private:
    // Where the window starts in the pane's text; adding it turns a window offset into a pane
    // offset.
    qsizetype m_nStart = 0;
    QString m_text;
};

class CTextPaneAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit CTextPaneAccessible(CTextPane *pane) : QAccessibleWidget(pane, QAccessible::EditableText) {}

    // The cast holds because the constructor accepts nothing but a CTextPane.
    CTextPane *Pane() const { return static_cast<CTextPane *>(widget()); }

    void *interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        s.editable = false;
        s.selectableText = true;
        return s;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return QString(); // read through the text interface, never as one value
        return QAccessibleWidget::text(t);
    }

    // The pane is one text; its scroll bar and viewport are no separate objects to a reader.
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    // Writes 0 and 0 when there is no such selection. Otherwise the offsets come out in ascending
    // order even if the user dragged backwards: anchor 9 and cursor 4 give 4 and 9.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !Pane()->HasSelection())
            return;
        const qsizetype a = Pane()->AnchorOffset();
        const qsizetype c = Pane()->CursorOffset();
        *startOffset = int(std::min(a, c));
        *endOffset = int(std::max(a, c));
    }
    int selectionCount() const override { return Pane()->HasSelection() ? 1 : 0; }
    // The pane holds a single selection, so adding one replaces the current one.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    // Collapses the selection onto the caret, which stays where it is.
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0)
            Pane()->SetSelectionOffsets(Pane()->CursorOffset(), Pane()->CursorOffset());
    }
    // The start becomes the anchor and the end becomes the caret, so the caret lands at endOffset.
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0)
            Pane()->SetSelectionOffsets(startOffset, endOffset);
    }
    int cursorPosition() const override { return int(Pane()->CursorOffset()); }
    void setCursorPosition(int position) override { Pane()->SetSelectionOffsets(position, position); }

    QString text(int startOffset, int endOffset) const override {
        return Pane()->TextRange(startOffset, endOffset);
    }
    // Qt's interface counts in int while the pane counts in qsizetype. The default cap of about
    // 2,097,152 characters fits in an int; a much larger SetMaxChars limit has to respect that
    // range too.
    int characterCount() const override { return int(Pane()->CharacterCount()); }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                             int *endOffset) const override {
        return Around(offset, type, startOffset, endOffset, &QAccessibleTextInterface::textBeforeOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                            int *endOffset) const override {
        return Around(offset, type, startOffset, endOffset, &QAccessibleTextInterface::textAfterOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                         int *endOffset) const override {
        return Around(offset, type, startOffset, endOffset, &QAccessibleTextInterface::textAtOffset);
    }

    QRect characterRect(int offset) const override {
        const QRect rc = Pane()->CharacterRect(offset);
        // An off-screen character has an empty rectangle; mapping it would turn it into a real
        // screen position.
        if (rc.isNull())
            return rc;
        return QRect(Pane()->viewport()->mapToGlobal(rc.topLeft()), rc.size());
    }
    // Takes a screen point; the pane's -1 for a point outside the viewport is passed on unchanged.
    int offsetAtPoint(const QPoint &point) const override {
        return int(Pane()->OffsetAt(Pane()->viewport()->mapFromGlobal(point)));
    }
    void scrollToSubstring(int startIndex, int) override {
        const qsizetype line = Pane()->LineAt(startIndex);
        Pane()->LineScroll(int(line) - Pane()->GetFirstVisibleLine());
    }
    QString attributes(int offset, int *startOffset, int *endOffset) const override {
        *startOffset = *endOffset = offset;
        return QString();
    }

private:
    using BoundaryFn = QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int *,
                                                             int *) const;

    QString Around(int offset, QAccessible::TextBoundaryType type, int *startOffset, int *endOffset,
                   BoundaryFn fn) const {
        if (type == QAccessible::NoBoundary) {
            // Asked for the whole text: only then is it built whole.
            return (static_cast<const QAccessibleTextInterface *>(this)->*fn)(offset, type, startOffset,
                                                                              endOffset);
        }
        // CTextWindow doesn't override the boundary functions, so fn runs Qt's own implementation
        // on the window's text.
        const CTextWindow window(*Pane(), offset);
        const int base = int(window.Start());
        // The offset goes in relative to the window and the results come back the same way. In the
        // four-line example above, offset 7 has base 3 and is searched as 4; the word "ef" is
        // found at 3 to 5 and reported as 6 to 8.
        const QString text = (window.*fn)(offset - base, type, startOffset, endOffset);
        // Negative results mean nothing was found and must stay negative, so the base isn't added
        // to them.
        if (*startOffset >= 0)
            *startOffset += base;
        if (*endOffset >= 0)
            *endOffset += base;
        return text;
    }
};

// Qt passes the class name from the meta-object, so this literal has to change along with the
// class name or the pane loses its adapter. Returning null leaves other objects to Qt's remaining
// factories.
QAccessibleInterface *TextPaneFactory(const QString &className, QObject *object) {
    if (className == QLatin1String("CTextPane") && object && object->isWidgetType())
        return new CTextPaneAccessible(static_cast<CTextPane *>(object));
    return nullptr;
}
} // namespace

void InstallTextPaneAccessibility() {
    // The static initialiser runs once, so later calls don't register the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(TextPaneFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
