#include "platform/TextPane.h"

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

namespace {
constexpr int kMarginX = 4;
constexpr int kMarginY = 2;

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
    m_lines.emplace_back();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(1);
    viewport()->setCursor(Qt::IBeamCursor);
    UpdateScrollRange();
}

CTextPane::~CTextPane() = default;

int CTextPane::GetFirstVisibleLine() const {
    return verticalScrollBar()->value();
}

int CTextPane::GetLineCount() const {
    return static_cast<int>(m_lines.size());
}

void CTextPane::LineScroll(int nLines) {
    QScrollBar *bar = verticalScrollBar();
    const qint64 target = qint64(bar->value()) + nLines;
    bar->setValue(static_cast<int>(std::clamp<qint64>(target, bar->minimum(), bar->maximum())));
}

void CTextPane::SetWindowText(const QString &text) {
    m_nDropped += qint64(m_lines.size());
    m_lines.clear();
    m_lines.emplace_back();
    m_anchor = m_cursor = SPos{m_nDropped, 0};
    verticalScrollBar()->setValue(0);
    AppendText(text);
    UpdateScrollRange();
    viewport()->update();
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

void CTextPane::AppendText(const QString &text) {
    if (text.isEmpty())
        return;
    const QStringView rest(text);
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = rest.indexOf(QLatin1Char('\n'), start);
        SLine &open = m_lines.back();
        open.rows = 0;
        if (end < 0) {
            open.text += rest.mid(start);
            break;
        }
        open.text += rest.mid(start, end - start);
        // A CR LF may arrive split between two appends; the CR then ends the open line.
        if (open.text.endsWith(QLatin1Char('\r')))
            open.text.chop(1);
        m_lines.emplace_back();
        start = end + 1;
    }
    DropOldest();
    UpdateScrollRange();
    viewport()->update();
}

void CTextPane::SetMaxLines(int nLines) {
    m_nMaxLines = std::max(0, nLines);
    DropOldest();
    UpdateScrollRange();
    viewport()->update();
}

void CTextPane::DropOldest() {
    if (m_nMaxLines <= 0 || m_lines.size() <= size_t(m_nMaxLines))
        return;
    const qsizetype n = qsizetype(m_lines.size()) - m_nMaxLines;
    m_lines.erase(m_lines.begin(), m_lines.begin() + n);
    m_nDropped += n;
    // The text a reader looks at stays in place while older lines go.
    QScrollBar *bar = verticalScrollBar();
    bar->setValue(static_cast<int>(std::max<qint64>(0, bar->value() - n)));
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

int CTextPane::WrapWidth() const {
    return ViewportSize().width() - 2 * kMarginX;
}

int CTextPane::RowsThatFit() const {
    return std::max(0, (ViewportSize().height() - 2 * kMarginY) / RowHeight());
}

void CTextPane::SyncRowsWidth() {
    const int width = WrapWidth();
    if (width != m_nRowsWidth) {
        ForgetRows();
        m_nRowsWidth = width;
    }
}

int CTextPane::LayOut(QTextLayout &layout) const {
    const int width = WrapWidth();
    const int rowHeight = RowHeight();
    const qreal ascent = QFontMetricsF(font()).ascent();
    layout.setFont(font());
    layout.setTextOption(WrapOption());
    int rows = 0;
    layout.beginLayout();
    for (;;) {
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
    return std::max(1, rows);
}

int CTextPane::Rows(SLine &line) {
    if (line.rows > 0)
        return line.rows;
    const int width = WrapWidth();
    if (line.text.isEmpty() || width <= 0) {
        line.rows = 1;
    } else if (QFontMetricsF(font()).horizontalAdvance(line.text) <= width) {
        line.rows = 1; // the common short line: no need to break it
    } else {
        QTextLayout layout(line.text, font(), viewport());
        line.rows = LayOut(layout);
    }
    return line.rows;
}

void CTextPane::ForgetRows() {
    for (SLine &line : m_lines)
        line.rows = 0;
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
            used += Rows(m_lines[size_t(first)]);
            if (used > fit)
                break;
            --first;
        }
        bar->setPageStep(std::max(1, fit));
        bar->setRange(0, std::clamp(first + 1, 0, count - 1));
        if (bar->isVisibleTo(this) == barShown)
            break;
    }
}

