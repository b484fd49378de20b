// Game records: games written from board records, read back by our reader and by GNU Go (an independent
// SGF reader over GTP), the positions compared with the board's own replay; damaged and huge files refused.
#include "boards/Sgf.h"
#include "BoardTestSupport.h"
#include "support/Files.h"
#include "support/GnuGo.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <memory>

using namespace boardtest;

namespace {

// A set, so the order in which GNU Go lists its stones does not matter.
QSet<QString> StonesOf(const Position &pos, int nSize, int nColour) {
    return PointsOf(pos.data(), nSize, nColour);
}

// The position after the game's last stone or pass: the scoring entries that follow take dead stones off,
// and those are not moves of the record.
int LastPlayedEntry(const CBoard &board) {
    // Values above kPass in m_nMoveX mark the scoring entries. Entries count from 1, so a record
    // without a stone or pass gives 0. In the scoring game of kGames the walk stops at 13, the
    // second pass.
    int n = board.m_nMoveCount;
    while (n > 0 && board.m_nMoveX[n] > CBoard::kPass)
        --n;
    return n;
}

struct GameCase {
    const char *pszName;
    int nSize;
    int nHandicap;
    const char *pszKomi;
    const char *pszBlack;
    const char *pszWhite;
    const char *pszOps; // as boardtest::Play reads them
    const char *pszResult;
    int nMoves; // moves in the written file
};

// nMoves counts the stones and passes that remain, without handicap stones or scoring. In the
// undone game, U U takes back K10 and D4, a later U takes back K4, and C3 D10 K3 are left: 3. In
// the first game Black's A3 captures A1 and A2. An empty result means that no RE property is
// written.
const GameCase kGames[] = {
    // A capture in the corner: GNU Go must take the stone off as our replay does.
    {"even game with a capture", 19, 0, "6.5", "alice [ 5k]", "bob [ 3k*]", "D4 A2 B1 A1 B2 Q16 A3 C3", "",
     8},
    {"handicap and passes", 19, 4, "0.5", "carol [10k]", "dave [ 2d]", "Q10 C10 Pass K10 K3 Pass", "W+R", 6},
    {"undone moves are not saved", 13, 0, "6.5", "eve", "frank", "C3 K10 D4 U U D10 K4 U K3", "B+T", 3},
    {"scoring with a removed group", 9, 0, "5.5", "gina [ 1k]", "hugo [ 1k]",
     "C3 G7 D4 F6 C5 E5 C6 G3 B7 G6 E4 Pass Pass S R:G3", "B+2.5", 13},
    {"time with handicap on 13", 13, 2, "0.5", "ivy", "jack", "C10 K4 D3 Pass", "W+T", 4},
    {"names that need escapes", 9, 0, "7", "a]b [ 3k]", "c\\d 𠮷", "E5", "", 1},
};

} // namespace

// Each game goes from board to record to bytes and back to a second board, and the same bytes go
// to GNU Go. The second reader is needed because a mistake shared by our writer and our reader
// would cancel out.
TEST(Sgf, GamesWrittenAreReadBackByUsAndByGnuGo) {
    CGnuGo gnugo;
    ASSERT_TRUE(gnugo.Start()) << "GNU Go (gnugo) is needed as the independent reader";
    for (const GameCase &c : kGames) {
        SCOPED_TRACE(c.pszName);
        auto board = std::make_unique<CBoard>();
        board->SetPlayers(QString::fromUtf8(c.pszBlack), QString::fromUtf8(c.pszWhite), c.nSize);
        board->SetKomi(QString::fromLatin1(c.pszKomi));
        // The handicap is laid after the size is set, since its points depend on it, and before
        // the moves, since White then plays first.
        if (c.nHandicap > 0)
            SetHandicap(*board, c.nHandicap);
        ASSERT_TRUE(Play(*board, c.pszOps));

        CSgfGame game = sgf::FromBoard(*board);
        game.strDate = QStringLiteral("2026-12-18");
        game.strPlace = QStringLiteral("localhost:2525");
        game.strResult = QString::fromLatin1(c.pszResult);
        EXPECT_EQ(game.moves.size(), c.nMoves);
        const QByteArray bytes = sgf::Write(game);
        EXPECT_TRUE(bytes.startsWith("(;FF[4]CA[UTF-8]GM[1]SZ[")) << bytes.constData();
        EXPECT_EQ(bytes.contains("RE["), *c.pszResult != 0);
        EXPECT_EQ(bytes.contains("HA["), c.nHandicap > 0);

        // Our reader: the same game, and the board it fills shows the same position.
        CSgfGame back;
        QString strError;
        ASSERT_TRUE(sgf::Read(bytes, back, strError)) << strError.toStdString();
        EXPECT_EQ(back.strBlack, game.strBlack);
        EXPECT_EQ(back.strWhite, game.strWhite);
        EXPECT_EQ(back.strBlackRank, game.strBlackRank);
        EXPECT_EQ(back.strWhiteRank, game.strWhiteRank);
        EXPECT_EQ(back.strKomi, game.strKomi);
        EXPECT_EQ(back.strResult, game.strResult);
        EXPECT_EQ(back.strDate, game.strDate);
        EXPECT_EQ(back.strPlace, game.strPlace);
        EXPECT_EQ(back.nHandicap, c.nHandicap);
        EXPECT_EQ(back.nSize, c.nSize);
        ASSERT_EQ(back.moves.size(), game.moves.size());
        auto reread = std::make_unique<CBoard>();
        sgf::ToBoard(back, *reread);
        // The replay stops before the scoring entries: R:G3 takes off stones that are still there
        // in the file, which holds moves only.
        const Position played = Build(*board, LastPlayedEntry(*board));
        const Position shown = Build(*reread);
        EXPECT_EQ(ToDiagram(shown, c.nSize), ToDiagram(played, c.nSize));
        // The ranks were compared above as fields of the record, so here the bare names are
        // enough.
        EXPECT_EQ(CBoard::StripRank(reread->m_strBlackName), CBoard::StripRank(board->m_strBlackName));
        EXPECT_EQ(reread->m_nHandicap, c.nHandicap);
        EXPECT_EQ(reread->m_nSize, c.nSize);

        // GNU Go: the same stones.
        const QString path = QDir::current().filePath(QStringLiteral("game.sgf"));
        // GNU Go opens the file by its path, so the bytes must be on disk before loadsgf is sent.
        // A GTP answer begins with = on success and with ? on failure.
        WriteAll(path, bytes);
        const QString loaded = gnugo.Ask("loadsgf " + path.toUtf8());
        ASSERT_TRUE(loaded.startsWith(u'=')) << loaded.toStdString() << "\n" << bytes.constData();
        EXPECT_EQ(gnugo.Stones("black"), StonesOf(played, c.nSize, CBoard::kBlack)) << bytes.constData();
        EXPECT_EQ(gnugo.Stones("white"), StonesOf(played, c.nSize, CBoard::kWhite)) << bytes.constData();
    }
}

