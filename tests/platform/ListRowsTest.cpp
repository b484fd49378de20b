// The row storage of the lists against plain reference sequences: random appends, removals,
// inserts and key changes, checked after every step.
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <deque>

#include "platform/ArrivalList.h"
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

} // namespace
