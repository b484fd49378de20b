/*
 * Keeps lines of text and shows them wrapped to the pane's width, with selection, copying and
 * reports to a screen reader. Text enters through AppendText, which splits it into lines, drops
 * the oldest and leaves the scroll range to Flush, run by the frame timer or by a method that
 * needs the place at once. Selection ends and kept layouts use lasting line numbers (index plus
 * m_nDropped), while the scroll bar counts indexes in m_lines. Rows measures row counts only as
 * needed, and they hold for one width and font, so SyncRowsWidth must run before they are read.
 */
#include "platform/TextPane.h"

#include "platform/ScrollBar.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>

#include <algorithm>
#include <memory>

#include "platform/TextPaneAccessible.h"

namespace {
constexpr int kMarginX = 4;
constexpr int kMarginY = 2;
// Appends within one frame share one scroll-range update and one repaint.
constexpr int kFrameMs = 16;
// Longer lines are not measured whole: they are laid out only as far as rows are needed.
constexpr qsizetype kMeasureWholeMax = 4096;

QTextOption WrapOption() {
    QTextOption option;
    // There is no horizontal scrolling, so a word wider than the pane is broken anywhere.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// Characters of one kind form a word for double-click selection.
int CharKind(QChar c) {
    if (c.isLetterOrNumber() || c == QLatin1Char('_'))
        return 0;
    return c.isSpace() ? 1 : 2;
}
} // namespace

CTextPane::CTextPane(QWidget *parent) : QAbstractScrollArea(parent) {
    // The open line that AppendText adds to. Methods use front() and back() without a check, so
    // m_lines must not be left empty.
    m_lines.emplace_back();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBar(new CScrollBar(Qt::Vertical, this));
    verticalScrollBar()->setSingleStep(1);
    viewport()->setCursor(Qt::IBeamCursor);
    m_frameTimer.setSingleShot(true);
    m_frameTimer.setInterval(kFrameMs);
    connect(&m_frameTimer, &QTimer::timeout, this, [this] { Flush(); });
    UpdateScrollRange();
    InstallTextPaneAccessibility();
}

CTextPane::~CTextPane() = default;

int CTextPane::GetFirstVisibleLine() const {
    // Reading the place brings a pending automatic scroll up to date; the text stays the same.
    const_cast<CTextPane *>(this)->Flush();
    return verticalScrollBar()->value();
}

int CTextPane::GetLineCount() const {
    return static_cast<int>(m_lines.size());
}

void CTextPane::LineScroll(int nLines) {
    Flush();
    QScrollBar *bar = verticalScrollBar();
    const qint64 target = qint64(bar->value()) + nLines;
    bar->setValue(static_cast<int>(std::clamp<qint64>(target, bar->minimum(), bar->maximum())));
}

void CTextPane::SetWindowText(const QString &text) {
    const bool bTell = QAccessible::isActive();
    const QString old = bTell ? TextRange(0, CharacterCount()) : QString();
    m_bSettingText = true;
    m_nDropped += qint64(m_lines.size());
    m_lines.clear();
    m_lines.emplace_back();
    m_nChars = 0;
    m_anchor = m_cursor = SPos{m_nDropped, 0};
    verticalScrollBar()->setValue(0);
    // The next Flush then finds the view no higher than the automatic top and, when the pane
    // follows its end, goes to the bottom.
    m_nAutoTop = 0;
    AppendText(text);
    m_bSettingText = false;
    // AppendText returns early on an empty text, so clearing the pane needs its own flush.
    ScheduleFlush();
    if (bTell) {
        QAccessibleTextUpdateEvent event(this, 0, old, TextRange(0, CharacterCount()));
        QAccessible::updateAccessibility(&event);
        NotifySelection();
    }
}

QString CTextPane::GetWindowText() const {
    qsizetype size = 0;
    for (const SLine &line : m_lines)
        size += line.text.size() + 2;
    QString text;
    text.reserve(size);
    for (const SLine &line : m_lines) {
        if (&line != &m_lines.front())
            text += QLatin1String("\r\n");
        text += line.text;
    }
    return text;
}

// Text up to an LF ends the open line, and what follows stays open for the next call: "a\r\nb" and
// then "c" give the lines "a" and "bc". m_nChars counts the text of the lines without their
// breaks.
void CTextPane::AppendText(const QString &text) {
    if (text.isEmpty())
        return;
    // Nothing is built for a screen reader unless one listens: a busy pane stays as cheap.
    const bool bTell = !m_bSettingText && QAccessible::isActive();
    qsizetype oldEnd = bTell ? CharacterCount() : 0;
    // A CR held open at the end goes when the LF that follows it arrives.
    const bool bDropsCr =
        bTell && text.startsWith(QLatin1Char('\n')) && m_lines.back().text.endsWith(QLatin1Char('\r'));
    const QStringView rest(text);
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = rest.indexOf(QLatin1Char('\n'), start);
        SLine &open = m_lines.back();
        open.rows = 0;
        open.bAtLeast = false;
        const QStringView part = end < 0 ? rest.mid(start) : rest.mid(start, end - start);
        open.text += part;
        m_nChars += part.size();
        if (end < 0)
            break;
        // A CR LF may arrive split between two appends; the CR then ends the open line.
        if (open.text.endsWith(QLatin1Char('\r'))) {
            open.text.chop(1);
            --m_nChars;
        }
        // Taken after the CR has gone, since start counts the kept text plus one for each break:
        // "ab\r\n" at 0 puts the next line at 3.
        const qint64 next = open.start + open.text.size() + 1;
        m_lines.emplace_back().start = next;
        start = end + 1;
    }
    if (bTell) {
        // A reader that was told "ab\r" and now gets "\ncd" hears of one character removed at 2
        // and of "\ncd" inserted at 2, which matches the offsets after the change.
        if (bDropsCr) {
            QAccessibleTextRemoveEvent removed(this, int(--oldEnd), QStringLiteral("\r"));
            QAccessible::updateAccessibility(&removed);
        }
        QAccessibleTextInsertEvent inserted(this, int(oldEnd), TextRange(oldEnd, CharacterCount()));
        QAccessible::updateAccessibility(&inserted);
    }
    DropOldest();
    DropOldestChars();
    ScheduleFlush();
}

