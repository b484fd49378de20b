#pragma once
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include "boards/GameResult.h"

// The record of one game as the client knows it: players, size, komi, handicap, clocks, prisoners and the
// entries in the order the server sent them. It keeps no standing position; BuildPosition replays the record
// from the empty board whenever a position is needed.
//
// Entry codes in m_nMoveX: 0-18 a stone at (m_nMoveX, m_nMoveY), 19 a pass, 20 scoring has begun, 21 a
// removal of the group at (m_nRemoveX, m_nRemoveY), 22 a move that could not be read, -1 no entry. Entry 0 is
// always 0 and stops backward scans. Server move n is entry n + 1; in a handicap game entry 1 is the handicap
// placement.
// Stones taken off the board in a replay. Each side's prisoners are the opponent's stones it took.
struct SPrisoners {
    int nBlackCaptured = 0; // black stones taken off: white's prisoners
    int nWhiteCaptured = 0; // white stones taken off: black's prisoners
};

// Both clocks at one moment.
struct SClocks {
    qint64 nBlack = 0; // seconds left
    qint64 nWhite = 0;
    int nBlackStones = -1; // byo-yomi stones still to play, -1 = not in byo-yomi
    int nWhiteStones = -1;
    bool bBlackToMove = true;
    // The side to move has used up its main time and the server has not yet sent its byo-yomi period.
    bool bRanOut = false;

    // One side's clock as m:ss with its byo-yomi stones, "4:55(25手)", or "秒読み" once it ran out.
    QString Text(bool bBlack) const;
};

class CBoard {
public:
    static constexpr int kMaxEntries = 999;
    static constexpr int kLines = 19; // grid stride for every board size
    static constexpr int kCells = kLines * kLines;

    // Column letters by index; there is no I.
    static constexpr QStringView kColumnLetters = u"ABCDEFGHJKLMNOPQRST";

    static constexpr int kPass = 19;
    static constexpr int kScoring = 20;
    static constexpr int kRemoval = 21;
    // A move whose point could not be read: it places nothing but keeps its turn, so the moves
    // after it are still taken and keep their colours.
    static constexpr int kUnreadable = 22;

    // Values of the position array filled by BuildPosition.
    static constexpr int kEmpty = 0;
    static constexpr int kBlack = 1;
    static constexpr int kWhite = 2;
    static constexpr int kBlackTerritory = 3;
    static constexpr int kWhiteTerritory = 4;

    CBoard();

    void ResetGame();
    void SetPlayers(const QString &strBlack, const QString &strWhite, int nSize);
    void SetKomi(const QString &strKomi);

    // Stores server move n from the rest of the move line ("Pass\r\n" or e.g. "Q16\r\n"). Returns 0 and
    // stores nothing when the previous entry is missing or the entry number would exceed kMaxEntries; else 1.
    int AddMove(int n, QStringView strText);
    // The same with the entry read already: a column 0-18 with its row index, kPass or kUnreadable.
    int AddEntry(int n, int nX, int nY);
    void AddScoringMarker();
    // strText is a point such as "K10\r\n": the group there is dead.
    void ParseRemovingLine(QStringView strText);
    CBoard &UndoLastMove();

    // Fills pOut (kCells ints, point (x, y) at y * 19 + x) with the position after entry n (-1 = the last)
    // and returns the stones taken off up to it. Only the points of the board are written. With nothing
    // to show only pOut[0] is set, to -1, and nothing was taken.
    SPrisoners BuildPosition(int *pOut, int n);

    // 1 when the board's players are the two named, in either colour, ranks and blanks left out.
    // It copies nothing: a busy server's game headers ask it of every board.
    int MatchPlayers(QStringView strA, QStringView strB) const;
    // The same for two names already without their ranks (StripRank).
    bool HasPlayers(QStringView strNameA, QStringView strNameB) const;
    // What entry m is, as the panel's status and the spoken description say it: a point such as
    // "Q16", "パス", "終局処理開始" or "終局処理"; empty for no entry and for a handicap placement.
    QString EntryText(int m) const;
    static QString StripRank(const QString &strName);
    static QStringView StripRank(QStringView strName);
    // The line above the board, with the prisoners of the position shown.
    QString GetInfoText(const SPrisoners &prisoners) const;
    // The clock line: the side to move loses the elapsed seconds (-1 counts as 0), never below 0; a
    // side whose main time has run out reads 秒読み. A finished game's clocks stand where it ended.
    QString GetClockTextAt(qint64 nElapsed) const;
    // The same with the seconds since the clocks were received, on the wall clock.
    QString GetClockText() const;
    // The clocks behind those lines.
    SClocks ClocksAt(qint64 nElapsed) const;
    SClocks Clocks() const;

    int m_nGrid[kCells];  // work grid of BuildPosition, cell (x, y) at x * 19 + y
    int m_nMoveCount = 0; // number of the last entry
    int m_nMoveX[kMaxEntries + 1];
    int m_nMoveY[kMaxEntries + 1];
    int m_nRemoveX[kMaxEntries + 1];
    int m_nRemoveY[kMaxEntries + 1];
    QString m_strBlackName;
    QString m_strWhiteName;
    qint64 m_tClockStart = 0; // seconds since 1970 when the clocks were last received
    int m_nBlackTime = 0;
    int m_nWhiteTime = 0;
    int m_nBlackStones = 0; // byo-yomi stones still to play, -1 = not in byo-yomi
    int m_nWhiteStones = 0;
    int m_nSize = 19;
    QString m_strKomi = QStringLiteral("0.5");
    int m_nHandicap = 0;
    int m_nGameNo = 0;
    // How the game ended; its clocks stand still from then on.
    SGameResult m_result;

private:
    // Handicap labels stay above every entry number so a long record never mistakes a stone for a handicap
    // group; they are odd, hence black.
    static constexpr int kFirstHandicapLabel = 1999;
    static constexpr int kLabels = kFirstHandicapLabel + 1;

    int BoardLines() const;
    void PlaceStone(int nCell, int nLabel);
    int MergeOrCapture(int nNew, int nOther);
    bool HasLiberty(int nLabel) const;
    int TakeGroup(int nLabel);
    void PlaceHandicap(int nCount);
    void RemoveGroupAt(int i);
    void ScoreTerritory();

    // Replay bookkeeping: the cells of each label form a singly linked list, so joining, capturing and the
    // liberty search touch only the group's own stones instead of the whole grid.
    SPrisoners m_taken; // counted during one replay only
    int m_nCellNext[kCells];
    int m_nGroupHead[kLabels];
    int m_nGroupSize[kLabels];
};
