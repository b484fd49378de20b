/*
 * Stores the rows of a report list and shows them in a flat tree view with grid lines, newest on
 * top unless a column is sorted. A row has a place in the store (oldest first), an id that
 * survives appends and removals, and a shown row; Place and RowOfPlace convert between the first
 * and the last. Each change keeps the store, the sort tree and the key index in step. Inside a
 * CListBatch the first change opens one layout change and later ones join it; it is closed before
 * the view handles an event, the selection is read or rows are renumbered.
 */
#include "platform/ListCtrl.h"

#include "platform/ScrollBar.h"
#include "platform/SortedRows.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextLayout>

#include <algorithm>
#include <limits>
#include <memory>

CListModel::CListModel(QObject *parent) : QAbstractTableModel(parent) {}

CListModel::~CListModel() = default;

// A tree view also asks what lies under a row; answering 0 for a valid parent is what keeps the
// list flat.
int CListModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : m_rows.Count();
}

int CListModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_captions.size());
}

// Just the text comes from the model; for fonts, colours and the rest the empty answer leaves the
// view's own defaults in force.
QVariant CListModel::data(const QModelIndex &index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return Text(index.row(), index.column());
}

QVariant CListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_captions.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_captions[section];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    return {};
}

// Captions, cells and per-column sort settings are parallel by column number, so all of them shift
// together. A key or sort column at or after nCol moves along: with key column 2, inserting at 1
// makes it 3. The key index and the sort tree stay valid, because the texts they were built from
// do not change.
void CListModel::InsertColumn(int nCol, const QString &strCaption) {
    ShowHeldChanges();
    beginInsertColumns(QModelIndex(), nCol, nCol);
    m_captions.insert(nCol, strCaption);
    for (int i = 0; i < m_rows.Count(); ++i) {
        QStringList &row = m_rows.At(i);
        // A row may hold fewer cells than there are columns. One that ends before nCol needs no
        // filler, since Text reads a missing cell as empty.
        if (nCol <= row.size())
            row.insert(nCol, QString());
    }
    if (m_nKeyColumn >= nCol && m_nKeyColumn >= 0)
        ++m_nKeyColumn;
    m_columnSorts.insert(m_columnSorts.begin() + nCol, SColumnSort());
    if (m_nSortColumn >= nCol && m_nSortColumn >= 0)
        ++m_nSortColumn;
    endInsertColumns();
}

int CListModel::InsertRow(int nRow, const QString &strText) {
    return InsertRow(nRow, QStringList{strText});
}

// Here nRow counts from the newest row: 0 is a new arrival, a number past the end is clipped to
// the end, and a negative one is refused with -1. The result is the row as shown, which under a
// sort can differ from nRow.
int CListModel::InsertRow(int nRow, const QStringList &cells) {
    const int count = rowCount();
    if (nRow < 0)
        return -1;
    nRow = std::min(nRow, count);
    if (nRow == 0 && !m_pSorted) {
        const bool bTell = TellViews();
        if (bTell)
            beginInsertRows(QModelIndex(), 0, 0);
        // Row 0 is the end of the store, so an arrival is a plain append: no other row is moved or
        // renumbered, and a batch can go on holding its changes.
        IndexRow(m_rows.Append(cells), cells);
        if (bTell)
            endInsertRows();
    } else if (nRow == 0) {
        // The newest row has the highest id, so it comes first among equal keys.
        const int nShown = int(m_pSorted->order_of_key(SortEntry(std::numeric_limits<qint64>::max(), cells)));
        const bool bTell = TellViews();
        if (bTell)
            beginInsertRows(QModelIndex(), nShown, nShown);
        // nShown was counted with the largest possible id because the views must hear the position
        // before the row exists; the real id, the highest in the list, lands at the same position.
        const qint64 id = m_rows.Append(cells);
        IndexRow(id, cells);
        m_pSorted->insert(SortEntry(id, cells));
        if (bTell)
            endInsertRows();
    } else if (!m_pSorted) {
        // Only an append keeps the ids; any other place renumbers them, so held changes are shown
        // first.
        ShowHeldChanges();
        beginInsertRows(QModelIndex(), nRow, nRow);
        // The store runs the other way round from the rows. With 5 rows, nRow 2 gives place 3; the
        // list then has 6 rows, and place 3 is shown at 6 - 1 - 3 = 2.
        m_rows.InsertAt(count - nRow, cells);
        RebuildKeys();
        endInsertRows();
    } else {
        // Renumbered ids change the order of equal keys: the shown order is made again.
        ShowHeldChanges();
        beginResetModel();
        m_rows.InsertAt(count - nRow, cells);
        RebuildKeys();
        RebuildSort();
        endResetModel();
    }
    // The oldest rows go once the list is full.
    while (m_nMaxRows > 0 && rowCount() > m_nMaxRows)
        RemoveRow(ShownRow(rowCount() - 1));
    return ShownRow(std::min(nRow, rowCount() - 1));
}