void CTextPane::SetMaxLines(int nLines) {
    m_nMaxLines = std::max(0, nLines);
    DropOldest();
    ScheduleFlush();
}

void CTextPane::SetMaxChars(qsizetype nChars) {
    m_nMaxChars = std::max<qsizetype>(0, nChars);
    DropOldestChars();
    ScheduleFlush();
}

// Removes the n oldest lines; n must be smaller than the number of lines, as NotifyRemoved reads
// line n and m_lines must keep one.
void CTextPane::DropFront(qsizetype n) {
    if (n <= 0)
        return;
    NotifyRemoved(n, 0);
    for (qsizetype i = 0; i < n; ++i)
        m_nChars -= m_lines[size_t(i)].text.size();
    m_lines.erase(m_lines.begin(), m_lines.begin() + n);
    m_nDropped += n;
    // The text a reader looks at stays in place while older lines go.
    QScrollBar *bar = verticalScrollBar();
    bar->setValue(static_cast<int>(std::max<qint64>(0, bar->value() - n)));
    // Moves along with the bar, so that Flush finds the same distance between them unless the bar
    // stopped at 0: places 40 and 37 become 35 and 32 after five lines go.
    m_nAutoTop -= static_cast<int>(n);
}

void CTextPane::DropOldest() {
    if (m_nMaxLines <= 0 || m_lines.size() <= size_t(m_nMaxLines))
        return;
    DropFront(qsizetype(m_lines.size()) - m_nMaxLines);
}

void CTextPane::DropOldestChars() {
    if (m_nMaxChars <= 0 || m_nChars <= m_nMaxChars)
        return;
    // Whole lines go first, but never the newest line with text: a single line longer than the
    // bound keeps its newest part.
    const qsizetype nKeepFrom =
        qsizetype(m_lines.size()) - (m_lines.size() > 1 && m_lines.back().text.isEmpty() ? 2 : 1);
    qsizetype n = 0;
    qsizetype chars = m_nChars;
    while (chars > m_nMaxChars && n < nKeepFrom)
        chars -= m_lines[size_t(n++)].text.size();
    DropFront(n);
    if (m_nChars <= m_nMaxChars)
        return;
    // One line alone is too long: its oldest text goes, down to three quarters of the bound so
    // that the next appends do not cut it again at once.
    SLine &line = m_lines.front();
    // With a bound of 1000, a line of 1200 characters loses 1200 - 750 = 450 and keeps its newest
    // 750.
    const qsizetype cut = std::min(line.text.size(), m_nChars - m_nMaxChars * 3 / 4);
    NotifyRemoved(0, cut);
    line.text.remove(0, cut);
    // The start moves by what was cut, so start plus size plus one still gives the next line's
    // start.
    line.start += cut;
    line.rows = 0;
    line.bAtLeast = false;
    m_nChars -= cut;
}

