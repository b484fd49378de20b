#pragma once
// The shown order of a sorted list: one entry per row, holding the row's sort key and its id. A
// balanced tree that counts its nodes finds the entry at a shown place and the place of an entry
// in O(log n), so a row arriving, leaving or changing while the list is sorted takes its place
// without a re-sort of the others.
#include <QString>

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

struct SSortEntry {
    qint64 nNumber = 0; // the key of a column that sorts by number
    QString strText;    // the key of a column that sorts by text
    qint64 id = 0;      // the row's id in the arrival list
};

struct SSortLess {
    bool bNumber = false;
    bool bDescending = false;

    bool operator()(const SSortEntry &a, const SSortEntry &b) const {
        const int c = bNumber ? (a.nNumber > b.nNumber) - (a.nNumber < b.nNumber)
                              : a.strText.compare(b.strText, Qt::CaseInsensitive);
        if (c != 0)
            return bDescending ? c > 0 : c < 0;
        // Equal keys stay as insertion order shows them: the newest on top.
        return a.id > b.id;
    }
};

class CSortedRows
    : public __gnu_pbds::tree<SSortEntry, __gnu_pbds::null_type, SSortLess, __gnu_pbds::rb_tree_tag,
                              __gnu_pbds::tree_order_statistics_node_update> {
public:
    explicit CSortedRows(const SSortLess &less) : tree(less) {}
};
