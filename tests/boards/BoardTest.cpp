/*
 * Checks the move record of CBoard and the positions replayed from it: captures, handicap, undo,
 * player names, clocks and points off the board. A test fills a record through Play, Board9 or
 * AddMove, then looks at the entry arrays or at what Build and Taken get from a replay. Colour
 * follows from the entry number, odd for black and even for white, so passes in the operation
 * lists keep the turns in step. SetHandicap claims entry 1 and so has to run before the moves are
 * played. Positions hold 19 cells per row whatever the board size, so a point is found at y * 19 +
 * x.
 */
#include "BoardTestSupport.h"

#include "platform/Clock.h"

#include <gtest/gtest.h>

using namespace boardtest;
using namespace Qt::StringLiterals;

namespace {

// Entries 1..8 as text: points, "Pass", "S" (scoring), "R" (removal), "-" (no entry).
std::string EntriesText(const CBoard &board) {
    std::string s;
    for (int i = 1; i <= 8; ++i) {
        // The column doubles as the entry type: 0 to 18 is a point, while 19, 20, 21 and -1 are
        // codes without coordinates.
        const int x = board.m_nMoveX[i];
        if (!s.empty())
            s += ' ';
        // Both coordinates are checked before PointName, which indexes kLetters with x. A column
        // in range with a row out of range falls through to "?", so a damaged entry shows up as a
        // text mismatch.
        if (x >= 0 && x < 19 && board.m_nMoveY[i] >= 0 && board.m_nMoveY[i] < 19)
            s += PointName(x, board.m_nMoveY[i]);
        else if (x == 19)
            s += "Pass";
        else if (x == 20)
            s += "S";
        else if (x == 21)
            s += "R";
        else if (x == -1)
            s += "-";
        else
            s += "?";
    }
    return s;
}

} // namespace

// --- Captures --------------------------------------------------------------------------------------------

TEST(BoardCaptureTest, ReplaysCapturesAndCountsThemByColour) {
    // The two counts go by the colour of the stones taken off, not by the side that took them.
    struct Case {
        const char *name;
        const char *ops;
        const char *diagram;
        int nBlackCaptured;
        int nWhiteCaptured;
    };
    // The operations alternate from black, so a side with nothing to add needs a "Pass". In the
    // first case white holds D5, E5 and F5, and black's F6 at entry 15 fills the last liberty. In
    // the ko case white's B2 is surrounded by A2, B1 and B3 until black's C2 at entry 9 removes
    // it, which gives C2 its only liberty.
    const Case cases[] = {
        {"white group of three loses its last liberty",
         "C5 D5 G5 E5 D4 F5 E4 Pass F4 Pass D6 Pass E6 Pass F6",
         R"(
.........
.........
.........
...XXX...
..X...X..
...XXX...
.........
.........
.........
)",
         0, 3},
        {"black pair in the corner", "A1 B1 A2 B2 Pass A3", R"(
.........
.........
.........
.........
.........
.........
O........
.O.......
.O.......
)",
         2, 0},
        {"no suicide check: a stone without liberties that captures nothing stays", "J9 A2 J8 B1 A1", R"(
........X
........X
.........
.........
.........
.........
.........
O........
XO.......
)",
         0, 0},
        {"a capture frees the capturing stone (ko shape)", "B3 C3 A2 B2 B1 D2 Pass C1 C2", R"(
.........
.........
.........
.........
.........
.........
.XO......
X.XO.....
.XO......
)",
         0, 1},
        {"one stone takes two groups", "A3 A2 B2 B1 C1 Pass A1", R"(
.........
.........
.........
.........
.........
.........
X........
.X.......
X.X......
)",
         0, 2},
        {"two groups joined by a stone are captured together",
         "D5 D4 F5 F4 E5 E4 Pass C5 Pass G5 Pass D6 Pass F6 Pass E6", R"(
.........
.........
.........
...OOO...
..O...O..
...OOO...
.........
.........
.........
)",
         3, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CBoard board = Board9(c.ops);
        // Build without an entry number replays to the last entry. Comparing diagrams as text
        // makes a failure print both boards.
        EXPECT_EQ(ToDiagram(Build(board), 9), Diagram(c.diagram));
        EXPECT_EQ(Taken(board).nBlackCaptured, c.nBlackCaptured);
        EXPECT_EQ(Taken(board).nWhiteCaptured, c.nWhiteCaptured);
    }
}