// The rows come oldest first, so the last one given is shown on top. Clearing the store drops the
// ids that held indexes refer to, which is why held changes are shown before it.
void CListModel::ResetRows(QVector<QStringList> rows) {
    ShowHeldChanges();
    beginResetModel();
    m_rows.Clear();
    // Skips the oldest rows beyond the limit: 5 rows with a limit of 3 start at index 2, and no
    // limit (0) starts at 0.
    const qsizetype nFirst = m_nMaxRows > 0 ? std::max<qsizetype>(0, rows.size() - m_nMaxRows) : 0;
    for (qsizetype i = nFirst; i < rows.size(); ++i)
        m_rows.Append(std::move(rows[i]));
    RebuildKeys();
    RebuildSort();
    endResetModel();
}

bool CListModel::SetText(int nRow, int nCol, const QString &strText) {
    if (nRow < 0 || nRow >= rowCount() || nCol < 0 || nCol >= columnCount())
        return false;
    // Under a sort, Place looks the row up in the tree, so it has to be asked while tree and store
    // still agree.
    const int place = Place(nRow);
    QStringList &row = m_rows.At(place);
    if (m_pSorted && nCol == m_nSortColumn) {
        // The row takes its new place.
        QStringList cells = row;
        while (cells.size() <= nCol)
            cells.append(QString());
        cells[nCol] = strText;
        return SetTexts(nRow, cells);
    }
    // The index finds a row's entry by the text it holds, so the row is taken out before its text
    // changes and put back after. In the other order the old key would keep an id that no longer
    // belongs to it.
    const bool bKey = nCol == m_nKeyColumn;
    if (bKey)
        UnindexRow(m_rows.IdAt(place), row);
    while (row.size() <= nCol)
        row.append(QString());
    row[nCol] = strText;
    if (bKey)
        IndexRow(m_rows.IdAt(place), row);
    // Asking after the change is fine here: this cell is not in the sort column, so no row moves
    // and a hold begun now still records the right ids.
    if (TellViews()) {
        const QModelIndex cell = index(nRow, nCol);
        emit dataChanged(cell, cell, {Qt::DisplayRole});
    }
    return true;
}

bool CListModel::SetTexts(int nRow, const QStringList &cells) {
    // Without a column there is no last cell to name in dataChanged below, so the call is refused.
    if (nRow < 0 || nRow >= rowCount() || columnCount() == 0)
        return false;
    const int place = Place(nRow);
    const qint64 id = m_rows.IdAt(place);
    QStringList &row = m_rows.At(place);
    int nShown = nRow;
    bool bMoves = false;
    const bool bTell = TellViews();
    if (m_pSorted) {
        const SSortEntry entry = SortEntry(id, cells);
        // The row goes before this one, counted with the row still where it stands.
        const int nBefore = int(m_pSorted->order_of_key(entry));
        // Qt wants the destination counted before the row is lifted out, and refuses a move to
        // nRow or nRow + 1, which both mean "stays". In A, C, E, G, changing row 1 from C to F
        // gives nBefore 3, and the row ends at 2; changing C to D gives 2, so nothing moves.
        bMoves = bTell && nBefore != nRow && nBefore != nRow + 1;
        if (bMoves) {
            beginMoveRows(QModelIndex(), nRow, nRow, QModelIndex(), nBefore);
            nShown = nBefore > nRow ? nBefore - 1 : nBefore;
        }
        // The old entry is erased by its position, and nRow is its position only until the new
        // entry goes in, so the erase comes first.
        m_pSorted->erase(m_pSorted->find_by_order(nRow));
        m_pSorted->insert(entry);
    }
    UnindexRow(id, row);
    row = cells;
    IndexRow(id, row);
    if (bMoves)
        endMoveRows();
    if (bTell)
        emit dataChanged(index(nShown, 0), index(nShown, columnCount() - 1), {Qt::DisplayRole});
    return true;
}