void CTextPane::NotifyRemoved(qsizetype nLines, qsizetype nChars) {
    // Told before the text goes, while it can still be read; a new text is told as a whole.
    if (m_bSettingText || !QAccessible::isActive())
        return;
    // Start of the first line that stays, so the breaks are included: dropping lines of 3 and 4
    // characters removes 9. A cut within the front line takes nChars instead.
    const qsizetype end = nLines > 0 ? m_lines[size_t(nLines)].start - m_lines.front().start : nChars;
    QAccessibleTextRemoveEvent event(this, 0, TextRange(0, end));
    QAccessible::updateAccessibility(&event);
}

void CTextPane::ScheduleFlush() {
    m_bFlushPending = true;
    // A running timer is not restarted, else a steady stream of appends would put the flush off
    // for as long as it lasts.
    if (!m_frameTimer.isActive())
        m_frameTimer.start();
}

void CTextPane::Flush(bool bRepaint) {
    if (!m_bFlushPending)
        return;
    // Cleared first, as a new range may show or hide the bar and resize the viewport, and
    // resizeEvent calls Flush again.
    m_bFlushPending = false;
    m_frameTimer.stop();
    QScrollBar *bar = verticalScrollBar();
    // How far the view stands above the automatic top, read before the new range can clamp the
    // value. At 37 with the top at 40, k is 3; if the maximum becomes 45, the view goes to 42.
    const int k = m_nAutoTop - bar->value();
    UpdateScrollRange();
    if (m_bFollowsEnd) {
        m_nAutoTop = bar->maximum();
        bar->setValue(std::clamp(m_nAutoTop - k, bar->minimum(), bar->maximum()));
    }
    if (bRepaint)
        viewport()->update();
}

int CTextPane::RowHeight() const {
    return std::max(1, fontMetrics().lineSpacing());
}

QSize CTextPane::ViewportSize() const {
    if (isVisible())
        return viewport()->size();
    // A hidden pane's viewport is laid out only when the pane is shown, so its size lags behind
    // the pane's: take the size the next layout will give it.
    QSize size = maximumViewportSize();
    if (verticalScrollBar()->isVisibleTo(this))
        size.rwidth() -= verticalScrollBar()->sizeHint().width();
    return size;
}

// Zero or negative in a pane narrower than its margins; Rows, PosAt, CharacterRect and paintEvent
// test for this.
int CTextPane::WrapWidth() const {
    return ViewportSize().width() - 2 * kMarginX;
}

int CTextPane::RowsThatFit() const {
    return std::max(0, (ViewportSize().height() - 2 * kMarginY) / RowHeight());
}

// Has to run before row counts are read, since a count in m_lines holds just for the width it was
// measured at.
void CTextPane::SyncRowsWidth() {
    const int width = WrapWidth();
    if (width != m_nRowsWidth) {
        ForgetRows();
        m_nRowsWidth = width;
    }
}

int CTextPane::LayOut(QTextLayout &layout, int nMaxRows, bool *pComplete) const {
    const int width = WrapWidth();
    const int rowHeight = RowHeight();
    const qreal ascent = QFontMetricsF(font()).ascent();
    layout.setFont(font());
    layout.setTextOption(WrapOption());
    int rows = 0;
    bool complete = true;
    layout.beginLayout();
    for (;;) {
        if (rows >= nMaxRows) {
            const QTextLine last = layout.lineAt(rows - 1);
            complete = last.textStart() + last.textLength() >= layout.text().size();
            break;
        }
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        // Every row is one line spacing high and shares one baseline offset, so a row of
        // fallback glyphs takes the same room as any other and row counts stay exact.
        line.setPosition(QPointF(0, rows * rowHeight + ascent - line.ascent()));
        ++rows;
    }
    layout.endLayout();
    if (pComplete)
        *pComplete = complete;
    return std::max(1, rows);
}

