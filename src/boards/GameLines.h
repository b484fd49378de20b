#pragma once
#include <QString>

#include <optional>

// The server's game lines read into plain values: headers, moves, and the "9 " and "28 " lines
// of a game's life. Each reader takes the line as received (CR LF included) and never fails on
// short or odd text; what it cannot read it says so in its result.

// "15 Game 1 I: bob (0 600 -1) vs alice (0 600 -1)": the first player is white, the second black.
// In each parenthesis the second field is the time left in seconds and the third the byo-yomi
// stones still to play (-1 when not in byo-yomi).
struct SGameHeader {
    int nGameNo = 0; // 0 when the line names no number
    QString strWhite;
    QString strBlack;
    int nWhiteTime = 0;
    int nWhiteStones = 0;
    int nBlackTime = 0;
    int nBlackStones = 0;
};
// Null for a line that is not a game header.
std::optional<SGameHeader> ParseGameHeader(const QString &line);

// "15   8(B): K11", "15  13(W): Pass", "15   0(B): Handicap 3".
struct SGameMove {
    enum EKind {
        kStone,
        kPass,
        kHandicap,
        kUnreadable, // a move line whose move names no point of any board
        kNotAMove,   // no move number, or no "): " after it
    };
    EKind eKind = kNotAMove;
    int nMoveNo = -1;  // the server's move number
    QChar chColour;    // 'B' or 'W' as the line says
    int nX = -1;       // column 0-18 (kStone)
    int nY = -1;       // row index 0-18 (kStone)
    int nHandicap = 0; // kHandicap
    QString strMove;   // the move text after "): ", CR LF included
};
// For a "15 " line that is not a header.
SGameMove ParseMoveLine(const QString &line);

// A point such as "K10" or "K10\r\n": column 0-18 and row index 0-18, or null when the letter is
// not a column letter (lower case, I) or the row is not 1 to 19.
struct SBoardPoint {
    int nX = -1;
    int nY = -1;
};
std::optional<SBoardPoint> ParseBoardPoint(QStringView strText);

// "9 Adding game to observation list." (NNGS names no game) or "9 Adding game 12 to ...": the
// game number when the line names one.
std::optional<int> ParseAddingGame(const QString &line);

// "9 Creating match [1] with bob.": the game number, null when the brackets hold none.
std::optional<int> ParseCreatingMatch(const QString &line);

// "9 Removing @ C3": the text of the point as the board's removal entry takes it ("C3\r\n").
QString ParseRemovingPoint(const QString &line);

// "28 bob undid the last move (D4) .": who took back which move; null when not such a line.
struct SUndidMove {
    QString strPlayer;
    QString strMove; // "D4", "Pass"; empty when the line names none
};
std::optional<SUndidMove> ParseUndidMove(const QString &line);

// "28 Undo in game 1: bob vs alice:  R16": the game whose last move went; null without a number.
std::optional<int> ParseObservedUndo(const QString &line);

// "9 ... restarted your game ...": the user's own game was restarted.
bool IsGameRestarted(const QString &line);