QString CListModel::Text(int nRow, int nCol) const {
    if (nRow < 0 || nRow >= rowCount() || nCol < 0)
        return {};
    const QStringList &row = m_rows.At(Place(nRow));
    return nCol < row.size() ? row[nCol] : QString();
}

// Looks from the newest row to the oldest whatever the sort, so under a sort the result is the
// newest match and not necessarily the topmost.
int CListModel::FindRow(int nCol, const std::function<bool(const QString &)> &match) const {
    // Shown rows are stored newest last, so the top row is the last one.
    for (int place = m_rows.Count() - 1; place >= 0; --place) {
        const QStringList &row = m_rows.At(place);
        if (nCol >= 0 && nCol < row.size() && match(row[nCol]))
            return RowOfPlace(place);
    }
    return -1;
}

bool CListModel::RemoveRow(int nRow) {
    if (nRow < 0 || nRow >= rowCount())
        return false;
    const bool bTell = TellViews();
    if (bTell)
        beginRemoveRows(QModelIndex(), nRow, nRow);
    const int place = Place(nRow);
    const qint64 id = m_rows.IdAt(place);
    // The tree is asked for the place before its entry goes, and the entry goes by position, so
    // the row's text is not needed for it.
    if (m_pSorted)
        m_pSorted->erase(m_pSorted->find_by_order(nRow));
    // RemoveAt hands back the removed cells, from which the key to drop is worked out.
    UnindexRow(id, m_rows.RemoveAt(place));
    if (bTell)
        endRemoveRows();
    return true;
}

void CListModel::Clear() {
    ShowHeldChanges();
    beginResetModel();
    m_rows.Clear();
    m_byKey.clear();
    if (m_pSorted)
        m_pSorted->clear();
    endResetModel();
}

// Only notes the column. The index is built by the first FindKey, so a list that is never searched
// by key does not pay for one.
void CListModel::SetKeyColumn(int nCol, bool bTrimmed) {
    m_nKeyColumn = nCol;
    m_bKeyTrimmed = bTrimmed;
    m_bKeysKept = false;
    m_byKey.clear();
}

// The key is compared as given: when the column is indexed trimmed, a strKey with blanks around it
// finds nothing. With several rows under one key the newest is returned, as its shown row, or -1
// if there is none.
int CListModel::FindKey(const QString &strKey) const {
    if (!m_bKeysKept) {
        // Set before the rebuild, because RebuildKeys and IndexRow do nothing while it is false.
        m_bKeysKept = true;
        RebuildKeys();
    }
    const auto it = m_byKey.constFind(strKey);
    if (it == m_byKey.cend() || it->IsEmpty())
        return -1;
    // The newest row with the key is the highest of them.
    const int place = m_rows.IndexOfId(it->Back());
    return place < 0 ? -1 : RowOfPlace(place);
}

void CListModel::SetSortKey(int nCol, std::function<qint64(const QString &)> fnNumber, Qt::SortOrder eFirst) {
    if (nCol < 0 || nCol >= columnCount())
        return;
    // The shown order is made again with the column's new key.
    const Qt::SortOrder eOrder = m_eSortOrder;
    const bool bSorted = nCol == m_nSortColumn;
    // The sort is taken off before the key function changes. The live tree was ordered with the
    // old function, and entries made with the new one would be looked up in the wrong order;
    // besides, Sort returns early for a column and order already in force.
    if (bSorted)
        Sort(-1, eOrder);
    m_columnSorts[size_t(nCol)] = SColumnSort{std::move(fnNumber), eFirst};
    if (bSorted)
        Sort(nCol, eOrder);
}

Qt::SortOrder CListModel::FirstOrder(int nCol) const {
    return nCol >= 0 && nCol < columnCount() ? m_columnSorts[size_t(nCol)].eFirst : Qt::AscendingOrder;
}