// Returns at most nMaxRows, but the layout may hold one row more and just a prefix of the text, so
// callers must bound rows and offsets themselves.
int CTextPane::LayOutStart(QTextLayout &layout, const QString &text, int nMaxRows, bool *pComplete) const {
    // Line breaks depend only on the text up to the next break, so once a row starts beyond the
    // ones wanted, a prefix holds them exactly as the whole text would: shaping stays in
    // proportion to what is shown, not to the length of the line.
    qsizetype n = std::min(text.size(), kMeasureWholeMax);
    for (;;) {
        layout.setText(n == text.size() ? text : text.left(n));
        bool complete = true;
        // One extra row proves that those wanted are final. For 10 rows, a prefix of 4096
        // characters that gives 11 is enough; one that gives 10 or fewer is followed by a try with
        // up to 16384.
        const int rows = LayOut(layout, nMaxRows + 1, &complete);
        if (n == text.size() || rows > nMaxRows) {
            if (pComplete)
                *pComplete = n == text.size() && complete && rows <= nMaxRows;
            return std::min(rows, nMaxRows);
        }
        n = std::min(text.size(), n * 4);
    }
}

// Counts the line's rows as far as nLimit and keeps the result. bAtLeast marks a count that
// stopped early: a kept 5 answers a limit of 4 but is measured again for a limit of 8. A kept
// count can thus exceed nLimit.
int CTextPane::Rows(SLine &line, int nLimit) {
    nLimit = std::max(1, nLimit);
    if (line.rows > 0 && (!line.bAtLeast || line.rows >= nLimit))
        return line.rows;
    const int width = WrapWidth();
    line.bAtLeast = false;
    if (line.text.isEmpty() || width <= 0) {
        line.rows = 1;
    } else if (SurelyOneRow(line.text, width) ||
               (line.text.size() <= kMeasureWholeMax &&
                QFontMetricsF(font()).horizontalAdvance(line.text) <= width)) {
        line.rows = 1; // the common short line: no need to break it
    } else {
        QTextLayout layout(QString(), font(), viewport());
        bool complete = true;
        line.rows = LayOutStart(layout, line.text, nLimit, &complete);
        line.bAtLeast = !complete;
    }
    return line.rows;
}

// Adds up kept advances of printable ASCII characters to avoid measuring the text. False means not
// known rather than too wide: in a width of 292 a sum of 260 passes with 288, while 265 gives
// 293.5 and is left to the exact measure.
bool CTextPane::SurelyOneRow(const QString &text, int nWidth) {
    constexpr char16_t kFirst = 0x20;
    constexpr char16_t kLast = 0x7e;
    // More characters than the row has pixels are left to the exact measure.
    if (text.size() > nWidth)
        return false;
    if (m_asciiAdvances.empty()) {
        const QFontMetricsF fm(font());
        for (char16_t c = kFirst; c <= kLast; ++c)
            m_asciiAdvances.push_back(fm.horizontalAdvance(QChar(c)));
    }
    qreal sum = 0;
    for (QChar c : text) {
        if (c.unicode() < kFirst || c.unicode() > kLast)
            return false;
        sum += m_asciiAdvances[c.unicode() - kFirst];
    }
    // Kerning and ligatures move a line's width by far less than a tenth.
    return sum * 1.1 + 2 <= nWidth;
}

void CTextPane::ForgetRows() {
    m_asciiAdvances.clear();
    m_drawn.clear();
    for (SLine &line : m_lines) {
        line.rows = 0;
        line.bAtLeast = false;
    }
}

void CTextPane::UpdateScrollRange() {
    // The maximum is the first line of the last screenful, so at the bottom the newest line is
    // in view however the lines above it wrap. Only lines on that screenful are measured.
    // Showing or hiding the scroll bar changes the width, so a second pass may be needed.
    QScrollBar *bar = verticalScrollBar();
    for (int pass = 0; pass < 2; ++pass) {
        const bool barShown = bar->isVisibleTo(this);
        SyncRowsWidth();
        const int fit = RowsThatFit();
        const int count = GetLineCount();
        int first = count - 1;
        int used = 0;
        while (first >= 0) {
            // The limit asks just for enough rows to tell that the line no longer fits. With fit
            // 10 and 20 lines, the last three taking 5, 4 and 3 rows, used goes 3, 7, 12, first
            // stops at 17 and the maximum becomes 18.
            used += Rows(m_lines[size_t(first)], fit + 1 - used);
            if (used > fit)
                break;
            --first;
        }
        bar->setPageStep(std::max(1, fit));
        // A newest line taller than the pane leaves first at count - 1, and the clamp keeps that
        // line as the maximum. When all lines fit, first is -1 and the range is empty.
        bar->setRange(0, std::clamp(first + 1, 0, count - 1));
        if (bar->isVisibleTo(this) == barShown)
            break;
    }
}