// The position must depend on the requested entry alone. White's E6 is entry 16 and takes the
// three black stones, so a replay to 15 has to show them still standing.
TEST(BoardCaptureTest, EarlierPositionsReplayWithoutLaterCaptures) {
    CBoard board = Board9("D5 D4 F5 F4 E5 E4 Pass C5 Pass G5 Pass D6 Pass F6 Pass E6");
    const Position before = Build(board, 15);
    // D5 is x = 3, y = 4, hence cell 4 * 19 + 3 = 79; the row step stays 19 on a 9x9 board.
    EXPECT_EQ(before[4 * 19 + 3], CBoard::kBlack); // D5 still there
    EXPECT_EQ(Taken(board, 15).nBlackCaptured, 0);
    EXPECT_EQ(Taken(board, 16).nBlackCaptured, 3);
}

// --- Handicap --------------------------------------------------------------------------------------------

TEST(BoardHandicapTest, PlacesTheStonesOfEachCountOnEachSize) {
    for (int nSize : {19, 13, 9}) {
        for (int nCount = 2; nCount <= 9; ++nCount) {
            SCOPED_TRACE(testing::Message() << "size " << nSize << ", handicap " << nCount);
            CBoard board;
            board.m_nSize = nSize;
            SetHandicap(board, nCount);
            Position expected;
            // Cells outside the board keep the sentinel in the expected array too, which lets the
            // full comparison below catch a write past the board's edge.
            expected.fill(kSentinel);
            for (int y = 0; y < nSize; ++y)
                for (int x = 0; x < nSize; ++x)
                    expected[y * 19 + x] = CBoard::kEmpty;
            for (auto [x, y] : HandicapPoints(nSize, nCount))
                expected[y * 19 + x] = CBoard::kBlack;
            // The diagram check comes first because it gives a readable failure; it covers only
            // the nSize by nSize points.
            EXPECT_EQ(ToDiagram(Build(board), nSize), ToDiagram(expected, nSize));
            EXPECT_EQ(Build(board), expected); // nothing written beyond the board's points
        }
    }
}

TEST(BoardHandicapTest, KnownCornersAndOtherCounts) {
    CBoard board;
    SetHandicap(board, 4);
    const Position pos = Build(board);
    for (const char *point : {"D4", "Q16", "D16", "Q4"}) {
        SCOPED_TRACE(point);
        const int x = int(kLetters.find(point[0]));
        const int y = std::stoi(point + 1) - 1;
        EXPECT_EQ(pos[y * 19 + x], CBoard::kBlack);
    }
    // Counts outside 2 to 9 place no stones. The record still has its handicap entry, so the
    // result is a board of 361 empty points and not the "nothing to show" answer.
    for (int nCount : {1, 10, -2}) {
        SCOPED_TRACE(nCount);
        CBoard other;
        SetHandicap(other, nCount);
        const Position empty = Build(other);
        EXPECT_EQ(std::count(empty.begin(), empty.end(), CBoard::kEmpty), 361);
    }
}