TEST(Sgf, ReaderTakesTheMainLineOfFilesFromElsewhere) {
    struct Case {
        const char *pszName;
        QByteArray bytes;
        const char *pszDiagram; // the board's last position, top row first
        int nMoveCount;         // entries of the board record
    };
    // The entry counts include what the reader puts in. Second case: two passes, aa, a pass for
    // White, bb, so 5. White first: a pass for Black, then cc, so 2. Handicap: both AB stones
    // share one entry, then ee, so 2. Lower-case letters in old-style names are dropped, so GaMe
    // is GM and SiZe is SZ.
    const Case kCases[] = {
        {"first variation at every branch, later games ignored",
         "(;GM[1]SZ[5];B[cc](;W[bb](;B[dd])(;B[aa]))(;W[ee]))(;SZ[9];B[aa])", R"(
.....
.O...
..X..
...X.
.....
)",
         3},
        {"tt and empty values are passes; a colour playing twice passes the other",
         "(;SZ[5]KM[6.5];B[tt];W[];B[aa];B[bb])", R"(
X....
.X...
.....
.....
.....
)",
         5},
        {"white first in an even game", "(;SZ[5];W[cc])", R"(
.....
.....
..O..
.....
.....
)",
         2},
        {"old-style names, soft line breaks and escapes", "( ;GaMe[1]SiZe[5]PB[a\\]\\\nb] ; B[cc] )", R"(
.....
.....
..X..
.....
.....
)",
         1},
        {"standard handicap stones without HA", "(;SZ[9]AB[cg][gc];W[ee])", R"(
.........
.........
......X..
.........
....O....
.........
..X......
.........
.........
)",
         2},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.pszName);
        CSgfGame game;
        QString strError;
        ASSERT_TRUE(sgf::Read(c.bytes, game, strError)) << strError.toStdString();
        auto board = std::make_unique<CBoard>();
        sgf::ToBoard(game, *board);
        EXPECT_EQ(board->m_nMoveCount, c.nMoveCount);
        EXPECT_EQ(ToDiagram(Build(*board), game.nSize), Diagram(c.pszDiagram));
    }
}

// A CA property decides the encoding. Without it the bytes are taken as UTF-8 if they are valid as
// such. 0x94, the first byte of the last name, can only continue a UTF-8 character and not begin
// one, so that name falls to the code page.
TEST(Sgf, NamesInCodePage932AndUtf8) {
    CSgfGame game;
    QString strError;
    ASSERT_TRUE(
        sgf::Read("(;CA[Shift_JIS]PB[" + QByteArray("\x8d\x95", 2) + "]PW[x];B[aa])", game, strError));
    EXPECT_EQ(game.strBlack, QStringLiteral("黒"));
    ASSERT_TRUE(sgf::Read("(;PB[" + QStringLiteral("黒").toUtf8() + "];B[aa])", game, strError));
    EXPECT_EQ(game.strBlack, QStringLiteral("黒"));
    // Without CA, bytes that are not UTF-8 are taken as the code page Japanese files use.
    ASSERT_TRUE(sgf::Read("(;PW[" + QByteArray("\x94\x92", 2) + "];B[aa])", game, strError));
    EXPECT_EQ(game.strWhite, QStringLiteral("白"));
}

