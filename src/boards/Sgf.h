#pragma once
// Game records as SGF (FF[4], CA[UTF-8]): one game, its main line, written from a board record and
// read back into one. The reader takes only what a board can show and refuses the rest with a reason;
// every size it reads is bounded.
#include <QByteArray>
#include <QString>
#include <QVector>

class CBoard;

struct CSgfMove {
    bool bBlack = true;
    int x = -1; // column 0..size-1, -1 for a pass
    int y = -1; // row index from the bottom (row number - 1)
    bool IsPass() const { return x < 0; }
};

struct CSgfGame {
    int nSize = 19;
    QString strBlack;
    QString strWhite;
    QString strBlackRank;
    QString strWhiteRank;
    QString strKomi = QStringLiteral("0");
    int nHandicap = 0; // the board's standard placement of that many black stones
    QString strDate;   // YYYY-MM-DD
    QString strPlace;
    QString strResult; // "B+2.5", "W+R", "B+T" ...; empty while unfinished
    QVector<CSgfMove> moves;
};

namespace sgf {

constexpr qsizetype kMaxFileBytes = 2 * 1024 * 1024;
constexpr int kMaxDepth = 1000;                 // nested variations
constexpr qsizetype kMaxValueBytes = 64 * 1024; // one property value (a long comment)
constexpr int kMaxNameChars = 200;              // names, ranks, place, result, date as kept
// Entries a board holds: the handicap placement and a pass put in where one colour played twice count.
constexpr int kMaxEntries = 999;

// The game a board record holds: its stones and passes in order (scoring entries and removed stones
// are not moves; undone moves are gone from the record already), size, komi, handicap and players with
// their ranks split off ("alice [ 5k]" is alice, 5k). Date, place and result are the caller's.
CSgfGame FromBoard(const CBoard &board);

QByteArray Write(const CSgfGame &game);

// Reads the first game of a file, its main line. False with a reason in Japanese for a file that is
// damaged or holds what a board cannot show. Moves come out alternating: where one colour played
// twice, the other passed in between.
bool Read(const QByteArray &bytes, CSgfGame &game, QString &strError);

// Fills a new board record with the game: names (with ranks in brackets), size, komi, handicap and
// every move as an entry, so that BuildPosition shows it.
void ToBoard(const CSgfGame &game, CBoard &board);

// The SGF result of a game's end as the server words it inside "{Game N: W vs B : ...}":
// "White resigns." B+R, "Black forfeits on time." W+T, a score "W 0.5 B 3.0" B+2.5 (NNGS puts a
// "resigns" before the score of a scored game, so the score decides), equal scores 0. Empty for an
// adjourned game and for words it does not know.
QString ResultFromEndText(QStringView strText);

// The game number and the end text of a "{Game N: W vs B : TEXT}" announcement; false when the line
// is not one or announces a start ("@").
bool ParseGameEnd(QStringView strLine, int &nGame, QString &strText);

// The standard handicap points the board places for a count, as (x, y); empty where it places none.
QVector<CSgfMove> HandicapStones(int nSize, int nCount);

} // namespace sgf
