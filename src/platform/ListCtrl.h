#pragma once
#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <QTreeView>
#include <QVarLengthArray>

#include <QVector>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/ArrivalList.h"
#include "platform/KeyIds.h"

class CSortedRows;
struct SSortEntry;

// Rows of a report list, kept newest-last so that inserting at row 0, what every list of the
// client does, is an append; removing any row and reaching a row by its number cost O(log n).
// A key column, when set, finds the newest row with a given key without scanning the rows.
//
// The rows are shown in insertion order, or sorted by a column. Sorting keeps the rows where
// they are and adds a shown order beside them, in which a row arriving, leaving or changing
// takes its place in O(log n); insertion order costs nothing for it. Row numbers are always
// shown rows.
class CListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit CListModel(QObject *parent = nullptr);
    ~CListModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void InsertColumn(int nCol, const QString &strCaption);
    int InsertRow(int nRow, const QString &strText);
    int InsertRow(int nRow, const QStringList &cells);
    // Replaces every row at once; rows are given oldest first, so the last one becomes row 0.
    void ResetRows(QVector<QStringList> rows);
    bool SetText(int nRow, int nCol, const QString &strText);
    // Replaces the row's texts in one step, so that a sorted row moves once.
    bool SetTexts(int nRow, const QStringList &cells);
    QString Text(int nRow, int nCol) const;
    // The first row in insertion order (the first from the top when unsorted) whose text in the
    // column satisfies match; -1 when none.
    int FindRow(int nCol, const std::function<bool(const QString &)> &match) const;
    bool RemoveRow(int nRow);
    void Clear();

    // Keeps at most nRows rows, the oldest going first; 0 keeps every row.
    void SetMaxRows(int nRows) { m_nMaxRows = nRows; }
    // Rows are found by the text of this column, blanks at its ends left out when bTrimmed; -1
    // (the default) keeps no key.
    void SetKeyColumn(int nCol, bool bTrimmed);
    // The first row in insertion order whose key is strKey; -1 when none.
    int FindKey(const QString &strKey) const;

    // A column sorts by the number fnNumber reads from its text, or by its text without case when
    // fnNumber is empty; eFirst is the order it takes first.
    void SetSortKey(int nCol, std::function<qint64(const QString &)> fnNumber, Qt::SortOrder eFirst);
    Qt::SortOrder FirstOrder(int nCol) const;
    // Shows the rows sorted by the column, equal keys in insertion order; -1 shows insertion order.
    void Sort(int nCol, Qt::SortOrder eOrder);
    int SortColumn() const { return m_nSortColumn; }
    Qt::SortOrder SortOrder() const { return m_eSortOrder; }
    // The shown row of the row that stands at nRow in insertion order (row 0 the newest).
    int ShownRow(int nRow) const;

    // Rows that arrive, leave or change between BeginBatch and EndBatch reach the views as one
    // change of layout instead of a signal each: a chunk of server lines adds and removes
    // hundreds of rows, and the views' work per signal was a large part of receiving it. The
    // selection and the current row stay with their rows; a row that left takes its own with it.
    void BeginBatch() { m_bBatch = true; }
    void EndBatch();
    // Tells the views of the changes held so far; the batch goes on.
    void ShowHeldChanges();

private:
    struct SColumnSort {
        std::function<qint64(const QString &)> fnNumber;
        Qt::SortOrder eFirst = Qt::AscendingOrder;
    };

    // Place in m_rows (0 the oldest) of the shown row nRow.
    int Place(int nRow) const;
    // The shown row of place i in m_rows.
    int RowOfPlace(int i) const;
    SSortEntry SortEntry(qint64 id, const QStringList &row) const;
    void RebuildSort();
    QString KeyOf(const QStringList &row) const;
    void IndexRow(qint64 id, const QStringList &row) const;
    void UnindexRow(qint64 id, const QStringList &row);
    void RebuildKeys() const;
    // Whether a change is to be signalled now; in a batch its first change holds the layout.
    bool TellViews();
    void HoldLayout();
    void ReleaseLayout();

    QStringList m_captions;
    CArrivalList<QStringList> m_rows;
    int m_nKeyColumn = -1;
    int m_nMaxRows = 0;
    bool m_bKeyTrimmed = false;
    // Ids of the rows with each key, oldest first. Kept only once a key is first looked for: a
    // list that is never searched by key (the who list without a search) pays nothing for it.
    mutable QHash<QString, CKeyIds> m_byKey;
    mutable bool m_bKeysKept = false;
    std::vector<SColumnSort> m_columnSorts; // one per column
    int m_nSortColumn = -1;
    Qt::SortOrder m_eSortOrder = Qt::AscendingOrder;
    // The shown order while sorted; none in insertion order.
    std::unique_ptr<CSortedRows> m_pSorted;
    bool m_bBatch = false;
    bool m_bHeld = false; // the views were told a change of layout begins
    // The persistent indexes when the layout was held, and the ids of their rows.
    QModelIndexList m_heldIndexes;
    std::vector<qint64> m_heldIds;
};

