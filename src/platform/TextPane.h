#pragma once
#include <QAbstractScrollArea>
#include <QHash>
#include <QTimer>

#include <deque>
#include <memory>
#include <vector>

class QMenu;
class QTextLayout;

// A read-only multi-line text pane. Lines are the pane's scroll units, so the first visible
// line and the line count can be used to keep a reader's place while text is appended.
// Text is always plain; nothing from the server is ever interpreted as markup.
//
// Appending only splits the new text into lines: a busy server writes far more than anyone
// reads, so lines are wrapped and shaped when they come into view, never before, and only as far
// as they are seen. A burst of appends updates the scroll range and repaints once per frame.
class CTextPane : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit CTextPane(QWidget *parent = nullptr);
    ~CTextPane() override;

    int GetFirstVisibleLine() const;
    // The number of lines held, the unfinished last one included; never below the scroll maximum.
    int GetLineCount() const;
    // Scrolls by whole lines, clamped to the first line and to the position showing the last one.
    void LineScroll(int nLines);
    void SetWindowText(const QString &text);
    // CR LF ends every line but the last, exactly as the text was given.
    QString GetWindowText() const;
    // Appends without re-setting the whole text; CR LF (or LF) ends a line, and text after the
    // last line end is continued by the next append.
    void AppendText(const QString &text);
    // Keeps at most nLines lines, dropping the oldest; 0 keeps everything.
    void SetMaxLines(int nLines);
    // Keeps at most about nChars characters, dropping the oldest text first, so lines of any
    // length cannot grow the pane without end.
    void SetMaxChars(qsizetype nChars);
    static constexpr qsizetype kDefaultMaxChars = 2 * 1024 * 1024;
    // After appends the pane shows the newest text, or stays as many lines above it as the reader
    // scrolled up since the last automatic scroll.
    void SetFollowsEnd(bool bFollow) { m_bFollowsEnd = bFollow; }

    bool HasSelection() const;
    // Lines of the selection are joined by LF, as the clipboard expects.
    QString SelectedText() const;
    void SelectAll();
    void Copy() const;
    // The menu the right button shows; the caller owns it.
    QMenu *CreateContextMenu();

    // The text as assistive technology reads it: lines joined by LF, offsets counted from the
    // first line held. Each call costs only the lines it touches.
    qsizetype CharacterCount() const;
    QString TextRange(qsizetype nStart, qsizetype nEnd) const;
    // The line holding an offset, and the offset where that line starts.
    qsizetype LineAt(qsizetype nOffset, qsizetype *pLineStart = nullptr) const;
    // Where a line starts; past the last line, one beyond the end of the text.
    qsizetype LineStart(qsizetype nLine) const;
    qsizetype CursorOffset() const;
    qsizetype AnchorOffset() const;
    void SetSelectionOffsets(qsizetype nAnchor, qsizetype nCursor);
    // In viewport coordinates; empty when the character is not on screen.
    QRect CharacterRect(qsizetype nOffset);
    // -1 when the point is outside the viewport.
    qsizetype OffsetAt(QPoint viewportPoint);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct SLine {
        QString text;
        int rows = 0;          // wrapped rows at the current width; 0 until measured
        bool bAtLeast = false; // measuring stopped at a limit: the line has at least `rows` rows
        // Where the line starts in the LF-joined text; offsets of the text held count from the
        // first line's start, so dropping old lines leaves every other start as it was.
        qint64 start = 0;
    };
    // A place in the text; the line counts from the first line ever held, so dropping old
    // lines never moves a selection onto other text.
    struct SPos {
        qint64 line = 0;
        qsizetype offset = 0;
        auto operator<=>(const SPos &) const = default;
    };

    int RowHeight() const;
    QSize ViewportSize() const;
    int WrapWidth() const;
    int RowsThatFit() const;
    // The rows of a line, counted no further than nLimit; a longer line reports at least nLimit.
    int Rows(SLine &line, int nLimit);
    // Lays out at most nMaxRows rows; returns how many, and whether the text ended.
    int LayOut(QTextLayout &layout, int nMaxRows, bool *pComplete = nullptr) const;
    // Sets the layout's text to as much of text as nMaxRows rows need and lays those out.
    int LayOutStart(QTextLayout &layout, const QString &text, int nMaxRows, bool *pComplete = nullptr) const;
    void UpdateScrollRange();
    // Brings the scroll range, the automatic scroll and the repaint up to date after appends.
    void Flush(bool bRepaint = true);
    void ScheduleFlush();
    void DropFront(qsizetype n);
    void DropOldestChars();
    void ForgetRows();
    // True when the line surely fits on one row, told without shaping it: only for printable
    // ASCII, whose widths add up (kerning aside, for which a margin is left).
    bool SurelyOneRow(const QString &text, int nWidth);
    void SyncRowsWidth();
    void DropOldest();
    SPos Clamped(SPos pos) const;
    SPos PosAt(QPoint point);
    void SelectWordAt(SPos pos);
    qsizetype OffsetOf(SPos pos) const;
    SPos PosOf(qsizetype nOffset) const;
    // Tells a listening screen reader where the caret and the selection are now.
    void NotifySelection();
    // Tells it that the first nLines lines, or the first nChars characters, are about to go.
    void NotifyRemoved(qsizetype nLines, qsizetype nChars);

    std::deque<SLine> m_lines; // never empty: the last line is the one still open
    qint64 m_nDropped = 0;     // lines dropped from the top since the pane was made
    int m_nMaxLines = 0;
    qsizetype m_nMaxChars = kDefaultMaxChars;
    qsizetype m_nChars = 0; // characters held in all lines
    bool m_bFollowsEnd = false;
    int m_nAutoTop = 0; // first visible line after the last automatic scroll
    bool m_bFlushPending = false;
    QTimer m_frameTimer;
    int m_nRowsWidth = 0; // the wrap width the cached row counts belong to
    // Advances of the printable ASCII characters in the pane's font; empty until first needed.
    std::vector<qreal> m_asciiAdvances;
    // The lines the last paint laid out, by line number: a pane that received text scrolls
    // draws mostly the same lines again, and shaping them was most of its repaint.
    struct SDrawn {
        std::shared_ptr<QTextLayout> layout;
        qint64 start = 0; // the line's start and size when it was laid out
        qsizetype size = 0;
        int rows = 0;
        int maxRows = 0; // how many rows were asked for
        bool bComplete = false;
    };
    QHash<qint64, SDrawn> m_drawn;
    SPos m_anchor;
    SPos m_cursor;
    bool m_bDragging = false;
    bool m_bSettingText = false; // the text is being replaced: one update event, not inserts
    qsizetype m_nToldCursor = 0; // caret and selection as last told to a screen reader
    qsizetype m_nToldAnchor = 0;
};