void CTextPane::resizeEvent(QResizeEvent *event) {
    QAbstractScrollArea::resizeEvent(event);
    Flush();
    UpdateScrollRange();
}

void CTextPane::changeEvent(QEvent *event) {
    QAbstractScrollArea::changeEvent(event);
    // SyncRowsWidth notices only a new width, so a new font has to discard the counts here.
    if (event->type() == QEvent::FontChange) {
        ForgetRows();
        UpdateScrollRange();
        viewport()->update();
    }
}

void CTextPane::scrollContentsBy(int, int) {
    // The bar moves by lines of differing height, so the deltas are no pixel distances and the
    // viewport is drawn anew rather than shifted.
    viewport()->update();
}

void CTextPane::paintEvent(QPaintEvent *event) {
    Flush(false);
    QPainter painter(viewport());
    const int width = WrapWidth();
    const int height = viewport()->height();
    if (width <= 0 || height <= 0)
        return;
    const QPalette &pal = palette();
    if (hasFocus()) {
        // A pane has no caret, so a frame shows where the keyboard is.
        painter.setPen(pal.color(QPalette::Highlight));
        painter.drawRect(viewport()->rect().adjusted(0, 0, -1, -1));
    }
    SyncRowsWidth();
    const SPos selStart = Clamped(std::min(m_anchor, m_cursor));
    const SPos selEnd = Clamped(std::max(m_anchor, m_cursor));
    QTextCharFormat selected;
    selected.setBackground(pal.brush(QPalette::Highlight));
    selected.setForeground(pal.brush(QPalette::HighlightedText));
    painter.setPen(pal.color(QPalette::Text));

    // Only the lines that meet the area to repaint are laid out.
    const QRect dirty = event->rect();
    const int bottom = std::min(height, dirty.bottom() + 1);
    const int rowHeight = RowHeight();
    QHash<qint64, SDrawn> drawn;
    int y = kMarginY;
    for (size_t i = size_t(verticalScrollBar()->value()); i < m_lines.size() && y < bottom; ++i) {
        SLine &line = m_lines[i];
        // Rows below the area are neither measured nor shaped, however long the line.
        const int rowsLeft = (bottom - y + rowHeight - 1) / rowHeight;
        const int lineHeight = Rows(line, rowsLeft) * rowHeight;
        if (y + lineHeight <= dirty.top()) {
            y += lineHeight;
            continue;
        }
        const qint64 number = m_nDropped + qint64(i);
        // A line changes at its ends only, so an equal start and size mean equal text. A partial
        // layout still serves when it was made for at least rowsLeft rows.
        SDrawn d = m_drawn.value(number);
        if (!d.layout || d.start != line.start || d.size != line.text.size() ||
            (!d.bComplete && d.maxRows < rowsLeft)) {
            d = SDrawn{std::make_shared<QTextLayout>(QString(), font(), viewport()), line.start,
                       line.text.size()};
            d.rows = LayOutStart(*d.layout, line.text, rowsLeft, &d.bComplete);
            d.maxRows = rowsLeft;
        }
        drawn.insert(number, d);
        const QTextLayout &layout = *d.layout;
        const int rows = std::min(d.rows, rowsLeft);
        if (d.bComplete) {
            line.rows = d.rows;
            line.bAtLeast = false;
        }
        QList<QTextLayout::FormatRange> selections;
        if (selStart < selEnd && selStart.line <= number && number <= selEnd.line) {
            const qsizetype from = number == selStart.line ? selStart.offset : 0;
            const qsizetype to =
                std::min(number == selEnd.line ? selEnd.offset : line.text.size(), layout.text().size());
            if (to > from)
                selections.append({int(from), int(to - from), selected});
        }
        layout.draw(&painter, QPointF(kMarginX, y), selections, dirty);
        y += rows * rowHeight;
    }
    // Layouts of lines not drawn this time are let go, so m_drawn does not grow with the text
    // scrolled past.
    m_drawn.swap(drawn);
}