// A column out of range means no sort, which brings back newest first. Asking for the sort already
// in force does nothing, so the views are not disturbed.
void CListModel::Sort(int nCol, Qt::SortOrder eOrder) {
    if (nCol < 0 || nCol >= columnCount())
        nCol = -1;
    if (nCol == m_nSortColumn && (nCol < 0 || eOrder == m_eSortOrder))
        return;
    ShowHeldChanges();
    // Must come before the sort state changes: it notes the id behind each persistent index using
    // the old order, and ReleaseLayout finds those ids again in the new one. That is how selection
    // and current row follow their rows.
    HoldLayout();
    m_nSortColumn = nCol;
    m_eSortOrder = eOrder;
    m_pSorted.reset();
    if (nCol >= 0) {
        m_pSorted = std::make_unique<CSortedRows>(
            SSortLess{bool(m_columnSorts[size_t(nCol)].fnNumber), eOrder == Qt::DescendingOrder});
        RebuildSort();
    }
    ReleaseLayout();
}

// The batch is a flag, not a depth: after this call, changes are told to the views one by one
// again, however many batches were begun on the list.
void CListModel::EndBatch() {
    ShowHeldChanges();
    m_bBatch = false;
}

// Closes the open layout change but not the batch; the next change in the same batch opens
// another.
void CListModel::ShowHeldChanges() {
    if (m_bHeld)
        ReleaseLayout();
}

// True means the caller must announce its change with the usual begin and end calls. False means
// the change is covered by a held layout change, which is opened here if need be. A caller about
// to add, remove or move rows asks first, since the hold has to record the rows as they were.
bool CListModel::TellViews() {
    if (!m_bBatch)
        return true;
    if (!m_bHeld)
        HoldLayout();
    return false;
}

// Rows keep their ids while the layout is held: whatever renumbers them shows held changes first.
void CListModel::HoldLayout() {
    // Rows move, arrive and leave, columns stay: the header keeps its sections as they are.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    m_bHeld = true;
    // Read after the signal, because selection model and view make their persistent indexes in
    // answer to it; a list taken earlier would miss them.
    m_heldIndexes = persistentIndexList();
    m_heldIds.clear();
    m_heldIds.reserve(size_t(m_heldIndexes.size()));
    for (const QModelIndex &index : m_heldIndexes)
        m_heldIds.push_back(m_rows.IdAt(Place(index.row())));
}

