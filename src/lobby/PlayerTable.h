#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

// The players on line, in order of arrival, as four parallel sequences: entry i of each belongs
// to the same player.
class CPlayerTable {
public:
    enum { kFree = 0, kPlaying = 1, kNoMatch = 2, kUnknown = 3, kObserving = 4, kLooking = 5 };

    // Appends one player to all four sequences.
    void Add(const QString &strName, const QString &strRank, int nStatus, const QString &strGame);
    // Removes the first player whose name equals strName (case-sensitive); returns his index, or -1.
    int RemoveByName(const QString &strName);
    void Clear();

    // An index outside 0 to m_nCount - 1 throws std::out_of_range.
    QString GetName(int i) const;
    QString GetGame(int i) const;
    QString GetRank(int i) const;
    int GetStatus(int i) const;

    int m_nCount = 0;
    QStringList m_arrNames;
    QStringList m_arrGames;
    QStringList m_arrRanks;
    QVector<int> m_pStatus;

private:
    void Check(int i) const;

    // Finds a player by name without scanning the table: each entry carries an arrival number,
    // ascending along the sequences, and each name maps to its entries' numbers, earliest first.
    QVector<qint64> m_arrArrivals;
    QHash<QString, QVector<qint64>> m_byName;
    qint64 m_nNextArrival = 0;
};

// The text of the status column: "" free, "対局(" + game + ")" playing, "X:対局不可", "不明",
// "観戦(" + game + ")" observing, "対局希望" looking for a game.
QString StatusText(int nStatus, const QString &strGame);
