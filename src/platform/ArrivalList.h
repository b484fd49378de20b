#pragma once
// Entries in order of arrival, where the lists of a busy server take their rows: appending,
// removing any entry and finding an entry by its place or by its id all cost O(log n), so a
// player leaving or a game ending costs the same with 5,000 rows as with 50.
//
// Removed entries leave a gap that a tree of counts (a Fenwick tree) skips; the gaps are closed
// all at once when they outnumber the entries, which keeps every operation's cost amortised.
// Each entry has an id, ascending in arrival order, that stays its own until it is removed.
#include <QtGlobal>

#include <algorithm>
#include <utility>
#include <vector>

template <class T> class CArrivalList {
public:
    int Count() const { return m_nLive; }
    bool IsEmpty() const { return m_nLive == 0; }

    // Appends at the end (the newest place); returns the entry's id.
    qint64 Append(T value) {
        const qint64 id = m_nNextId++;
        m_slots.push_back(SSlot{id, true, std::move(value)});
        // The new node of the tree counts itself and the nodes it spans below it.
        const int n = int(m_slots.size());
        int sum = 1;
        for (int j = n - 1; j > n - (n & -n); j -= j & -j)
            sum += m_tree[size_t(j - 1)];
        m_tree.push_back(sum);
        ++m_nLive;
        return id;
    }

    // Inserts so that the entry gets place i (0 the oldest, Count() appends). Anything but an
    // append renumbers every id, at O(n): the lists only append.
    qint64 InsertAt(int i, T value) {
        if (i >= m_nLive)
            return Append(std::move(value));
        std::vector<T> values;
        values.reserve(size_t(m_nLive) + 1);
        for (SSlot &s : m_slots) {
            if (!s.bLive)
                continue;
            if (int(values.size()) == i)
                values.push_back(std::move(value));
            values.push_back(std::move(s.value));
        }
        Clear();
        for (T &v : values)
            Append(std::move(v));
        return IdAt(i);
    }

    // Place i, 0 the oldest; i must be in 0 to Count() - 1.
    const T &At(int i) const { return m_slots[size_t(SlotOf(i))].value; }
    T &At(int i) { return m_slots[size_t(SlotOf(i))].value; }
    qint64 IdAt(int i) const { return m_slots[size_t(SlotOf(i))].id; }

    // The place of the entry with the id; -1 when it is gone.
    int IndexOfId(qint64 id) const {
        const int slot = SlotOfId(id);
        return slot < 0 ? -1 : Prefix(slot);
    }
    const T *FindId(qint64 id) const {
        const int slot = SlotOfId(id);
        return slot < 0 ? nullptr : &m_slots[size_t(slot)].value;
    }
    T *FindId(qint64 id) {
        const int slot = SlotOfId(id);
        return slot < 0 ? nullptr : &m_slots[size_t(slot)].value;
    }

    // Removes place i (0 to Count() - 1) and gives its value back.
    T RemoveAt(int i) { return RemoveSlot(SlotOf(i)); }
    bool RemoveId(qint64 id) {
        const int slot = SlotOfId(id);
        if (slot < 0)
            return false;
        RemoveSlot(slot);
        return true;
    }

    void Clear() {
        m_slots.clear();
        m_tree.clear();
        m_nLive = 0;
    }

    // Calls f(value) for every entry, oldest first.
    template <class F> void ForEach(F f) const {
        for (const SSlot &s : m_slots) {
            if (s.bLive)
                f(s.value);
        }
    }

private:
    struct SSlot {
        qint64 id;
        bool bLive;
        T value;
    };

    // Entries alive in slots 0 to slot - 1.
    int Prefix(int slot) const {
        int sum = 0;
        for (int j = slot; j > 0; j -= j & -j)
            sum += m_tree[size_t(j - 1)];
        return sum;
    }
    // The slot of place i: a descent of the tree.
    int SlotOf(int i) const {
        Q_ASSERT(i >= 0 && i < m_nLive);
        int pos = 0;
        int rest = i + 1;
        int step = 1;
        while (step * 2 <= int(m_tree.size()))
            step *= 2;
        for (; step > 0; step /= 2) {
            const int next = pos + step;
            if (next <= int(m_tree.size()) && m_tree[size_t(next - 1)] < rest) {
                pos = next;
                rest -= m_tree[size_t(next - 1)];
            }
        }
        return pos;
    }
    int SlotOfId(qint64 id) const {
        const auto it = std::lower_bound(m_slots.cbegin(), m_slots.cend(), id,
                                         [](const SSlot &s, qint64 k) { return s.id < k; });
        return it == m_slots.cend() || it->id != id || !it->bLive ? -1 : int(it - m_slots.cbegin());
    }
    T RemoveSlot(int slot) {
        SSlot &s = m_slots[size_t(slot)];
        s.bLive = false;
        T value = std::move(s.value);
        s.value = T();
        for (int j = slot + 1; j <= int(m_tree.size()); j += j & -j)
            --m_tree[size_t(j - 1)];
        --m_nLive;
        if (m_slots.size() > 64 && size_t(m_nLive) * 2 < m_slots.size())
            Compact();
        return value;
    }
    // Closes the gaps in place; ids stay as they were. The vector keeps its memory, so a list that
    // churns at its size reuses it instead of taking fresh pages from the system each time.
    void Compact() {
        size_t nKept = 0;
        for (size_t i = 0; i < m_slots.size(); ++i) {
            if (m_slots[i].bLive) {
                if (i != nKept)
                    m_slots[nKept] = std::move(m_slots[i]);
                ++nKept;
            }
        }
        m_slots.erase(m_slots.begin() + qsizetype(nKept), m_slots.end());
        // Every node counts the whole span it stands for.
        m_tree.assign(m_slots.size(), 0);
        for (int j = 1; j <= int(m_tree.size()); ++j) {
            m_tree[size_t(j - 1)] += 1;
            const int up = j + (j & -j);
            if (up <= int(m_tree.size()))
                m_tree[size_t(up - 1)] += m_tree[size_t(j - 1)];
        }
    }

    std::vector<SSlot> m_slots; // ascending ids
    std::vector<int> m_tree;    // the Fenwick tree over the slots' live flags
    int m_nLive = 0;
    qint64 m_nNextId = 0;
};