void CListModel::ReleaseLayout() {
    QModelIndexList after;
    after.reserve(m_heldIndexes.size());
    for (qsizetype k = 0; k < m_heldIndexes.size(); ++k) {
        const int place = m_rows.IndexOfId(m_heldIds[size_t(k)]);
        // A row removed during the hold has an id that is no longer found; its index becomes
        // invalid, so it drops out of the selection instead of passing to another row.
        after.append(place < 0 ? QModelIndex() : index(RowOfPlace(place), m_heldIndexes[k].column()));
    }
    changePersistentIndexList(m_heldIndexes, after);
    m_heldIndexes.clear();
    m_heldIds.clear();
    // Cleared before the signal: a listener that reads the selection gets to ShowHeldChanges,
    // which would otherwise come back here.
    m_bHeld = false;
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Turns a row counted from the newest (0 is the newest) into the row where it is shown; the two
// are the same without a sort. Gives -1 out of range.
int CListModel::ShownRow(int nRow) const {
    return nRow < 0 || nRow >= rowCount() ? -1 : RowOfPlace(m_rows.Count() - 1 - nRow);
}

// The caller must have checked nRow: it is used unchecked in both the plain and the sorted case.
int CListModel::Place(int nRow) const {
    if (!m_pSorted)
        return m_rows.Count() - 1 - nRow;
    return m_rows.IndexOfId(m_pSorted->find_by_order(size_t(nRow))->id);
}

// Rebuilds the row's sort entry from its present text and counts the entries before it. This works
// only while the tree holds exactly that entry, so a text in the sort column may not change
// without its entry changing too.
int CListModel::RowOfPlace(int i) const {
    if (!m_pSorted)
        return m_rows.Count() - 1 - i;
    return int(m_pSorted->order_of_key(SortEntry(m_rows.IdAt(i), m_rows.At(i))));
}

// A column has either numbers or texts as keys, and the unused field is the same in all its
// entries, so the used one decides and then the id. A row too short for the column sorts as an
// empty text. Needs a sort column to be set.
SSortEntry CListModel::SortEntry(qint64 id, const QStringList &row) const {
    const QString text = row.value(m_nSortColumn);
    const SColumnSort &sort = m_columnSorts[size_t(m_nSortColumn)];
    if (sort.fnNumber)
        return SSortEntry{sort.fnNumber(text), QString(), id};
    return SSortEntry{0, text, id};
}

void CListModel::RebuildSort() {
    if (!m_pSorted)
        return;
    m_pSorted->clear();
    for (int place = 0; place < m_rows.Count(); ++place)
        m_pSorted->insert(SortEntry(m_rows.IdAt(place), m_rows.At(place)));
}

QString CListModel::KeyOf(const QStringList &row) const {
    const QString text = row.value(m_nKeyColumn);
    return m_bKeyTrimmed ? text.trimmed() : text;
}

void CListModel::IndexRow(qint64 id, const QStringList &row) const {
    if (m_nKeyColumn < 0 || !m_bKeysKept)
        return;
    m_byKey[KeyOf(row)].Insert(id);
}

void CListModel::UnindexRow(qint64 id, const QStringList &row) {
    if (m_nKeyColumn < 0 || !m_bKeysKept)
        return;
    const auto it = m_byKey.find(KeyOf(row));
    if (it == m_byKey.end())
        return;
    it->Remove(id);
    // Dropping emptied keys keeps the index from growing with every text that ever passed through
    // the list.
    if (it->IsEmpty())
        m_byKey.erase(it);
}

void CListModel::RebuildKeys() const {
    m_byKey.clear();
    if (m_nKeyColumn < 0 || !m_bKeysKept)
        return;
    m_byKey.reserve(m_rows.Count());
    // From oldest to newest the ids ascend, so each one is added at the end of its key's ids.
    for (int place = 0; place < m_rows.Count(); ++place)
        IndexRow(m_rows.IdAt(place), m_rows.At(place));
}

namespace {
// Draws the cell as the style draws an item of text, then its right and bottom edge: the grid of
// a report list. Cells hold plain text only, so each text is shaped once and kept: a busy list
// moves its rows down by one for every arrival, and shaping the same texts again on every frame
// was the bulk of its repaint.
class CGridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QWidget *widget = opt.widget;
        const QStyle *style = widget ? widget->style() : QApplication::style();
        const QPalette::ColorGroup group =
            opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        painter->save();
        // Text that is taller than the row or reaches past its edge must not run into the
        // neighbouring cells.
        painter->setClipRect(opt.rect);
        // A plain cell has no panel to draw; asking the style for none costs it colour conversions.
        if (opt.state & QStyle::State_Selected || opt.backgroundBrush.style() != Qt::NoBrush ||
            opt.features & QStyleOptionViewItem::Alternate)
            style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
        if (!opt.text.isEmpty()) {
            const bool bSelected = opt.state & QStyle::State_Selected;
            const QPalette::ColorGroup textGroup =
                group == QPalette::Normal && !(opt.state & QStyle::State_Active) ? QPalette::Inactive : group;
            // The cached layouts carry no colour and are drawn with this pen, so one layout serves
            // a row both selected and not.
            painter->setPen(
                opt.palette.color(textGroup, bSelected ? QPalette::HighlightedText : QPalette::Text));
            painter->setFont(opt.font);
            const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
            DrawCellText(painter, opt, opt.rect.adjusted(margin, 0, -margin, 0));
        }
        if (opt.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            // Copies just the common part of the option (state, rectangle, palette, direction);
            // the two option types differ beyond it.
            focus.QStyleOption::operator=(opt);
            focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &opt, widget);
            focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
            focus.backgroundColor = opt.palette.color(
                group, opt.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
        }
        painter->restore();
        // One-pixel rectangles: the raster engine fills them far faster than it strokes lines.
        const QRect r = opt.rect;
        const QColor grid(208, 208, 208);
        // Drawn after restore, so free of the clip. QRect::right() is left + width - 1, so the
        // line takes the cell's own last column of pixels: left 10 and width 50 put it at 59.
        painter->fillRect(QRect(r.right(), r.top(), 1, r.height()), grid);
        painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), grid);
    }

