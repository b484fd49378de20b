#pragma once
// The ids of the entries that share one key, ascending: the index of a list by name or by key.
// Nearly every key has a single entry, so the first id is kept inline and only a key with more
// than one pays for a vector; indexing a new name allocates nothing beyond its hash node.
#include <QtGlobal>

#include <algorithm>
#include <vector>

class CKeyIds {
public:
    bool IsEmpty() const { return m_nFirst < 0; }
    // The lowest (oldest) and highest (newest) id; the set must not be empty.
    qint64 Front() const { return m_nFirst; }
    qint64 Back() const { return m_rest.empty() ? m_nFirst : m_rest.back(); }

    // Puts the id at its place, after any equal one: at the end for a new entry, which has the
    // highest id, or among the others for an entry whose key has changed. Ids are never negative.
    void Insert(qint64 id) {
        if (IsEmpty()) {
            m_nFirst = id;
        } else if (id < m_nFirst) {
            m_rest.insert(m_rest.begin(), m_nFirst);
            m_nFirst = id;
        } else {
            m_rest.insert(std::upper_bound(m_rest.begin(), m_rest.end(), id), id);
        }
    }

    // Removes the id; an id that is not there changes nothing.
    void Remove(qint64 id) {
        if (IsEmpty())
            return;
        if (id == m_nFirst) {
            if (m_rest.empty()) {
                m_nFirst = -1;
            } else {
                m_nFirst = m_rest.front();
                m_rest.erase(m_rest.begin());
            }
            return;
        }
        const auto at = std::lower_bound(m_rest.begin(), m_rest.end(), id);
        if (at != m_rest.end() && *at == id)
            m_rest.erase(at);
    }

private:
    qint64 m_nFirst = -1;       // -1 when empty
    std::vector<qint64> m_rest; // the ids after the first, ascending
};