void CTextPane::resizeEvent(QResizeEvent *event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRange();
}

void CTextPane::changeEvent(QEvent *event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        ForgetRows();
        UpdateScrollRange();
        viewport()->update();
    }
}

void CTextPane::scrollContentsBy(int, int) {
    viewport()->update();
}

void CTextPane::paintEvent(QPaintEvent *event) {
    QPainter painter(viewport());
    const int width = WrapWidth();
    const int height = viewport()->height();
    if (width <= 0 || height <= 0)
        return;
    SyncRowsWidth();
    const SPos selStart = Clamped(std::min(m_anchor, m_cursor));
    const SPos selEnd = Clamped(std::max(m_anchor, m_cursor));
    const QPalette &pal = palette();
    QTextCharFormat selected;
    selected.setBackground(pal.brush(QPalette::Highlight));
    selected.setForeground(pal.brush(QPalette::HighlightedText));
    painter.setPen(pal.color(QPalette::Text));

    // Only the lines that meet the area to repaint are laid out.
    const QRect dirty = event->rect();
    const int bottom = std::min(height, dirty.bottom() + 1);
    int y = kMarginY;
    for (size_t i = size_t(GetFirstVisibleLine()); i < m_lines.size() && y < bottom; ++i) {
        SLine &line = m_lines[i];
        const int lineHeight = Rows(line) * RowHeight();
        if (y + lineHeight <= dirty.top()) {
            y += lineHeight;
            continue;
        }
        QTextLayout layout(line.text, font(), viewport());
        line.rows = LayOut(layout);
        QList<QTextLayout::FormatRange> selections;
        const qint64 number = m_nDropped + qint64(i);
        if (selStart < selEnd && selStart.line <= number && number <= selEnd.line) {
            const qsizetype from = number == selStart.line ? selStart.offset : 0;
            const qsizetype to = number == selEnd.line ? selEnd.offset : line.text.size();
            if (to > from)
                selections.append({int(from), int(to - from), selected});
        }
        layout.draw(&painter, QPointF(kMarginX, y), selections, dirty);
        y += line.rows * RowHeight();
    }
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
        const int bottom = top + Rows(line) * rowHeight;
        if (y < bottom || i + 1 == m_lines.size()) {
            if (line.text.isEmpty() || WrapWidth() <= 0)
                return SPos{m_nDropped + qint64(i), 0};
            QTextLayout layout(line.text, font(), viewport());
            const int rows = LayOut(layout);
            const int row = std::clamp((y - top) / rowHeight, 0, rows - 1);
            const qsizetype offset = layout.lineAt(row).xToCursor(point.x() - kMarginX);
            return SPos{m_nDropped + qint64(i), std::clamp<qsizetype>(offset, 0, line.text.size())};
        }
        top = bottom;
    }
    return Clamped(SPos{m_nDropped + qint64(m_lines.size()), 0});
}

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
}

void CTextPane::Copy() const {
    if (HasSelection())
        QApplication::clipboard()->setText(SelectedText());
}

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
}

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
    m_cursor = PosAt(point);
    viewport()->update();
}

void CTextPane::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton || !m_bDragging)
        return;
    m_bDragging = false;
    QClipboard *clipboard = QApplication::clipboard();
    if (HasSelection() && clipboard->supportsSelection())
        clipboard->setText(SelectedText(), QClipboard::Selection);
}

void CTextPane::mouseDoubleClickEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton)
        SelectWordAt(PosAt(event->position().toPoint()));
}
