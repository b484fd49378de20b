// Scoring: removals, prisoners and territory, from records written as diagrams.
#include "BoardTestSupport.h"

#include <gtest/gtest.h>

using namespace boardtest;

// Black wall on D, white wall on F, two dead white stones at B5 and B6.
constexpr const char *kWalls = R"(
...X.O...
...X.O...
...X.O...
.O.X.O...
.O.X.O...
...X.O...
...X.O...
...X.O...
...X.O...
)";

// Each case removes at one point of a freshly scored kWalls and checks the whole board and both
// prisoner counts. A removal takes the entire group, so B5 and B6 give the same board and two
// white prisoners. D5 takes the nine stones of the black wall, and the ground behind it then
// touches only white.
TEST(BoardScoringTest, RemovalsCountPrisonersAndLeaveTerritory) {
    struct Case {
        const char *removal;
        const char *diagram;
        int nBlackCaptured;
        int nWhiteCaptured;
    };
    // What scoring alone makes of kWalls. The left side touches the black wall and the two white
    // stones, and column E lies between both walls, so neither is anyone's; only the right side is
    // white's.
    const char *const kUnchanged = R"(
...X.Owww
...X.Owww
...X.Owww
.O.X.Owww
.O.X.Owww
...X.Owww
...X.Owww
...X.Owww
...X.Owww
)";
    const Case cases[] = {
        {"R:B5", R"(
bbbX.Owww
bbbX.Owww
bbbX.Owww
bbbX.Owww
bbbX.Owww
bbbX.Owww
bbbX.Owww
bbbX.Owww
bbbX.Owww
)",
         0, 2},
        {"R:B6", R"(
bbbX.Owww
bbbX.Owww
bbbX.Owww
bbbX.Owww
bbbX.Owww
bbbX.Owww
bbbX.Owww
bbbX.Owww
bbbX.Owww
)",
         0, 2},
        {"R:D5", R"(
wwwwwOwww
wwwwwOwww
wwwwwOwww
wOwwwOwww
wOwwwOwww
wwwwwOwww
wwwwwOwww
wwwwwOwww
wwwwwOwww
)",
         9, 0},
        {"R:A1", kUnchanged, 0, 0},  // empty point
        {"R:Z5", kUnchanged, 0, 0},  // not a column
        {"R:B10", kUnchanged, 0, 0}, // above the board
        {"R:B0", kUnchanged, 0, 0},  // below the board
        {"R:K5", kUnchanged, 0, 0},  // right of a 9x9 board
        {"R:", kUnchanged, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.removal);
        CBoard board = Board9(ScoringRecordFromDiagram(kWalls));
        Play(board, c.removal);
        EXPECT_EQ(ToDiagram(Build(board), 9), Diagram(c.diagram));
        EXPECT_EQ(Taken(board).nBlackCaptured, c.nBlackCaptured);
        EXPECT_EQ(Taken(board).nWhiteCaptured, c.nWhiteCaptured);
    }
}

// Territory stays on show until a stone is played: passes after R:B5 leave it in place, while the
// stone at H1 resumes play and clears it.
TEST(BoardScoringTest, TerritoryFollowsTheScoringFlag) {
    struct Case {
        const char *suffix;
        bool bTerritory;
    };
    const Case cases[] = {
        {"", true}, {"R:B5", true}, {"R:B5 Pass", true}, {"R:B5 Pass Pass", true}, {"R:B5 H1", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.suffix);
        CBoard board = Board9(ScoringRecordFromDiagram(kWalls));
        Play(board, c.suffix);
        const Position pos = Build(board);
        const bool bTerritory = std::any_of(pos.begin(), pos.end(), [](int v) { return v == 3 || v == 4; });
        EXPECT_EQ(bTerritory, c.bTerritory);
    }
    CBoard before = Board9(ScoringRecordFromDiagram(kWalls));
    // Leaving out the last entry, the scoring marker, shows that the flag depends on how far the
    // record is replayed, not on what the board holds later.
    const Position pos = Build(before, before.m_nMoveCount - 1); // the pass before scoring began
    EXPECT_FALSE(std::any_of(pos.begin(), pos.end(), [](int v) { return v == 3 || v == 4; }));
}

// A region gets a colour only when every stone it touches has that colour. The cases reach this in
// different ways, such as stones only above or below, or two branches that join further up. In the
// latter the one white stone, J9, lies far from the lower left branch, yet makes it neutral, while
// A1 is shut off by A2 and B1 and stays black's.
TEST(BoardScoringTest, MarksRegionsByTheColoursThatTouchThem) {
    struct Case {
        const char *name;
        const char *stones;
        const char *scored;
    };
    const Case cases[] = {
        {"empty board touches nobody", R"(
.........
.........
.........
.........
.........
.........
.........
.........
.........
)",
         R"(
.........
.........
.........
.........
.........
.........
.........
.........
.........
)"},
        {"one black stone owns the board", R"(
.........
.........
.........
.........
....X....
.........
.........
.........
.........
)",
         R"(
bbbbbbbbb
bbbbbbbbb
bbbbbbbbb
bbbbbbbbb
bbbbXbbbb
bbbbbbbbb
bbbbbbbbb
bbbbbbbbb
bbbbbbbbb
)"},
        {"a region shared by both colours is nobody's (seki-like)", kWalls, R"(
...X.Owww
...X.Owww
...X.Owww
.O.X.Owww
.O.X.Owww
...X.Owww
...X.Owww
...X.Owww
...X.Owww
)"},
        {"stones touching only from above and below", R"(
.........
.........
.........
OOOOOOOOO
XXXXXXXXX
.........
.........
.........
.........
)",
         R"(
wwwwwwwww
wwwwwwwww
wwwwwwwww
OOOOOOOOO
XXXXXXXXX
bbbbbbbbb
bbbbbbbbb
bbbbbbbbb
bbbbbbbbb
)"},
        {"two branches that meet higher up form one region", R"(
........O
.........
.........
.........
.........
....X....
....X....
X...X....
.X..X....
)",
         R"(
........O
.........
.........
.........
.........
....X....
....X....
X...X....
bX..X....
)"},
        {"pockets of each colour beside a neutral gap", R"(
.X.X.O.O.
.X.X.O.O.
XXXX.OOOO
.........
.........
.........
.........
.........
.........
)",
         R"(
bXbX.OwOw
bXbX.OwOw
XXXX.OOOO
.........
.........
.........
.........
.........
.........
)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CBoard board = Board9(ScoringRecordFromDiagram(c.stones));
        EXPECT_EQ(ToDiagram(Build(board), 9), Diagram(c.scored));
    }
}