CTextPane::SPos CTextPane::Clamped(SPos pos) const {
    const qint64 last = m_nDropped + qint64(m_lines.size()) - 1;
    if (pos.line < m_nDropped)
        return SPos{m_nDropped, 0};
    if (pos.line > last)
        return SPos{last, m_lines.back().text.size()};
    pos.offset = std::clamp<qsizetype>(pos.offset, 0, m_lines[size_t(pos.line - m_nDropped)].text.size());
    return pos;
}

CTextPane::SPos CTextPane::PosAt(QPoint point) {
    SyncRowsWidth();
    const int rowHeight = RowHeight();
    const int y = std::clamp(point.y(), 0, std::max(0, viewport()->height() - 1));
    int top = kMarginY;
    for (size_t i = size_t(GetFirstVisibleLine()); i < m_lines.size(); ++i) {
        SLine &line = m_lines[i];
        // Rows needed to reach y: with top 2, rows of 16 and y 40 this is 38 / 16 + 1 = 3, and the
        // row hit below is 2.
        const int rowsToY = std::max(0, y - top) / rowHeight + 1;
        const int bottom = top + Rows(line, rowsToY) * rowHeight;
        if (y < bottom || i + 1 == m_lines.size()) {
            if (line.text.isEmpty() || WrapWidth() <= 0)
                return SPos{m_nDropped + qint64(i), 0};
            QTextLayout layout(QString(), font(), viewport());
            const int rows = LayOutStart(layout, line.text, rowsToY);
            const int row = std::clamp((y - top) / rowHeight, 0, rows - 1);
            const qsizetype offset = layout.lineAt(row).xToCursor(point.x() - kMarginX);
            return SPos{m_nDropped + qint64(i), std::clamp<qsizetype>(offset, 0, line.text.size())};
        }
        top = bottom;
    }
    return Clamped(SPos{m_nDropped + qint64(m_lines.size()), 0});
}

// Both ends are clamped first, so a selection whose lines have all been dropped shrinks to
// nothing.
bool CTextPane::HasSelection() const {
    return Clamped(m_anchor) != Clamped(m_cursor);
}

QString CTextPane::SelectedText() const {
    const SPos start = Clamped(std::min(m_anchor, m_cursor));
    const SPos end = Clamped(std::max(m_anchor, m_cursor));
    QString text;
    for (qint64 n = start.line; n <= end.line; ++n) {
        const QString &line = m_lines[size_t(n - m_nDropped)].text;
        const qsizetype from = n == start.line ? start.offset : 0;
        const qsizetype to = n == end.line ? end.offset : line.size();
        if (n != start.line)
            text += QLatin1Char('\n');
        text += QStringView(line).mid(from, to - from);
    }
    return text;
}

void CTextPane::SelectAll() {
    m_anchor = SPos{m_nDropped, 0};
    m_cursor = SPos{m_nDropped + qint64(m_lines.size()) - 1, m_lines.back().text.size()};
    viewport()->update();
    NotifySelection();
}

void CTextPane::Copy() const {
    if (HasSelection())
        QApplication::clipboard()->setText(SelectedText());
}

// Spreads both ways from the character at pos while CharKind stays equal: in "foo bar", offset 5
// selects 4 to 7. At the end of the line the last character is taken, and an empty line leaves the
// selection alone.
void CTextPane::SelectWordAt(SPos pos) {
    pos = Clamped(pos);
    const QString &text = m_lines[size_t(pos.line - m_nDropped)].text;
    if (text.isEmpty())
        return;
    qsizetype from = std::min(pos.offset, text.size() - 1);
    const int kind = CharKind(text[from]);
    qsizetype to = from + 1;
    while (from > 0 && CharKind(text[from - 1]) == kind)
        --from;
    while (to < text.size() && CharKind(text[to]) == kind)
        ++to;
    m_anchor = SPos{pos.line, from};
    m_cursor = SPos{pos.line, to};
    viewport()->update();
    NotifySelection();
}

// The caller has to delete the menu, as contextMenuEvent does; the pane as its parent would
// otherwise keep it until its own end.
QMenu *CTextPane::CreateContextMenu() {
    auto *menu = new QMenu(this);
    QAction *copy = menu->addAction(QStringLiteral("コピー"), this, &CTextPane::Copy);
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(HasSelection());
    menu->addSeparator();
    QAction *all = menu->addAction(QStringLiteral("すべて選択"), this, &CTextPane::SelectAll);
    all->setShortcut(QKeySequence::SelectAll);
    return menu;
}

