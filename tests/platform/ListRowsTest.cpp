// The row storage of the lists against plain reference sequences: random appends, removals,
// inserts and key changes, in and out of batches, checked after every step.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QRandomGenerator>

#include <algorithm>
#include <deque>
#include <optional>

#include "platform/ArrivalList.h"
#include "platform/KeyIds.h"
#include "platform/ListCtrl.h"

namespace {

TEST(ListRowsTest, ArrivalListMatchesAPlainSequence) {
    QRandomGenerator rng(7);
    CArrivalList<int> list;
    std::deque<std::pair<qint64, int>> ref; // id and value, oldest first
    for (int step = 0; step < 20000; ++step) {
        SCOPED_TRACE(step);
        const quint32 op = rng.bounded(10u);
        if (op < 5 || ref.empty()) {
            const int v = int(rng.bounded(1000u));
            ref.emplace_back(list.Append(v), v);
        } else if (op < 8) {
            const int i = int(rng.bounded(quint32(ref.size())));
            EXPECT_EQ(list.RemoveAt(i), ref[size_t(i)].second);
            ref.erase(ref.begin() + i);
        } else if (op < 9) {
            const int i = int(rng.bounded(quint32(ref.size())));
            EXPECT_TRUE(list.RemoveId(ref[size_t(i)].first));
            EXPECT_FALSE(list.RemoveId(ref[size_t(i)].first));
            ref.erase(ref.begin() + i);
        } else if (rng.bounded(50u) == 0) {
            // A place other than the end renumbers the ids.
            const int i = int(rng.bounded(quint32(ref.size())));
            ref.insert(ref.begin() + i, {list.InsertAt(i, -1), -1});
            for (size_t k = 0; k < ref.size(); ++k)
                ref[k].first = list.IdAt(int(k));
        }
        ASSERT_EQ(list.Count(), int(ref.size()));
        if (step % 97 == 0 || ref.size() < 70) {
            for (size_t k = 0; k < ref.size(); ++k) {
                ASSERT_EQ(list.At(int(k)), ref[k].second);
                ASSERT_EQ(list.IdAt(int(k)), ref[k].first);
                ASSERT_EQ(list.IndexOfId(ref[k].first), int(k));
            }
        }
    }
}

// The ids of one key against a sorted vector: several ids, a changed key's id going below, among
// or after the others, and removals of the front, the back, a middle id and an id not there.
TEST(ListRowsTest, KeyIdsStayInOrder) {
    struct SStep {
        char op; // '+' inserts, '-' removes
        qint64 id;
    };
    const std::vector<std::vector<SStep>> scripts = {
        {{'+', 4}, {'-', 4}, {'-', 4}, {'+', 0}},
        {{'+', 1}, {'+', 2}, {'+', 5}, {'-', 1}, {'-', 5}, {'+', 3}, {'-', 2}, {'-', 3}},
        {{'+', 2}, {'+', 6}, {'+', 9}, {'+', 4}, {'+', 1}, {'-', 4}, {'-', 1}, {'-', 6}, {'+', 0}},
        {{'+', 7}, {'+', 3}, {'-', 5}, {'-', 7}, {'+', 8}, {'-', 3}, {'-', 8}},
    };
    for (size_t k = 0; k < scripts.size(); ++k) {
        CKeyIds ids;
        std::vector<qint64> ref;
        for (size_t i = 0; i < scripts[k].size(); ++i) {
            SCOPED_TRACE(testing::Message() << "script " << k << " step " << i);
            const SStep step = scripts[k][i];
            if (step.op == '+') {
                ids.Insert(step.id);
                ref.insert(std::upper_bound(ref.begin(), ref.end(), step.id), step.id);
            } else {
                ids.Remove(step.id);
                if (const auto at = std::find(ref.begin(), ref.end(), step.id); at != ref.end())
                    ref.erase(at);
            }
            ASSERT_EQ(ids.IsEmpty(), ref.empty());
            if (!ref.empty()) {
                ASSERT_EQ(ids.Back(), ref.back());
            }
            // Taking the front until none is left gives every id in order.
            std::vector<qint64> got;
            for (CKeyIds rest = ids; !rest.IsEmpty(); rest.Remove(rest.Front()))
                got.push_back(rest.Front());
            ASSERT_EQ(got, ref);
        }
    }
}

// Rows found by key are the ones a scan from the top finds, through inserts, removals, changed
// keys, a reset and keys with blanks at their ends.
TEST(ListRowsTest, KeyLookupFindsWhatAScanFinds) {
    QRandomGenerator rng(11);
    CListCtrl list;
    list.InsertColumn(0, QStringLiteral("対局"), 34);
    list.InsertColumn(1, QStringLiteral("白番"), 100);
    list.SetKeyColumn(0, true);
    auto key = [&] { return QString::number(rng.bounded(40u)); };
    auto scan = [&](const QString &k) {
        return list.FindItem(0, [&](const QString &text) { return text.trimmed() == k; });
    };
    for (int step = 0; step < 4000; ++step) {
        SCOPED_TRACE(step);
        const quint32 op = rng.bounded(20u);
        const int n = list.GetItemCount();
        if (op < 9 || n == 0)
            list.InsertItem(0, QStringList{QStringLiteral(" ") + key(), QString::number(step)});
        else if (op < 16)
            list.DeleteItem(int(rng.bounded(quint32(n))));
        else if (op < 18)
            list.SetItemText(int(rng.bounded(quint32(n))), 0, key() + QStringLiteral("  "));
        else if (op < 19)
            list.InsertItem(int(rng.bounded(quint32(n + 1))), QStringList{key()});
        else if (rng.bounded(10u) == 0)
            list.ResetItems({{key()}, {key(), QStringLiteral("x")}, {QStringLiteral("3")}});
        for (int k = 0; k < 40; ++k) {
            const QString strKey = QString::number(k);
            ASSERT_EQ(list.FindItemByKey(strKey), scan(strKey)) << strKey.toStdString();
        }
    }
    list.DeleteAllItems();
    EXPECT_EQ(list.FindItemByKey(QStringLiteral("3")), -1);
}

// A sorted list shows what a stable sort of the rows in insertion order shows, through rows
// arriving, leaving and changing, changes of the order and resets; the selection stays on its
// row, and the model's signals describe every change (the tester aborts on one that does not).
TEST(ListRowsTest, SortedRowsMatchAStableSortOfInsertionOrder) {
    QRandomGenerator rng(5);
    CListCtrl list;
    list.InsertColumn(0, QStringLiteral("数"), 40);
    list.InsertColumn(1, QStringLiteral("語"), 40);
    list.InsertColumn(2, QStringLiteral("札"), 40);
    list.SetColumnSortKey(0, [](const QString &t) { return t.toLongLong(); });
    list.SetKeyColumn(2, false);
    list.SetMaxRows(60);
    list.SetSingleSelection(true);
    QAbstractItemModelTester tester(list.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);

    std::vector<QStringList> ref; // insertion order, the newest first
    int nTag = 0;
    auto newRow = [&] {
        static const char *const words[] = {"ab", "AB", "Ab", "c", "b", "B", ""};
        return QStringList{QString::number(rng.bounded(8u)), QString::fromLatin1(words[rng.bounded(7u)]),
                           QStringLiteral("t%1").arg(nTag++)};
    };
    auto refOf = [&](const QString &tag) {
        return std::find_if(ref.begin(), ref.end(), [&](const QStringList &r) { return r[2] == tag; });
    };
    auto expected = [&] {
        std::vector<QStringList> rows = ref;
        const int col = list.GetSortColumn();
        if (col < 0)
            return rows;
        auto cmp = [col](const QStringList &a, const QStringList &b) {
            return col == 0
                       ? (a[0].toLongLong() > b[0].toLongLong()) - (a[0].toLongLong() < b[0].toLongLong())
                       : a[col].compare(b[col], Qt::CaseInsensitive);
        };
        const bool bDown = list.GetSortOrder() == Qt::DescendingOrder;
        std::stable_sort(rows.begin(), rows.end(), [&](const QStringList &a, const QStringList &b) {
            return bDown ? cmp(a, b) > 0 : cmp(a, b) < 0;
        });
        return rows;
    };
    QString strSelected;
    // Spans of steps run in a batch, whose changes reach the view (and the tester) as one change of
    // layout; reading the selection shows them early.
    std::optional<CListBatch> batch;
    for (int step = 0; step < 3000; ++step) {
        SCOPED_TRACE(step);
        if (rng.bounded(8u) == 0) {
            if (batch)
                batch.reset();
            else
                batch.emplace(std::initializer_list<CListCtrl *>{&list});
        }
        const quint32 op = rng.bounded(40u);
        const int n = list.GetItemCount();
        const int r = n > 0 ? int(rng.bounded(quint32(n))) : 0;
        const QString tag = list.GetItemText(r, 2);
        if (op < 16 || n == 0) {
            const QStringList row = newRow();
            const int shown = list.InsertItem(0, row);
            ref.insert(ref.begin(), row);
            if (ref.size() > 60)
                ref.pop_back();
            ASSERT_EQ(list.GetItemText(shown, 2), row[2]);
        } else if (op < 24) {
            ASSERT_TRUE(list.DeleteItem(r));
            ref.erase(refOf(tag));
        } else if (op < 27) {
            // A row addressed by its place in insertion order, as the who list mirrors its table.
            const int k = int(rng.bounded(quint32(n)));
            const QString strTag = ref[size_t(k)][2];
            ASSERT_EQ(list.GetItemText(list.GetShownRow(k), 2), strTag);
            ASSERT_TRUE(list.DeleteItem(list.GetShownRow(k)));
            ref.erase(ref.begin() + k);
        } else if (op < 32) {
            const int col = int(rng.bounded(2u));
            const QString text = newRow()[col];
            ASSERT_TRUE(list.SetItemText(r, col, text));
            (*refOf(tag))[col] = text;
        } else if (op < 34) {
            QStringList row = newRow();
            row[2] = tag;
            ASSERT_TRUE(list.SetItemTexts(r, row));
            *refOf(tag) = row;
        } else if (op < 38) {
            const int col = int(rng.bounded(4u)) - 1;
            list.SortItems(col, rng.bounded(2u) ? Qt::AscendingOrder : Qt::DescendingOrder);
        } else if (op < 39) {
            const int k = int(rng.bounded(quint32(n + 1)));
            const QStringList row = newRow();
            list.InsertItem(k, row);
            ref.insert(ref.begin() + k, row);
            if (ref.size() > 60)
                ref.pop_back();
            strSelected.clear(); // a reset when sorted
        } else if (rng.bounded(5u) == 0) {
            const std::vector<QStringList> rows{newRow(), newRow(), newRow()};
            list.ResetItems(QVector<QStringList>(rows.begin(), rows.end()));
            ref.assign(rows.rbegin(), rows.rend());
            strSelected.clear();
        }
        if (refOf(strSelected) == ref.end())
            strSelected.clear();
        if (!strSelected.isEmpty()) {
            ASSERT_GE(list.GetFirstSelectedItem(), 0);
            ASSERT_EQ(list.GetItemText(list.GetFirstSelectedItem(), 2), strSelected);
        } else if (list.GetItemCount() > 0 && step % 7 == 0) {
            const int sel = int(rng.bounded(quint32(list.GetItemCount())));
            list.SelectItem(sel);
            strSelected = list.GetItemText(sel, 2);
        }

        const std::vector<QStringList> want = expected();
        ASSERT_EQ(list.GetItemCount(), int(want.size()));
        for (int i = 0; i < int(want.size()); ++i) {
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(list.GetItemText(i, c), want[size_t(i)][c]) << i << " " << c;
        }
        if (!want.empty()) {
            const int i = int(rng.bounded(quint32(want.size())));
            ASSERT_EQ(list.FindItemByKey(want[size_t(i)][2]), i);
            ASSERT_EQ(list.FindItem(2, [&](const QString &t) { return t == want[size_t(i)][2]; }), i);
        }
    }
}

} // namespace