// A report-style list: columns with pixel widths, full-row selection, grid lines, plain text.
class CListCtrl : public QTreeView {
    Q_OBJECT

public:
    explicit CListCtrl(QWidget *parent = nullptr);

    // Columns are left-aligned; nCol may only append or insert among the existing ones.
    int InsertColumn(int nCol, const QString &strCaption, int nWidth);
    void SetColumnWidth(int nCol, int nWidth);
    int GetColumnWidth(int nCol) const;
    int GetColumnCount() const;
    QString GetColumnCaption(int nCol) const;

    // Inserts a row with the first column's text; returns its row, -1 when nRow is out of range.
    // nRow counts in insertion order; a sorted list shows the row in its place.
    int InsertItem(int nRow, const QString &strText);
    // Inserts a row with all its columns in one step.
    int InsertItem(int nRow, const QStringList &cells);
    // The first row in insertion order (from the top when unsorted) whose text in the column
    // satisfies match; -1 when none.
    int FindItem(int nCol, const std::function<bool(const QString &)> &match) const;
    // At most nRows rows: inserting one more drops the bottom (oldest) row; 0 keeps every row.
    void SetMaxRows(int nRows);
    // A key column finds rows by its text at once (see FindItemByKey).
    void SetKeyColumn(int nCol, bool bTrimmed);
    // The first row in insertion order whose key column holds strKey; -1 when none.
    int FindItemByKey(const QString &strKey) const;
    // Replaces the whole list in one model reset: rows are given in the order they would have been
    // inserted at row 0 one after the other, so the last of them is row 0.
    void ResetItems(QVector<QStringList> rows);
    bool SetItemText(int nRow, int nCol, const QString &strText);
    // Replaces the row's texts in one step.
    bool SetItemTexts(int nRow, const QStringList &cells);
    // Empty when the row or column does not exist.
    QString GetItemText(int nRow, int nCol) const;
    int GetItemCount() const;
    bool DeleteItem(int nRow);
    void DeleteAllItems();

    // A click on a column's header sorts the rows by it, a second click reverses the order, a
    // third returns to insertion order, which is where a list starts.
    void SetSortable(bool bSortable);
    // A column sorts by its text without case unless it is given a number to sort by (see
    // CListModel::SetSortKey).
    void SetColumnSortKey(int nCol, std::function<qint64(const QString &)> fnNumber,
                          Qt::SortOrder eFirst = Qt::AscendingOrder);
    // nCol -1 returns to insertion order.
    void SortItems(int nCol, Qt::SortOrder eOrder);
    int GetSortColumn() const;
    Qt::SortOrder GetSortOrder() const;
    // The shown row of the row that stands at nRow in insertion order.
    int GetShownRow(int nRow) const;

    // Single selection (one row at most) or the extended selection of Ctrl and Shift clicks.
    void SetSingleSelection(bool bSingle);
    // Activation by one click instead of a double click.
    void SetOneClickActivate(bool bOneClick) { m_bOneClickActivate = bOneClick; }
    // Selected rows, top first; -1 when none is selected.
    int GetFirstSelectedItem() const;
    QList<int> GetSelectedItems() const;
    void SelectItem(int nRow, bool bSelect = true);

signals:
    // A row was activated: clicked (one-click lists) or double-clicked (the others).
    void itemActivated(int nRow);

protected:
    // Changes held by a batch are shown before the view handles anything (a nested event loop
    // may paint or take a click while a batch is open).
    bool event(QEvent *e) override;
    bool viewportEvent(QEvent *e) override;

private:
    friend class CListBatch;
    void OnHeaderClicked(int nCol);

    CListModel *m_pModel = nullptr;
    bool m_bOneClickActivate = false;
    bool m_bSortable = false;
};

// Holds the row changes of the lists while it lives (see CListModel::BeginBatch); a list may be
// null.
class CListBatch {
public:
    explicit CListBatch(std::initializer_list<CListCtrl *> lists);
    ~CListBatch();
    CListBatch(const CListBatch &) = delete;
    CListBatch &operator=(const CListBatch &) = delete;

private:
    QVarLengthArray<CListCtrl *, 4> m_lists; // made for every chunk: no allocation
};
