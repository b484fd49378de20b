#pragma once
#include <QHash>
#include <QString>

#include "platform/ArrivalList.h"
#include "platform/KeyIds.h"

// The players on line, in order of arrival. A player leaving is found by name and removed
// without a scan or a shift of the others, so it costs the same with 5,000 players as with 50.
class CPlayerTable {
public:
    enum { kFree = 0, kPlaying = 1, kNoMatch = 2, kUnknown = 3, kObserving = 4, kLooking = 5 };
    // The table keeps at most this many players, the earliest arrival going first, so connect
    // notices that are never followed by their disconnects cannot grow it without end.
    static constexpr int kMaxPlayers = 20000;

    struct SPlayer {
        QString strName;
        QString strRank;
        int nStatus = kFree;
        QString strGame;
    };

    // Appends one player; the earliest one goes when the table is full.
    void Add(const QString &strName, const QString &strRank, int nStatus, const QString &strGame);
    // Removes the first player whose name equals strName (case-sensitive); returns his index, or -1.
    int RemoveByName(const QString &strName);
    void Clear();

    // An index outside 0 to m_nCount - 1 throws std::out_of_range.
    QString GetName(int i) const;
    QString GetGame(int i) const;
    QString GetRank(int i) const;
    int GetStatus(int i) const;
    // Calls f(const SPlayer &) for every player, in order of arrival.
    template <class F> void ForEach(F f) const { m_players.ForEach(f); }

    int m_nCount = 0;

private:
    const SPlayer &Checked(int i) const;

    CArrivalList<SPlayer> m_players;
    // The ids of each name's entries, earliest first.
    QHash<QString, CKeyIds> m_byName;
};

// The text of the status column: "" free, "対局(" + game + ")" playing, "X:対局不可", "不明",
// "観戦(" + game + ")" observing, "対局希望" looking for a game.
QString StatusText(int nStatus, const QString &strGame);