private:
    // A cell's text laid out on one line, kept for the next frame.
    struct SShaped {
        // A QTextLayout cannot be copied; sharing it lets both generations hold the same shaped
        // text.
        std::shared_ptr<QTextLayout> layout;
        qreal dWidth = 0;
    };
    // Texts kept in each of two generations. A text drawn again joins the current one; a full
    // current one becomes the previous, and what was not drawn since goes. Memory stays bounded
    // (2,048 texts in all, a list of a long stream holding as many as of a short one), and the
    // texts on screen outlive the turn instead of being shaped again all at once.
    static constexpr qsizetype kMaxShaped = 1024;

    void DrawCellText(QPainter *painter, const QStyleOptionViewItem &opt, const QRect &box) const {
        // Every character is at least a pixel wide, so a text longer than the cell is wide shows
        // no more of itself than that many characters: a message of a megabyte costs what a
        // cell's worth of it costs.
        QString text = opt.text;
        // The one extra character makes the cut text overflow, so it still gets its ellipsis: for
        // 80 pixels 81 characters are kept. If the last of those is the first half of a surrogate
        // pair, it is dropped too, so that no half character is drawn.
        if (const qsizetype nMax = std::max(box.width(), 1) + 1; text.size() > nMax)
            text.truncate(text[nMax - 1].isHighSurrogate() ? nMax - 1 : nMax);
        // The caches are keyed by text alone, so they hold for one font and direction; a change of
        // either empties both. The members are set before Shaped is called, since Shape reads
        // them.
        if (opt.font != m_font || opt.direction != m_direction) {
            m_shaped.clear();
            m_oldShaped.clear();
            m_font = opt.font;
            m_direction = opt.direction;
        }
        const SShaped *shaped = &Shaped(text);
        if (shaped->dWidth > box.width()) {
            // The elided text depends on the width, so it is kept under its own key.
            shaped = &Shaped(QFontMetrics(opt.font).elidedText(text, opt.textElideMode, box.width()));
        }
        const QSize size = shaped->layout->boundingRect().size().toSize();
        const QRect aligned =
            QStyle::alignedRect(Qt::LeftToRight, opt.displayAlignment & Qt::AlignVertical_Mask, size, box);
        shaped->layout->draw(painter, QPointF(box.x(), aligned.top()));
    }

    // The reference may be invalid after the next call, which can insert into the table or turn
    // the generations; take what is needed from it before asking for another text.
    const SShaped &Shaped(const QString &text) const {
        if (const auto it = m_shaped.find(text); it != m_shaped.end())
            return *it;
        const auto old = m_oldShaped.constFind(text);
        SShaped s = old != m_oldShaped.cend() ? *old : Shape(text);
        // By now s holds its own share of the layout, so a text found in the older generation
        // survives the swap and clear. With 1,024 texts in the current generation, the next new
        // one starts a fresh generation.
        if (m_shaped.size() >= kMaxShaped) {
            m_oldShaped.swap(m_shaped);
            m_shaped.clear();
        }
        return *m_shaped.insert(text, std::move(s));
    }

    SShaped Shape(const QString &text) const {
        SShaped s;
        s.layout = std::make_shared<QTextLayout>(text, m_font);
        QTextOption option;
        option.setWrapMode(QTextOption::ManualWrap);
        option.setTextDirection(m_direction);
        s.layout->setTextOption(option);
        // Without this, QTextLayout throws most of its shaping away at endLayout and would do the
        // work again on each draw, which is what the cache is there to avoid.
        s.layout->setCacheEnabled(true);
        s.layout->beginLayout();
        QTextLine line = s.layout->createLine();
        if (line.isValid()) {
            // Wide enough that the text is not wrapped to the cell; fitting it is left to the
            // elision in DrawCellText, which compares the natural width.
            line.setLineWidth(std::numeric_limits<int>::max() / 4);
            s.dWidth = line.naturalTextWidth();
        }
        s.layout->endLayout();
        return s;
    }

    mutable QFont m_font;
    mutable Qt::LayoutDirection m_direction = Qt::LeftToRight;
    // The current generation of shaped texts and the one before it.
    mutable QHash<QString, SShaped> m_shaped;
    mutable QHash<QString, SShaped> m_oldShaped;
};
} // namespace

