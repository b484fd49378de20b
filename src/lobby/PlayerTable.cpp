/*
 * Keeps the players in order of arrival together with an index from name to entry ids, so that a
 * name leads to its entry without a search through the list. Whatever enters or leaves m_players
 * has to enter or leave m_byName as well, and m_nCount is refreshed after each change because
 * Checked tests indexes against it.
 */
#include "lobby/PlayerTable.h"

#include <stdexcept>
#include <string>

void CPlayerTable::Add(const QString &strName, const QString &strRank, int nStatus, const QString &strGame) {
    m_byName[strName].Insert(m_players.Append(SPlayer{strName, strRank, nStatus, strGame}));
    if (m_players.Count() > kMaxPlayers) {
        // The id is read before the entry goes: several entries may share a name, and only the id
        // tells which of them to take out of the index.
        const qint64 id = m_players.IdAt(0);
        const auto it = m_byName.find(m_players.RemoveAt(0).strName);
        if (it != m_byName.end()) {
            it->Remove(id);
            if (it->IsEmpty())
                m_byName.erase(it);
        }
    }
    m_nCount = m_players.Count();
}

int CPlayerTable::RemoveByName(const QString &strName) {
    const auto it = m_byName.find(strName);
    if (it == m_byName.end())
        return -1;
    const qint64 id = it->Front();
    it->Remove(id);
    // A name without ids leaves the index, so a name that is found has an id for Front to return.
    if (it->IsEmpty())
        m_byName.erase(it);
    // The position has to be read before RemoveId. The who list counts from the newest: with 5
    // players and i = 1, the new count 4 minus 1 gives row 3.
    const int i = m_players.IndexOfId(id);
    m_players.RemoveId(id);
    m_nCount = m_players.Count();
    return i;
}

void CPlayerTable::Clear() {
    m_players.Clear();
    // Clearing comes before a new listing, which is about as long as the last one: the index
    // keeps room for it instead of growing again step by step.
    const qsizetype nNames = m_byName.size();
    m_byName.clear();
    m_byName.reserve(nNames);
    m_nCount = 0;
}

const CPlayerTable::SPlayer &CPlayerTable::Checked(int i) const {
    if (i < 0 || i >= m_nCount)
        throw std::out_of_range("player index " + std::to_string(i) + " of " + std::to_string(m_nCount));
    return m_players.At(i);
}

QString CPlayerTable::GetName(int i) const {
    return Checked(i).strName;
}

QString CPlayerTable::GetGame(int i) const {
    return Checked(i).strGame;
}

QString CPlayerTable::GetRank(int i) const {
    return Checked(i).strRank;
}

int CPlayerTable::GetStatus(int i) const {
    return Checked(i).nStatus;
}

QString StatusText(int nStatus, const QString &strGame) {
    switch (nStatus) {
    case CPlayerTable::kPlaying:
        return QStringLiteral("対局(") + strGame + QLatin1Char(')');
    case CPlayerTable::kNoMatch:
        return QStringLiteral("X:対局不可");
    case CPlayerTable::kUnknown:
        return QStringLiteral("不明");
    case CPlayerTable::kObserving:
        return QStringLiteral("観戦(") + strGame + QLatin1Char(')');
    case CPlayerTable::kLooking:
        return QStringLiteral("対局希望");
    default:
        return QString();
    }
}