TEST(Sgf, DamagedAndHugeFilesAreRefusedWithAReason) {
    struct Case {
        const char *pszName;
        QByteArray bytes;
        const char *pszReason; // a part of the message
    };
    QByteArray deep;
    // One tree more than kMaxDepth is opened and none is closed. The depth must be refused before
    // the reader comes to the missing ends, which have a message of their own.
    for (int i = 0; i <= sgf::kMaxDepth; ++i)
        deep += "(;";
    QByteArray longGame = "(;SZ[19]";
    // One move over the limit. The colours alternate, so the reader has no passes to put in, and
    // the empty values are passes, so no point is played twice.
    for (int i = 0; i < sgf::kMaxEntries + 1; ++i)
        longGame += i % 2 ? ";W[]" : ";B[]";
    longGame += ')';
    // On size 9 the last coordinate letter is i, so jj is just off the board. The size cases go
    // over their limits with plain filler, a text of x or spaces after a node, so that the length
    // alone is at fault.
    const Case kCases[] = {
        {"empty", "", "SGF形式"},
        {"not SGF", "hello", "SGF形式"},
        {"cut in a value", "(;SZ[19];B[aa", "途中で終わって"},
        {"cut before the end of the tree", "(;SZ[19];B[aa]", "途中で終わって"},
        {"no node", "()", "局面がありません"},
        {"a property outside a node", "(B[aa])", "形式が壊れて"},
        {"stray character", "(;B[aa]%)", "読めない文字"},
        {"another game", "(;GM[2];B[aa])", "囲碁の棋譜ではありません"},
        {"board too big", "(;SZ[25];B[aa])", "碁盤の大きさ"},
        {"rectangular board", "(;SZ[19:13];B[aa])", "碁盤の大きさ"},
        {"move off the board", "(;SZ[9];B[jj])", "1手目の着手"},
        {"both colours in one node", "(;B[aa]W[bb])", "黒と白"},
        {"white setup stones", "(;AW[aa];B[bb])", "配置には対応していません"},
        {"handicap on other points", "(;SZ[19]HA[2]AB[aa][bb];W[cc])", "標準の配置"},
        {"komi that is no number", "(;KM[six];B[aa])", "コミ"},
        {"too many moves", longGame, "手数が多すぎます"},
        {"nesting too deep", deep, "入れ子が深すぎます"},
        {"a huge value", "(;C[" + QByteArray(sgf::kMaxValueBytes + 1, 'x') + "];B[aa])", "値が長すぎます"},
        {"a huge file", "(;SZ[19];B[aa]" + QByteArray(sgf::kMaxFileBytes, ' ') + ")", "大きすぎます"},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.pszName);
        CSgfGame game;
        QString strError;
        EXPECT_FALSE(sgf::Read(c.bytes, game, strError));
        // The reason is checked as well as the refusal, because a file could be refused for
        // another cause than the one its case is about.
        EXPECT_TRUE(strError.contains(QString::fromUtf8(c.pszReason))) << strError.toStdString();
    }
}

TEST(Sgf, ResultsFromTheServersEndLines) {
    struct Case {
        const char *pszLine;
        int nGame; // -1: not an end
        const char *pszResult;
    };
    // A score wins over the words: W 0.5 B 3.0 gives 3.0 - 0.5, so B+2.5, although the line says
    // that White resigns. Equal scores give 0. An adjourned game is an end with an empty result.
    // The "@ Move" line, a game number that is not a number, and a line without braces are not
    // ends.
    const Case kCases[] = {
        {"21 {Game 1: bob vs alice : White resigns. W 0.5 B 3.0}", 1, "B+2.5"}, // NNGS's words for a score
        {"9 {Game 12: bob vs alice : W 6.5 B 3}", 12, "W+3.5"},
        {"21 {Game 3: bob vs alice : W 7 B 7}", 3, "0"},
        {"21 {Game 2: bob vs alice : Black resigns.}", 2, "W+R"},
        {"21 {Game 2: bob vs alice : White resigns.}", 2, "B+R"},
        {"21 {Game 7: bob vs alice : Black forfeits on time.}", 7, "W+T"},
        {"21 {Game 7: bob vs alice : White forfeits on time.}", 7, "B+T"},
        {"21 {Game 4: bob vs alice : has adjourned.}", 4, ""},
        {"21 {Game 123: bob vs alice @ Move 0}", -1, ""},
        {"21 {Game x: bob vs alice : Black resigns.}", -1, ""},
        {"9 bob has resigned the game.", -1, ""},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.pszLine);
        int nGame = -1;
        QString strText;
        const bool bEnd = sgf::ParseGameEnd(QString::fromLatin1(c.pszLine), nGame, strText);
        EXPECT_EQ(bEnd, c.nGame >= 0);
        if (bEnd) {
            EXPECT_EQ(nGame, c.nGame);
            EXPECT_EQ(sgf::ResultFromEndText(strText), QString::fromLatin1(c.pszResult));
        }
    }
}
