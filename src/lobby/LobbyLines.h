#pragma once
// The lobby's server lines read into plain values: who rows, games rows and the announcements
// of code 21. Positions count characters of the decoded line from 0, CR LF included.
#include <QString>

#include <optional>

// ---- who listing (code 27) ----

enum class EWhoLine { Header, Trailer, Row };

// "27  Info" opens a listing, "27" and twelve blanks ends it; any other line is (part of) a row.
EWhoLine WhoLineKind(const QString &line);

// A who row shorter than this, CR LF included, is the start of a row cut by the server.
constexpr int kWhoRowLength = 76;
// The right player stands this many characters after the left one.
constexpr int kWhoRightHalf = 37;

// One player's half of a who row: flags at +4 and +5 (the status letter), the observed game in
// +6 to +8, the played game in +10 to +13 ("--" for none), the name from +15, the rank from +33.
struct SWhoPlayer {
    QString strName; // trimmed
    QString strRank; // trimmed
    QChar cStatus;   // the status letter: g or f playing, X not open, ! looking
    int nObserved = -1;
    int nPlayed = -1;
    int nStatus = 0; // a CPlayerTable status
    QString strGame; // the game of the status text: the played or the observed game
};

// The half at nOffset (0 or kWhoRightHalf). A text too short to reach the status letter has no
// player in it.
std::optional<SWhoPlayer> ParseWhoHalf(const QString &row, int nOffset);

// ---- games listing (code 7) ----

// "7 [##]" opens a listing.
bool IsGamesHeader(const QString &line);

// A games row shorter than this, CR LF included (with a two-digit game number), is held back.
constexpr int kGamesRowLength = 79;

struct SGamesRow {
    QString strGame;      // column 0: the number as printed, brackets removed, blanks kept
    int nGame = -1;       // its value; -1 when it has no digits or a sign
    QString strWhite;     // column 1, trimmed
    QString strBlack;     // column 2, trimmed
    QString strMoves;     // column 3: moves, size, handicap and komi
    QString strObservers; // column 4
    int nSize = 0;        // from column 3
    QString strKomi;      // from column 3
};

// Whether the text can still become a games row: "7 [" followed by digits and blanks, and
// nothing that a games row cannot hold where its number stands.
bool CanStartGamesRow(const QString &text);

// A complete games row; nothing when the text is no games row (too short for its columns, or no
// game number closed by "]"). A game number of more than two digits moves every later column
// right by as many characters.
std::optional<SGamesRow> ParseGamesRow(const QString &row);

// The game of a "games N" command (blanks around it allowed), -1 for any other command.
int RequestedGameRow(const QString &strCommand);

// ---- announcements (code 21) ----

// "21 {alice [ 5k ] has connected.}" and "21 {alice has disconnected}": the name runs from 4 to
// the next blank; the rank is the four characters after the one that follows that blank.
struct SAnnouncedPlayer {
    QString strName;
    QString strRank;
};
SAnnouncedPlayer ParseAnnouncedPlayer(const QString &line);

// "21 {Match 12: white [ rk ] vs. black [ rk ] H:0 K:0.5}" and "21 {Game 3: w vs b @ Move 0}"
// add a row; "21 {Game 3: w vs b : result}" (no "@") and "21 ゲーム 12: ..." end a game.
struct SGameShout {
    enum EKind { None, Started, Ended } eKind = None;
    QString strGame;  // as cut, ":" removed from its ends
    QString strWhite; // Started only
    QString strBlack; // Started only
};
SGameShout ParseGameShout(const QString &line);