void CTextPane::contextMenuEvent(QContextMenuEvent *event) {
    std::unique_ptr<QMenu> menu(CreateContextMenu());
    menu->exec(event->globalPos());
}

void CTextPane::keyPressEvent(QKeyEvent *event) {
    // One less than the rows that fit, so with unwrapped lines one stays in view across a page: 20
    // rows move it by 19. Wrapped lines move the text further, since LineScroll counts lines.
    const int page = std::max(1, RowsThatFit() - 1);
    if (event->matches(QKeySequence::Copy))
        Copy();
    else if (event->matches(QKeySequence::SelectAll))
        SelectAll();
    else if (event->key() == Qt::Key_PageUp)
        LineScroll(-page);
    else if (event->key() == Qt::Key_PageDown)
        LineScroll(page);
    else if (event->key() == Qt::Key_Up)
        LineScroll(-1);
    else if (event->key() == Qt::Key_Down)
        LineScroll(1);
    else if (event->key() == Qt::Key_Home)
        verticalScrollBar()->setValue(0);
    else if (event->key() == Qt::Key_End)
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    else
        QAbstractScrollArea::keyPressEvent(event);
}

void CTextPane::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    m_cursor = PosAt(event->position().toPoint());
    if (!(event->modifiers() & Qt::ShiftModifier))
        m_anchor = m_cursor;
    m_bDragging = true;
    viewport()->update();
    NotifySelection();
}

void CTextPane::mouseMoveEvent(QMouseEvent *event) {
    if (!m_bDragging || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint point = event->position().toPoint();
    // Dragging past an edge scrolls, so a selection can reach beyond the screen.
    if (point.y() < 0)
        LineScroll(-1);
    else if (point.y() >= viewport()->height())
        LineScroll(1);
    // Read after the scroll, so the edge row that PosAt finds is the newly shown one.
    m_cursor = PosAt(point);
    viewport()->update();
    NotifySelection();
}

void CTextPane::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton || !m_bDragging)
        return;
    m_bDragging = false;
    QClipboard *clipboard = QApplication::clipboard();
    if (HasSelection() && clipboard->supportsSelection())
        clipboard->setText(SelectedText(), QClipboard::Selection);
}

// This takes the place of the second press, so m_bDragging stays false and moving the held pointer
// does not change the selected word.
void CTextPane::mouseDoubleClickEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton)
        SelectWordAt(PosAt(event->position().toPoint()));
}

