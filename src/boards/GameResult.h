#pragma once
// How a game ended, read from the server's result lines, and said in Japanese. QtCore only.
#include <QString>
#include <QStringView>

#include <optional>

enum class EGameEnd {
    None,        // still being played
    Scored,      // counted after both passed and agreed on the dead stones
    Resigned,    // one side resigned
    Time,        // one side ran out of time
    Adjourned,   // stopped by the server, to be resumed later
    Interrupted, // the connection ended while the game ran
};

struct SGameResult {
    static constexpr int kNoWinner = 0;
    static constexpr int kBlack = 1;
    static constexpr int kWhite = 2;

    EGameEnd eEnd = EGameEnd::None;
    int nWinner = kNoWinner;
    double fBlackScore = 0; // a scored game's points, komi included
    double fWhiteScore = 0;
    // Seconds the clock of the side to move had run when the game ended: its clocks stand there.
    qint64 nClockElapsed = 0;

    bool IsOver() const { return eEnd != EGameEnd::None; }
    bool operator==(const SGameResult &o) const {
        return eEnd == o.eEnd && nWinner == o.nWinner && fBlackScore == o.fBlackScore &&
               fWhiteScore == o.fWhiteScore;
    }
};

// The announcement of a game's end: "{Game 1: bob vs alice : Black resigns.}" with any message code
// before it. The first player is white, the second black.
struct SGameEndLine {
    int nGame = -1;
    QString strWhite;
    QString strBlack;
    SGameResult result;
};

// Reads "{Game N: W vs B : text}" after an optional message code ("9 ", "21 ", "22 "). The text decides
// the end: "W x B y" anywhere makes a scored game whoever the words name (the server writes
// "White resigns. W 0.5 B 3.0" for a count); else "<Colour> resigns.", "<Colour> forfeits on time."
// and "adjourned". Nothing for any other line, or a text that names no end.
std::optional<SGameEndLine> ParseGameEndLine(QStringView line);

// "9 bob has resigned the game.": the name of the player who resigned; empty for another line.
QString ParseResignedName(QStringView line);

// "9 The player alice is now in byo-yomi.9 You have 25 stones and 1 minutes." ("He has" to others).
struct SByoyomiLine {
    QString strPlayer;
    bool bYou = false; // the line was written to the player himself
    int nStones = 0;
    int nMinutes = 0;
};
std::optional<SByoyomiLine> ParseByoyomiLine(QStringView line);

// The result in the words a Japanese player expects: 黒の2.5目勝ち, 白の中押し勝ち, 黒の時間切れ勝ち,
// 持碁, 打ち掛け, 中断. Empty while the game runs.
QString GameResultText(const SGameResult &result);
