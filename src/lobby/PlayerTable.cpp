#include "lobby/PlayerTable.h"

#include <algorithm>
#include <stdexcept>
#include <string>

void CPlayerTable::Add(const QString &strName, const QString &strRank, int nStatus, const QString &strGame) {
    m_arrNames.append(strName);
    m_arrRanks.append(strRank);
    m_pStatus.append(nStatus);
    m_arrGames.append(strGame);
    m_arrArrivals.append(m_nNextArrival);
    m_byName[strName].append(m_nNextArrival);
    ++m_nNextArrival;
    ++m_nCount;
}

int CPlayerTable::RemoveByName(const QString &strName) {
    const auto it = m_byName.find(strName);
    if (it == m_byName.end())
        return -1;
    const qint64 nArrival = it->takeFirst();
    if (it->isEmpty())
        m_byName.erase(it);
    const int i = static_cast<int>(std::lower_bound(m_arrArrivals.cbegin(), m_arrArrivals.cend(), nArrival) -
                                   m_arrArrivals.cbegin());
    m_arrArrivals.removeAt(i);
    m_arrNames.removeAt(i);
    m_arrRanks.removeAt(i);
    m_pStatus.removeAt(i);
    m_arrGames.removeAt(i);
    --m_nCount;
    return i;
}

void CPlayerTable::Clear() {
    m_arrNames.clear();
    m_arrRanks.clear();
    m_pStatus.clear();
    m_arrGames.clear();
    m_arrArrivals.clear();
    m_byName.clear();
    m_nCount = 0;
}

void CPlayerTable::Check(int i) const {
    if (i < 0 || i >= m_nCount)
        throw std::out_of_range("player index " + std::to_string(i) + " of " + std::to_string(m_nCount));
}

QString CPlayerTable::GetName(int i) const {
    Check(i);
    return m_arrNames[i];
}

QString CPlayerTable::GetGame(int i) const {
    Check(i);
    return m_arrGames[i];
}

QString CPlayerTable::GetRank(int i) const {
    Check(i);
    return m_arrRanks[i];
}

int CPlayerTable::GetStatus(int i) const {
    Check(i);
    return m_pStatus[i];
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