void CTextPane::focusInEvent(QFocusEvent *event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void CTextPane::focusOutEvent(QFocusEvent *event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

// Counts one character for each break between lines, unlike m_nChars: "ab" and "cde" start at 0
// and 3, which gives 3 + 3 - 0 = 6. Offsets given to a screen reader use this count.
qsizetype CTextPane::CharacterCount() const {
    return m_lines.back().start + m_lines.back().text.size() - m_lines.front().start;
}

qsizetype CTextPane::LineAt(qsizetype nOffset, qsizetype *pLineStart) const {
    const qint64 target = m_lines.front().start + std::clamp<qsizetype>(nOffset, 0, CharacterCount());
    const auto it = std::upper_bound(m_lines.begin(), m_lines.end(), target,
                                     [](qint64 value, const SLine &line) { return value < line.start; });
    const auto line = it == m_lines.begin() ? it : it - 1;
    if (pLineStart)
        *pLineStart = line->start - m_lines.front().start;
    return line - m_lines.begin();
}

qsizetype CTextPane::LineStart(qsizetype nLine) const {
    if (nLine >= qsizetype(m_lines.size()))
        return CharacterCount() + 1;
    return m_lines[size_t(std::max<qsizetype>(0, nLine))].start - m_lines.front().start;
}

// The end is exclusive, and both ends are clamped to the text. From "ab\ncde", 1 to 4 gives "b"
// from the first line, the break because 4 is beyond 2, and "c" from the second.
QString CTextPane::TextRange(qsizetype nStart, qsizetype nEnd) const {
    const qsizetype count = CharacterCount();
    nStart = std::clamp<qsizetype>(nStart, 0, count);
    nEnd = std::clamp<qsizetype>(nEnd, nStart, count);
    QString text;
    text.reserve(nEnd - nStart);
    qsizetype lineStart = 0;
    for (size_t i = size_t(LineAt(nStart, &lineStart)); i < m_lines.size() && lineStart < nEnd; ++i) {
        const QString &line = m_lines[i].text;
        const qsizetype from = std::max<qsizetype>(0, nStart - lineStart);
        text += QStringView(line).mid(from, std::min(line.size(), nEnd - lineStart) - from);
        if (i + 1 < m_lines.size() && nEnd > lineStart + line.size())
            text += QLatin1Char('\n');
        lineStart += line.size() + 1;
    }
    return text;
}

// Offsets count from the front line, so the same position gets a smaller one after older lines go;
// a position whose line has gone gives 0.
qsizetype CTextPane::OffsetOf(SPos pos) const {
    pos = Clamped(pos);
    return m_lines[size_t(pos.line - m_nDropped)].start - m_lines.front().start + pos.offset;
}

CTextPane::SPos CTextPane::PosOf(qsizetype nOffset) const {
    qsizetype lineStart = 0;
    const qsizetype line = LineAt(nOffset, &lineStart);
    return Clamped(SPos{m_nDropped + line, nOffset - lineStart});
}

qsizetype CTextPane::CursorOffset() const {
    return OffsetOf(m_cursor);
}

qsizetype CTextPane::AnchorOffset() const {
    return OffsetOf(m_anchor);
}

void CTextPane::SetSelectionOffsets(qsizetype nAnchor, qsizetype nCursor) {
    m_anchor = PosOf(nAnchor);
    m_cursor = PosOf(nCursor);
    viewport()->update();
    NotifySelection();
}

void CTextPane::NotifySelection() {
    if (!QAccessible::isActive())
        return;
    const qsizetype cursor = CursorOffset();
    const qsizetype anchor = AnchorOffset();
    if (cursor == m_nToldCursor && anchor == m_nToldAnchor)
        return;
    m_nToldCursor = cursor;
    m_nToldAnchor = anchor;
    QAccessibleTextCursorEvent moved(this, int(cursor));
    QAccessible::updateAccessibility(&moved);
    QAccessibleTextSelectionEvent selected(this, int(std::min(cursor, anchor)),
                                           int(std::max(cursor, anchor)));
    QAccessible::updateAccessibility(&selected);
}

// Viewport rectangle of the character at the offset, empty when it lies above the first visible
// line or below the viewport. The lines before it are walked with the same row counts as in
// paintEvent, so the result matches what is drawn.
QRect CTextPane::CharacterRect(qsizetype nOffset) {
    const SPos pos = PosOf(nOffset);
    const size_t index = size_t(pos.line - m_nDropped);
    const size_t first = size_t(GetFirstVisibleLine());
    const int height = viewport()->height();
    const int rowHeight = RowHeight();
    if (index < first || WrapWidth() <= 0)
        return QRect();
    SyncRowsWidth();
    int top = kMarginY;
    for (size_t i = first; i < index; ++i) {
        if (top >= height)
            return QRect();
        top += Rows(m_lines[i], (height - top) / rowHeight + 1) * rowHeight;
    }
    if (top >= height)
        return QRect();
    const QString &text = m_lines[index].text;
    if (text.isEmpty())
        return QRect(kMarginX, top, 1, rowHeight);
    QTextLayout layout(QString(), font(), viewport());
    const int rows = LayOutStart(layout, text, (height - top) / rowHeight + 1);
    for (int row = 0; row < rows; ++row) {
        const QTextLine line = layout.lineAt(row);
        // The last row also takes the offset just past the text, where next is x + 1 and the
        // rectangle one pixel wide.
        const bool last = line.textStart() + line.textLength() >= text.size();
        if (pos.offset < line.textStart() + line.textLength() || last) {
            if (pos.offset < line.textStart())
                break;
            const qreal x = line.cursorToX(int(pos.offset));
            const qreal next = pos.offset < text.size() ? line.cursorToX(int(pos.offset + 1)) : x + 1;
            // In right-to-left text the next cursor lies to the left of x, hence the smaller of
            // the two and the distance between them.
            return QRect(QPoint(kMarginX + int(std::min(x, next)), top + row * rowHeight),
                         QSize(std::max(1, int(std::abs(next - x))), rowHeight));
        }
    }
    return QRect();
}

// PosAt would move an outside point to the edge, so it is turned down here with -1.
qsizetype CTextPane::OffsetAt(QPoint viewportPoint) {
    if (!viewport()->rect().contains(viewportPoint))
        return -1;
    return OffsetOf(PosAt(viewportPoint));
}