TEST(BoardHandicapTest, WhiteMovesNextAndCapturedHandicapStonesCountAsBlack) {
    CBoard board;
    board.m_nSize = 9;
    SetHandicap(board, 2); // C3 and G7
    // The handicap is entry 1, so B3 is entry 2 and white's. Black passes on the odd entries, and
    // white's C4 at entry 8 closes the last liberty of the handicap stone on C3.
    ASSERT_TRUE(Play(board, "B3 Pass D3 Pass C2 Pass C4"));
    EXPECT_EQ(ToDiagram(Build(board), 9), Diagram(R"(
.........
.........
......X..
.........
.........
..O......
.O.O.....
..O......
.........
)"));
    EXPECT_EQ(Taken(board).nBlackCaptured, 1);
    EXPECT_EQ(Taken(board).nWhiteCaptured, 0);
}

// --- Nothing to show -------------------------------------------------------------------------------------

TEST(BoardPositionTest, NothingToShowSetsOnlyTheFirstElement) {
    // An n of -1 asks for the last entry; other negative numbers, 0 and numbers beyond the count
    // have no position.
    struct Case {
        const char *name;
        const char *ops;
        int n;
    };
    const Case cases[] = {
        {"empty record, last entry", "", -1},
        {"empty record, entry 0", "", 0},
        {"entry 0 of a record", "D4 Q16", 0},
        {"entry past the end", "D4 Q16", 3},
        {"entry number far past the end", "D4 Q16", 1000},
        {"negative entry number", "D4 Q16", -2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CBoard board;
        Play(board, c.ops);
        const Position pos = Build(board, c.n);
        EXPECT_EQ(pos[0], -1);
        // The other 360 cells must still hold the sentinel, so a caller can't expect its buffer to
        // be cleared when the first element is -1.
        EXPECT_EQ(std::count(pos.begin() + 1, pos.end(), kSentinel), 360);
    }
}

TEST(BoardPositionTest, SmallBoardWritesOnlyItsOwnPoints) {
    CBoard board = Board9("E5 J9");
    const Position pos = Build(board);
    EXPECT_EQ(WrittenOffBoard(pos, 9), 0);
    EXPECT_EQ(pos[4 * 19 + 4], CBoard::kBlack);
    EXPECT_EQ(pos[8 * 19 + 8], CBoard::kWhite);
}

// --- Recording moves -------------------------------------------------------------------------------------

TEST(BoardAddMoveTest, StoresPointsAndPasses) {
    struct Case {
        const char *text;
        int x;
        int y; // ignored for passes and unreadable moves
    };
    constexpr int kBad = CBoard::kUnreadable;
    // Text after the row number is ignored, as in "H8 12", and a blank between letter and number
    // is accepted. Lower case letters, the letter I, rows above 19 and empty text give an
    // unreadable entry.
    const Case cases[] = {
        {"Q16\r\n", 15, 15}, {"A1\r\n", 0, 0},     {"T19\r\n", 18, 18}, {"K10\r\n", 9, 9},
        {"J9\r\n", 8, 8},    {"H8 12\r\n", 7, 7},  {"D 4\r\n", 3, 3},   {"D\r\n", kBad, 0},
        {"Pass", 19, 0},     {"Pass\r\n", 19, 0},  {"I5\r\n", kBad, 0}, {"q16\r\n", kBad, 0},
        {"Z5\r\n", kBad, 0}, {"D20\r\n", kBad, 0}, {"\r\n", kBad, 0},   {"", kBad, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        CBoard board;
        // The first argument is the number of the preceding entry, so 0 stores entry 1. The result
        // is 1 for unreadable text as well, since such a move still takes up an entry.
        EXPECT_EQ(board.AddMove(0, QString::fromUtf8(c.text)), 1);
        EXPECT_EQ(board.m_nMoveCount, 1);
        EXPECT_EQ(board.m_nMoveX[1], c.x);
        // The row is compared for real points only; for passes and unreadable moves the test
        // leaves its value open.
        if (c.x >= 0 && c.x < 19) {
            EXPECT_EQ(board.m_nMoveY[1], c.y);
        }
    }
}

TEST(BoardAddMoveTest, HugeOrNegativeRowNumbersAreUnreadable) {
    // 2147483648 is one more than a 32-bit int holds, and -2147483648 is the lowest value it
    // holds, where going from row number to index by subtracting 1 would overflow. D0 is the plain
    // case just below row 1.
    for (const char *text : {"D99999999999999999999999\r\n", "D2147483648\r\n", "D-99999999999999999999\r\n",
                             "D-2147483648\r\n", "D0\r\n"}) {
        SCOPED_TRACE(text);
        CBoard board;
        ASSERT_EQ(board.AddMove(0, QString::fromUtf8(text)), 1);
        EXPECT_EQ(board.m_nMoveX[1], CBoard::kUnreadable);
        const Position pos = Build(board);
        EXPECT_EQ(std::count(pos.begin(), pos.end(), CBoard::kEmpty), 361); // shown, without a stone
    }
}

TEST(BoardAddMoveTest, RefusesAMoveWhosePredecessorIsMissing) {
    CBoard board;
    Play(board, "D4 Q16");
    // With two entries, predecessor 5 would create entry 6 and leave 3 to 5 as a gap. A refusal
    // must change neither the count nor the entries, as the checks below confirm.
    EXPECT_EQ(board.AddMove(5, u"Pass\r\n"_s), 0);
    EXPECT_EQ(board.AddMove(-1, u"D4\r\n"_s), 0);
    EXPECT_EQ(board.m_nMoveCount, 2);
    EXPECT_EQ(board.m_nMoveX[6], -1);
    EXPECT_EQ(board.m_nMoveX[3], -1);
}

TEST(BoardAddMoveTest, RepeatedMoveOverwritesItsEntryAndNeverShortensTheList) {
    CBoard board;
    Play(board, "D4 Q16 C3");
    EXPECT_EQ(board.AddMove(2, u"C3\r\n"_s), 1); // the same move again
    // Predecessor 1 means entry 2, white's move, which changes from Q16 to R16. C3 at entry 3
    // stays and the count remains 3, because rewriting an earlier entry does not cut off what
    // follows.
    EXPECT_EQ(board.AddMove(1, u"R16\r\n"_s), 1);
    EXPECT_EQ(board.m_nMoveCount, 3);
    EXPECT_EQ(EntriesText(board), "D4 R16 C3 - - - - -");
    const Position pos = Build(board);
    EXPECT_EQ(pos[15 * 19 + 16], CBoard::kWhite); // R16
    EXPECT_EQ(pos[15 * 19 + 15], CBoard::kEmpty); // Q16
}

TEST(BoardAddMoveTest, AnUnreadableMoveKeepsItsTurnAndThePositionUntilSentAgain) {
    CBoard board;
    Play(board, "D4");
    // Z5 becomes entry 2. If it were dropped instead, the following C3 would land on entry 2 and
    // turn white.
    EXPECT_EQ(board.AddMove(1, u"Z5\r\n"_s), 1);
    EXPECT_EQ(board.m_nMoveCount, 2);
    // The position at it is the one before it, and later moves are taken in their colours.
    EXPECT_EQ(Build(board), Build(board, 1));
    EXPECT_EQ(board.AddMove(2, u"C3\r\n"_s), 1);
    EXPECT_EQ(Build(board)[2 * 19 + 2], CBoard::kBlack);
    EXPECT_EQ(Build(board)[3 * 19 + 3], CBoard::kBlack);
    // An unreadable entry has no text to display.
    EXPECT_EQ(board.EntryText(2), QString());
    // Undone like any move.
    CBoard undone;
    Play(undone, "D4");
    undone.AddMove(1, u"q16\r\n"_s);
    // Undo must also clear the stored column back to -1, not just lower the count.
    undone.UndoLastMove();
    EXPECT_EQ(undone.m_nMoveCount, 1);
    EXPECT_EQ(undone.m_nMoveX[2], -1);

    // A resend with readable text replaces the unreadable entry in place, so the record ends as if
    // the move had arrived correctly the first time.
    EXPECT_EQ(board.AddMove(1, u"Q16\r\n"_s), 1);
    EXPECT_EQ(board.AddMove(2, u"C3\r\n"_s), 1);
    EXPECT_EQ(EntriesText(board), "D4 Q16 C3 - - - - -");
}

TEST(BoardAddMoveTest, EntriesAbove999AreNotStored) {
    CBoard board;
    // Predecessors 0 to 998 fill entries 1 to 999, the highest number that can be stored.
    for (int n = 0; n < 999; ++n)
        ASSERT_EQ(board.AddMove(n, u"Pass\r\n"_s), 1);
    ASSERT_EQ(board.m_nMoveCount, 999);
    EXPECT_EQ(board.AddMove(999, u"D4\r\n"_s), 0);
    // Scoring markers and removals take up entries like moves do, so the same limit has to hold
    // for them; the pass at entry 999 must survive both calls.
    board.AddScoringMarker();
    board.ParseRemovingLine(u"D4\r\n");
    EXPECT_EQ(board.m_nMoveCount, 999);
    EXPECT_EQ(board.m_nMoveX[999], CBoard::kPass);
    EXPECT_EQ(board.AddMove(998, u"D4\r\n"_s), 1); // the last entry can still be resent
    EXPECT_EQ(board.m_nMoveX[999], 3);
}

// --- Undo ------------------------------------------------------------------------------------------------

TEST(BoardUndoTest, DropsTheLastEntryOrTheWholeScoringTail) {
    // The expected text covers entries 1 to 8, so entries that were undone must read "-" again.
    struct Case {
        const char *ops;
        int nCount;
        const char *entries;
    };
    // Undo after scoring drops the removals, the marker and the second of the two passes. "D4 Q16
    // Pass Pass S R:D4" has six entries and keeps three, so play resumes after the first pass.
    // Undo on an empty record leaves it empty.
    const Case cases[] = {
        {"U", 0, "- - - - - - - -"},
        {"D4 Q16 U", 1, "D4 - - - - - - -"},
        {"D4 Pass U", 1, "D4 - - - - - - -"},
        {"D4 U U U", 0, "- - - - - - - -"},
        {"D4 Q16 Pass Pass S U", 3, "D4 Q16 Pass - - - - -"},
        {"D4 Q16 Pass Pass S R:D4 U", 3, "D4 Q16 Pass - - - - -"},
        {"D4 Pass Pass S R:D4 R:Q16 U", 2, "D4 Pass - - - - - -"},
        {"Pass Pass S U", 1, "Pass - - - - - - -"},
        {"D4 Q16 Pass Pass S R:D4 U Pass", 4, "D4 Q16 Pass Pass - - - -"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ops);
        CBoard board;
        Play(board, c.ops);
        EXPECT_EQ(board.m_nMoveCount, c.nCount);
        EXPECT_EQ(EntriesText(board), c.entries);
        // Entry 0 holds column 0, unlike unused entries with -1, and repeated undo must not reach
        // down to it.
        EXPECT_EQ(board.m_nMoveX[0], 0);
    }
}

TEST(BoardUndoTest, UndoneStonesLeaveThePosition) {
    CBoard board = Board9("E5 D5 U");
    // This check also performs the undo that the next line depends on: E5, the only entry left,
    // goes, and the call returns the same board.
    EXPECT_EQ(&board.UndoLastMove(), &board);
    EXPECT_EQ(board.m_nMoveCount, 0);
    Play(board, "C3");
    const Position pos = Build(board);
    // The first nine rows are 171 cells, including off-board ones that still hold the sentinel and
    // so don't count as black.
    EXPECT_EQ(std::count(pos.begin(), pos.begin() + 9 * 19, CBoard::kBlack), 1);
    EXPECT_EQ(pos[2 * 19 + 2], CBoard::kBlack);
}

TEST(BoardUndoTest, AfterAScoringUndoAMoveMustFollowTheFirstPass) {
    CBoard board;
    Play(board, "D4 Q16 Pass Pass S R:D4 U");
    // Entries 5 and 6 were the scoring entries; a move numbered as if they still stood has no predecessor.
    EXPECT_EQ(board.AddMove(5, u"K10\r\n"_s), 0);
    EXPECT_EQ(board.AddMove(4, u"K10\r\n"_s), 0);
    EXPECT_EQ(board.AddMove(3, u"K10\r\n"_s), 1);
    EXPECT_EQ(EntriesText(board), "D4 Q16 Pass K10 - - - -");
}

// --- Players and the info line ---------------------------------------------------------------------------

TEST(BoardPlayersTest, StripRank) {
    // The name is cut at the first "[" and blanks around it are dropped. A rank without a bracket,
    // as in "bob 2d", stays part of the name, and a name that is only a rank becomes empty.
    const std::pair<const char *, const char *> cases[] = {
        {"alice [3k]", "alice"}, {"  alice  ", "alice"}, {"alice[3k*]", "alice"},
        {"a[b[c", "a"},          {"[5d]", ""},           {"", ""},
        {"bob 2d", "bob 2d"},
    };
    for (auto [name, stripped] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(CBoard::StripRank(QString::fromUtf8(name)), QString::fromUtf8(stripped));
    }
}

TEST(BoardPlayersTest, MatchPlayersIgnoresRanksAndOrder) {
    CBoard board;
    board.SetPlayers(u"alice [3k]"_s, u"bob[1d]"_s, 19);
    struct Case {
        const char *a;
        const char *b;
        int nMatch;
    };
    // The two names may come in either order but must cover both players, so "alice" twice fails.
    // Case matters, and a shortened name such as "ali" or "bo" does not match.
    const Case cases[] = {
        {"bob [2d]", "alice", 1}, {"alice", "bob", 1},   {" alice ", "bob [5k]", 1},
        {"Alice", "bob", 0},      {"alice", "alice", 0}, {"alice", "carol", 0},
        {"bob", "", 0},           {"ali", "bob", 0},     {"alice", "bo", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " / " << c.b);
        EXPECT_EQ(board.MatchPlayers(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.nMatch);
    }
    // Blanks before a board's names count for nothing either.
    board.SetPlayers(u"  carol[2k]"_s, u" dave "_s, 19);
    EXPECT_EQ(board.MatchPlayers(u"dave"_s, u"carol"_s), 1);
    EXPECT_EQ(board.MatchPlayers(u"dave"_s, u"caro"_s), 0);
}

TEST(BoardPlayersTest, InfoText) {
    CBoard board;
    board.m_nGameNo = 12;
    board.SetPlayers(u"alice [3k]"_s, u"bob"_s, 19);
    board.SetKomi(u"6.5"_s);
    EXPECT_EQ(board.GetInfoText(Taken(board)),
              u"12: 黒：alice [3k]　ハマ：0　白：bob　ハマ：0　置き石0子　コミ6.5目"_s);

    // Percent signs in player names have to come out unchanged. Filling in the text one argument
    // after another would take the "%1" or "%2" in a name for a placeholder.
    board.SetPlayers(u"%1%d"_s, u"%2"_s, 9);
    SetHandicap(board, 2);
    Play(board, "B3 Pass D3 Pass C2 Pass C4"); // white takes a handicap stone
    // The captured black stone is listed after white's name: the figure beside a player is what
    // that player has taken.
    EXPECT_EQ(board.GetInfoText(Taken(board)),
              u"12: 黒：%1%d　ハマ：0　白：%2　ハマ：1　置き石2子　コミ6.5目"_s);
}

TEST(BoardClocksTest, EachSideAsMinutesAndSecondsWithItsStones) {
    // Stones of -1 mean that no byo-yomi count is shown. The elapsed seconds are charged only to
    // the side to move, which follows from whether nMoves is even or odd.
    struct Case {
        const char *name;
        int nBlack, nWhite, nBlackStones, nWhiteStones, nMoves;
        qint64 nElapsed;
        const char16_t *black;
        const char16_t *white;
        bool bBlackToMove;
    } cases[] = {
        {"black to move runs down", 300, 600, -1, -1, 10, 5, u"4:55", u"10:00", true},
        {"white to move runs down", 300, 600, -1, -1, 11, 61, u"5:00", u"8:59", false},
        {"seconds below ten keep two digits", 65, 3605, -1, -1, 0, 0, u"1:05", u"60:05", true},
        {"byo-yomi stones follow the time", 42, 600, 25, -1, 0, 0, u"0:42(25手)", u"10:00", true},
        {"never below zero", 30, 600, 3, -1, 0, 90, u"0:00(3手)", u"10:00", true},
        {"main time run out, no period yet", 300, 30, -1, -1, 1, 31, u"5:00", u"秒読み", false},
        {"a time the server sent below zero", -5, 600, -1, -1, 1, 0, u"0:00", u"10:00", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CBoard board;
        board.m_nBlackTime = c.nBlack;
        board.m_nWhiteTime = c.nWhite;
        board.m_nBlackStones = c.nBlackStones;
        board.m_nWhiteStones = c.nWhiteStones;
        // Passes are enough here, as only the number of entries decides whose clock runs.
        for (int n = 0; n < c.nMoves; ++n)
            ASSERT_EQ(board.AddEntry(n, CBoard::kPass, 0), 1);
        const SClocks clocks = board.ClocksAt(c.nElapsed);
        EXPECT_EQ(clocks.Text(true), QString::fromUtf16(c.black));
        EXPECT_EQ(clocks.Text(false), QString::fromUtf16(c.white));
        EXPECT_EQ(clocks.bBlackToMove, c.bBlackToMove);
    }
}

TEST(BoardRecordTest, ResetGameRestartsTheRecordAndKeepsTheGame) {
    CBoard board;
    // The values of a new board: size 19, komi 0.5, and entry 0 set apart from the unused entries
    // by column 0 instead of -1.
    EXPECT_EQ(board.m_nSize, 19);
    EXPECT_EQ(board.m_strKomi, u"0.5"_s);
    EXPECT_EQ(board.m_nMoveX[0], 0);
    EXPECT_EQ(board.m_nMoveX[1], -1);

    board.SetPlayers(u"alice"_s, u"bob"_s, 13);
    board.SetKomi(u"5.5"_s);
    board.m_nGameNo = 7;
    board.m_nBlackTime = 300;
    SetHandicap(board, 3);
    Play(board, "D4 Pass Pass S");
    Build(board);

    // Fixing the clock lets the start time be compared exactly. It is set back to -1 right after
    // the reset so that the fixed time does not carry over into later tests.
    SetNowForTest(1700000000);
    board.ResetGame();
    SetNowForTest(-1);
    // Reset clears what belongs to the moves, that is the entries, the count and the handicap, and
    // restarts the clock. Names, size, komi, game number and remaining time belong to the game and
    // stay.
    EXPECT_EQ(board.m_nMoveCount, 0);
    EXPECT_EQ(board.m_nHandicap, 0);
    EXPECT_EQ(EntriesText(board), "- - - - - - - -");
    EXPECT_EQ(board.m_nMoveX[0], 0);
    EXPECT_EQ(board.m_tClockStart, 1700000000);
    EXPECT_EQ(board.m_strBlackName, u"alice"_s);
    EXPECT_EQ(board.m_nSize, 13);
    EXPECT_EQ(board.m_strKomi, u"5.5"_s);
    EXPECT_EQ(board.m_nGameNo, 7);
    EXPECT_EQ(board.m_nBlackTime, 300);
    EXPECT_EQ(Build(board)[0], -1);
}

// --- Points off the board --------------------------------------------------------------------------------

TEST(BoardOffBoardTest, MovesOffTheBoardPlaceNothing) {
    // The first three are points of a 19x19 grid outside this 9x9 board; the others have no usable
    // row.
    const char *const moves[] = {"J10", "K5", "T19", "D0", "D-3", "D99999999999999999999", "D"};
    for (const char *move : moves) {
        SCOPED_TRACE(move);
        CBoard board;
        board.m_nSize = 9;
        // The odd move is entry 2, white's turn, and still counts. That makes E6 entry 3 and
        // black, and E4 entry 4 and white; were it skipped, both colours would swap.
        EXPECT_TRUE(Play(board, std::string("E5 ") + move + " E6 E4"));
        EXPECT_EQ(board.m_nMoveCount, 4);
        EXPECT_EQ(ToDiagram(Build(board), 9), Diagram(R"(
.........
.........
.........
....X....
....X....
....O....
.........
.........
.........
)"));
        EXPECT_EQ(WrittenOffBoard(Build(board), 9), 0);
    }
}

TEST(BoardOffBoardTest, SizesOtherThanTheThreeStayInsideTheGrid) {
    struct Case {
        int nSize;
        int nLines; // points written per side
    };
    // The number of lines written is the size held between 0 and 19: -5 gives 0 and 1000 gives 19.
    const Case cases[] = {{0, 0}, {-5, 0}, {1, 1}, {5, 5}, {20, 19}, {25, 19}, {1000, 19}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nSize);
        CBoard board;
        board.m_nSize = c.nSize;
        SetHandicap(board, 4); // no handicap points for these sizes
        Play(board, "A1 T19 E5 B1 A2 R:A1 Pass Pass S");
        const Position pos = Build(board);
        // For sizes 0 and -5 no cell at all may change, not even the first one that otherwise
        // carries the -1.
        EXPECT_EQ(WrittenOffBoard(pos, c.nLines), 0);
        for (int y = 0; y < c.nLines; ++y)
            for (int x = 0; x < c.nLines; ++x)
                ASSERT_GE(pos[y * 19 + x], 0) << PointName(x, y);
        // With handicap entry 1 places nothing, so A1 is white, T19 black and E5 white.
        if (c.nLines == 19) {
            EXPECT_EQ(pos[18 * 19 + 18], CBoard::kBlack);
        }
        // E5 exists only from five lines upward. Its colour must hold although a removal and a
        // scoring marker follow it.
        if (c.nLines >= 5) {
            EXPECT_EQ(pos[4 * 19 + 4], CBoard::kWhite);
        }
    }
}

TEST(BoardOffBoardTest, HandicapStonesNeverShareALabelWithALateMove) {
    // Handicap 9, then passes up to entry 983, where black plays A1; white then takes the tengen stone and
    // A1. Were the handicap labels 999 downward, A1 and tengen would carry the same label 983 and each would
    // lend the other its liberties.
    CBoard board;
    SetHandicap(board, 9);
    // The handicap already counts as entry 1, so this adds passes for entries 2 to 982.
    while (board.m_nMoveCount < 982)
        ASSERT_EQ(board.AddMove(board.m_nMoveCount, u"Pass\r\n"_s), 1);
    // A1 is entry 983 and black. White's K9, K11, J10 and L10 fall on 984, 986, 988 and 990 and
    // take the tengen stone; B1 and A2 on 992 and 994 take the stone on A1.
    ASSERT_TRUE(Play(board, "A1 K9 Pass K11 Pass J10 Pass L10 Pass B1 Pass A2"));
    ASSERT_EQ(board.m_nMoveCount, 994);
    // Padding to 999 makes the replay to the last entry run over a full record.
    while (board.m_nMoveCount < 999)
        ASSERT_EQ(board.AddMove(board.m_nMoveCount, u"Pass\r\n"_s), 1);

    struct Case {
        int n;
        bool bTengen;
        bool bA1;
        int nBlackCaptured;
    };
    // 989 is just before the first capture and 990 is the capture itself. 994 is the second, and
    // -1 replays all 999 entries with the same result.
    const Case cases[] = {
        {989, true, true, 0}, {990, false, true, 1}, {994, false, false, 2}, {-1, false, false, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.n);
        const Position pos = Build(board, c.n);
        EXPECT_EQ(pos[9 * 19 + 9], c.bTengen ? CBoard::kBlack : CBoard::kEmpty);
        EXPECT_EQ(pos[0], c.bA1 ? CBoard::kBlack : CBoard::kEmpty);
        // Eight of the nine handicap stones stay throughout, and each bool adds 1 while its stone
        // stands: 10 black stones at entry 989, 9 at 990 and 8 from 994 on.
        EXPECT_EQ(std::count(pos.begin(), pos.end(), CBoard::kBlack), 8 + c.bTengen + c.bA1);
        EXPECT_EQ(Taken(board, c.n).nBlackCaptured, c.nBlackCaptured);
    }
}