CListCtrl::CListCtrl(QWidget *parent) : QTreeView(parent) {
    m_pModel = new CListModel(this);
    setModel(m_pModel);
    setVerticalScrollBar(new CScrollBar(Qt::Vertical, this));
    setHorizontalScrollBar(new CScrollBar(Qt::Horizontal, this));
    setItemDelegate(new CGridDelegate(this));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    // Lets the view measure one row instead of all of them, which counts in a long list.
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTextElideMode(Qt::ElideRight);
    setWordWrap(false);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    header()->setSectionResizeMode(QHeaderView::Interactive);
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header()->setMinimumSectionSize(0);
    // The view's own sorting would re-sort on every change; a sortable list sorts in its model.
    setSortingEnabled(false);
    connect(header(), &QHeaderView::sectionClicked, this, &CListCtrl::OnHeaderClicked);

    // Both signals are connected for good and the flag is read at the click, so the setting can
    // change at any time. The number sent is the shown row.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (m_bOneClickActivate && index.isValid())
            emit itemActivated(index.row());
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (!m_bOneClickActivate && index.isValid())
            emit itemActivated(index.row());
    });
}

// A position out of range is clipped, so 99 in a list of 3 columns appends at 3; the result says
// where the column went.
int CListCtrl::InsertColumn(int nCol, const QString &strCaption, int nWidth) {
    nCol = std::clamp(nCol, 0, GetColumnCount());
    m_pModel->InsertColumn(nCol, strCaption);
    SetColumnWidth(nCol, nWidth);
    return nCol;
}

void CListCtrl::SetColumnWidth(int nCol, int nWidth) {
    if (nCol >= 0 && nCol < GetColumnCount())
        header()->resizeSection(nCol, std::max(0, nWidth));
}

int CListCtrl::GetColumnWidth(int nCol) const {
    return header()->sectionSize(nCol);
}

int CListCtrl::GetColumnCount() const {
    return m_pModel->columnCount();
}

QString CListCtrl::GetColumnCaption(int nCol) const {
    return m_pModel->headerData(nCol, Qt::Horizontal, Qt::DisplayRole).toString();
}

int CListCtrl::InsertItem(int nRow, const QString &strText) {
    return m_pModel->InsertRow(nRow, strText);
}

int CListCtrl::InsertItem(int nRow, const QStringList &cells) {
    return m_pModel->InsertRow(nRow, cells);
}

void CListCtrl::ResetItems(QVector<QStringList> rows) {
    m_pModel->ResetRows(std::move(rows));
}

bool CListCtrl::SetItemText(int nRow, int nCol, const QString &strText) {
    return m_pModel->SetText(nRow, nCol, strText);
}

bool CListCtrl::SetItemTexts(int nRow, const QStringList &cells) {
    return m_pModel->SetTexts(nRow, cells);
}

QString CListCtrl::GetItemText(int nRow, int nCol) const {
    return m_pModel->Text(nRow, nCol);
}

int CListCtrl::FindItem(int nCol, const std::function<bool(const QString &)> &match) const {
    return m_pModel->FindRow(nCol, match);
}

void CListCtrl::SetMaxRows(int nRows) {
    m_pModel->SetMaxRows(nRows);
}

void CListCtrl::SetKeyColumn(int nCol, bool bTrimmed) {
    m_pModel->SetKeyColumn(nCol, bTrimmed);
}

int CListCtrl::FindItemByKey(const QString &strKey) const {
    return m_pModel->FindKey(strKey);
}

int CListCtrl::GetItemCount() const {
    return m_pModel->rowCount();
}

bool CListCtrl::DeleteItem(int nRow) {
    return m_pModel->RemoveRow(nRow);
}

void CListCtrl::DeleteAllItems() {
    m_pModel->Clear();
}

// Switching it off also drops a sort in force, because the header could no longer be clicked to
// remove it.
void CListCtrl::SetSortable(bool bSortable) {
    m_bSortable = bSortable;
    header()->setSectionsClickable(bSortable);
    if (!bSortable)
        SortItems(-1, Qt::AscendingOrder);
}

void CListCtrl::SetColumnSortKey(int nCol, std::function<qint64(const QString &)> fnNumber,
                                 Qt::SortOrder eFirst) {
    m_pModel->SetSortKey(nCol, std::move(fnNumber), eFirst);
}

void CListCtrl::SortItems(int nCol, Qt::SortOrder eOrder) {
    m_pModel->Sort(nCol, eOrder);
    // Read back rather than taken from nCol: the model turns a column out of range into no sort,
    // and the header's arrow must agree with the model.
    const int nSorted = m_pModel->SortColumn();
    header()->setSortIndicatorShown(nSorted >= 0);
    if (nSorted >= 0)
        header()->setSortIndicator(nSorted, eOrder);
}

int CListCtrl::GetSortColumn() const {
    return m_pModel->SortColumn();
}

Qt::SortOrder CListCtrl::GetSortOrder() const {
    return m_pModel->SortOrder();
}

int CListCtrl::GetShownRow(int nRow) const {
    return m_pModel->ShownRow(nRow);
}

// Clicks on one header go round in three steps: the column's first order, the reverse, then no
// sort. For a column that starts descending that is descending, ascending, newest first. A click
// on another column starts there with its first order.
void CListCtrl::OnHeaderClicked(int nCol) {
    if (!m_bSortable)
        return;
    const Qt::SortOrder eFirst = m_pModel->FirstOrder(nCol);
    const Qt::SortOrder eSecond = eFirst == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    if (m_pModel->SortColumn() != nCol)
        SortItems(nCol, eFirst);
    else if (m_pModel->SortOrder() == eFirst)
        SortItems(nCol, eSecond);
    else
        SortItems(-1, eFirst);
}

void CListCtrl::SetSingleSelection(bool bSingle) {
    setSelectionMode(bSingle ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
}

// A batch may still be open when an event arrives. Closing the held layout change first means that
// painting, mouse and key handling work with indexes that match the rows.
bool CListCtrl::event(QEvent *e) {
    // The model is made after the view, which already receives events.
    if (m_pModel)
        m_pModel->ShowHeldChanges();
    return QTreeView::event(e);
}

// Events of the viewport, painting and the mouse among them, come through here and not through
// event(), so the same step is needed in both.
bool CListCtrl::viewportEvent(QEvent *e) {
    if (m_pModel)
        m_pModel->ShowHeldChanges();
    return QTreeView::viewportEvent(e);
}

int CListCtrl::GetFirstSelectedItem() const {
    const QList<int> rows = GetSelectedItems();
    return rows.isEmpty() ? -1 : rows.first();
}

QList<int> CListCtrl::GetSelectedItems() const {
    // The selection follows its rows only once held changes are shown.
    m_pModel->ShowHeldChanges();
    QList<int> rows;
    for (const QModelIndex &index : selectionModel()->selectedRows())
        rows.append(index.row());
    // The selection model promises no order; sorting makes the first entry the topmost selected
    // row, which GetFirstSelectedItem relies on.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void CListCtrl::SelectItem(int nRow, bool bSelect) {
    if (nRow < 0 || nRow >= GetItemCount())
        return;
    m_pModel->ShowHeldChanges();
    const auto flags =
        (bSelect ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | QItemSelectionModel::Rows;
    // The selection mode governs what the user does, not calls on the selection model, so in
    // single mode the previous row has to be cleared here.
    if (bSelect && selectionMode() == QAbstractItemView::SingleSelection)
        selectionModel()->select(m_pModel->index(nRow, 0),
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        selectionModel()->select(m_pModel->index(nRow, 0), flags);
}

// Null entries are skipped here and at the end. The lists are kept as plain pointers, so they must
// outlive the batch.
CListBatch::CListBatch(std::initializer_list<CListCtrl *> lists) : m_lists(lists) {
    for (CListCtrl *list : m_lists) {
        if (list)
            list->m_pModel->BeginBatch();
    }
}

// Runs on every way out of the scope, so an early return cannot leave a list holding its changes.
CListBatch::~CListBatch() {
    for (CListCtrl *list : m_lists) {
        if (list)
            list->m_pModel->EndBatch();
    }
}
