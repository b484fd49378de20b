// The game lines read alone: real NNGS lines, and lines a few characters longer or shorter.
#include <gtest/gtest.h>

#include "boards/Board.h"
#include "boards/GameLines.h"
#include "support/QtPrinters.h"

namespace {

// Decodes UTF-8, so lines and expected names can be written as plain literals and still compare as
// QString with what the parsers return.
QString L(const char *s) {
    return QString::fromUtf8(s);
}

// In each bracket the second number is the clock and the third the stones; the first is not among
// the results. From "(5 12 25)" the row expects wt 12 and ws 25. White stands before "vs", Black
// after it.
TEST(GameLinesTest, Headers) {
    struct Case {
        const char *line;
        // When false, the remaining columns are fillers that no check reads, because the loop
        // moves on before it reaches them.
        bool bHeader;
        int g;
        const char *white;
        const char *black;
        int wt, ws, bt, bs;
    };
    const Case cases[] = {
        {"15 Game 1 I: bob (0 600 -1) vs alice (0 600 -1)\r\n", true, 1, "bob", "alice", 600, -1, 600, -1},
        {"15 Game 123 I: bob [3k] (5 12 25) vs alice [2d*] (0 594 1)\r\n", true, 123, "bob [3k]",
         "alice [2d*]", 12, 25, 594, 1},
        // Shorter: the clocks cut off, then the names too.
        {"15 Game 7 I: bob (0 600 -1) vs alice (0\r\n", true, 7, "bob", "alice", 600, -1, 0, 0},
        {"15 Game 7 I: bob\r\n", true, 7, "", "", 0, 0, 0, 0},
        {"15 Game \r\n", true, 0, "", "", 0, 0, 0, 0},
        {"15 Game -4 I: a (0 1 2) vs b (0 3 4)\r\n", true, 0, "a", "b", 1, 2, 3, 4},
        // Longer: a huge clock saturates instead of overflowing.
        {"15 Game 9 I: a (0 99999999999 -1) vs b (0 -99999999999 -1) extra\r\n", true, 9, "a", "b", 1000000,
         -1, -1000000, -1},
        {"15   8(B): K11\r\n", false, 0, "", "", 0, 0, 0, 0},
        {"9 Game 1 I: bob\r\n", false, 0, "", "", 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<SGameHeader> h = ParseGameHeader(L(c.line));
        // Fatal on purpose: a mismatch ends the test here, so the checks below never dereference
        // an empty optional.
        ASSERT_EQ(h.has_value(), c.bHeader);
        if (!h)
            continue;
        // A missing or negative game number reads as 0 while the line still counts as a header, so
        // a caller has to be ready for game 0.
        EXPECT_EQ(h->nGameNo, c.g);
        EXPECT_EQ(h->strWhite, L(c.white));
        EXPECT_EQ(h->strBlack, L(c.black));
        // Clocks are held within plus and minus 1000000: 99999999999, too big for a 32-bit int,
        // comes out as 1000000. A bracket cut off after its first number gives 0 for clock and
        // stones.
        EXPECT_EQ(h->nWhiteTime, c.wt);
        EXPECT_EQ(h->nWhiteStones, c.ws);
        EXPECT_EQ(h->nBlackTime, c.bt);
        EXPECT_EQ(h->nBlackStones, c.bs);
    }
}

// Points become zero-based columns and rows, and the column letters skip I: K11 is x 9, y 10, and
// T19 is 18, 18. That is why I5 is unreadable, like D20, which lies above row 19.
TEST(GameLinesTest, Moves) {
    using K = SGameMove;
    struct Case {
        const char *line;
        SGameMove::EKind kind;
        int n;
        // 0 marks a line that is not a move; the loop then leaves the colour unchecked.
        char colour;
        int x, y, handicap;
    };
    const Case cases[] = {
        {"15   8(B): K11\r\n", K::kStone, 8, 'B', 9, 10, 0},
        {"15  13(W): Pass\r\n", K::kPass, 13, 'W', -1, -1, 0},
        {"15   0(B): Handicap 3\r\n", K::kHandicap, 0, 'B', -1, -1, 3},
        {"15   0(B): Handicap\r\n", K::kHandicap, 0, 'B', -1, -1, 0},
        // Wider and narrower move numbers.
        {"15 1234(W): T19\r\n", K::kStone, 1234, 'W', 18, 18, 0},
        {"15 8(B): A1\r\n", K::kStone, 8, 'B', 0, 0, 0},
        // Points that name no point of any board.
        {"15  10(B): Z5\r\n", K::kUnreadable, 10, 'B', -1, -1, 0},
        {"15  10(B): q16\r\n", K::kUnreadable, 10, 'B', -1, -1, 0},
        {"15  10(B): I5\r\n", K::kUnreadable, 10, 'B', -1, -1, 0},
        {"15  20(B): D\r\n", K::kUnreadable, 20, 'B', -1, -1, 0},
        {"15  20(B): D20\r\n", K::kUnreadable, 20, 'B', -1, -1, 0},
        {"15  20(B): \r\n", K::kUnreadable, 20, 'B', -1, -1, 0},
        // No move number, or no move.
        {"15    (B): K11\r\n", K::kNotAMove, -1, 0, -1, -1, 0},
        {"15  -3(B): K11\r\n", K::kNotAMove, -1, 0, -1, -1, 0},
        {"15   8(B)K11\r\n", K::kNotAMove, -1, 0, -1, -1, 0},
        {"15 \r\n", K::kNotAMove, -1, 0, -1, -1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        const SGameMove m = ParseMoveLine(L(c.line));
        EXPECT_EQ(m.eKind, c.kind);
        // An unreadable point keeps its move number and colour, so it can be told from a line that
        // is no move at all, which gives -1.
        EXPECT_EQ(m.nMoveNo, c.n);
        if (c.colour) {
            EXPECT_EQ(m.chColour, QChar(c.colour));
        }
        // Only a stone has coordinates; a pass, a handicap and an unreadable point all leave both
        // at -1.
        EXPECT_EQ(m.nX, c.x);
        EXPECT_EQ(m.nY, c.y);
        // "Handicap" without a count is still a handicap move, with 0 stones.
        EXPECT_EQ(m.nHandicap, c.handicap);
    }
}

TEST(GameLinesTest, TheNineAndTwentyEightLinesOfAGame) {
    // Shared by three parsers that each return a game number or nothing.
    struct AddCase {
        const char *line;
        std::optional<int> g;
    };
    // The unnumbered adding line gives nothing, just as an unrelated line does, so an empty result
    // alone does not say that no game was added.
    const AddCase adds[] = {
        {"9 Adding game to observation list.\r\n", std::nullopt},
        {"9 Adding game 12 to observation list.\r\n", 12},
        {"9 Adding game 123\r\n", 123},
        {"9 Adding game\r\n", std::nullopt},
        {"9 Adding game -5 to observation list.\r\n", std::nullopt},
        {"9 Removing game 1 from observation list.\r\n", std::nullopt},
    };
    for (const AddCase &c : adds) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ParseAddingGame(L(c.line)), c.g);
    }

    // The number counts only between both brackets: padding as in "[ 77]" is skipped, but "[1
    // with" without its closing bracket gives nothing.
    const AddCase creates[] = {
        {"9 Creating match [1] with bob.\r\n", 1},
        {"9 Creating match [ 77] with zz.\r\n", 77},
        {"9 Creating match [123456] with a.\r\n", 123456},
        {"9 Creating match [] with bob.\r\n", std::nullopt},
        {"9 Creating match [1 with bob.\r\n", std::nullopt},
        {"9 Creating match\r\n", std::nullopt},
    };
    for (const AddCase &c : creates) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ParseCreatingMatch(L(c.line)), c.g);
    }

    // The line end stays attached to the point, while blanks around the point are dropped. Without
    // the @ there is no point and the result is empty.
    EXPECT_EQ(ParseRemovingPoint(L("9 Removing @ C3\r\n")), QStringLiteral("C3\r\n"));
    EXPECT_EQ(ParseRemovingPoint(L("9 Removing @C3 \r\n")), QStringLiteral("C3\r\n"));
    EXPECT_EQ(ParseRemovingPoint(L("9 Removing \r\n")), QString());

    const std::optional<SUndidMove> undid = ParseUndidMove(L("28 bob undid the last move (D4) .\r\n"));
    ASSERT_TRUE(undid);
    EXPECT_EQ(undid->strPlayer, QStringLiteral("bob"));
    EXPECT_EQ(undid->strMove, QStringLiteral("D4"));
    const std::optional<SUndidMove> bare = ParseUndidMove(L("28 bob undid the last move\r\n"));
    // The point in brackets is optional: without it the line is still an undo, with an empty move.
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->strMove, QString());
    // The observer's wording belongs to ParseObservedUndo below; it names a game where this one
    // names a player.
    EXPECT_FALSE(ParseUndidMove(L("28 Undo in game 1: bob vs alice:  R16\r\n")));

    const AddCase undos[] = {
        {"28 Undo in game 1: bob vs alice:  R16\r\n", 1},
        {"28 Undo in game 205: x vs y: Pass\r\n", 205},
        {"28 Undo in game : x\r\n", std::nullopt},
        {"28 Undo in game \r\n", std::nullopt},
    };
    for (const AddCase &c : undos) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ParseObservedUndo(L(c.line)), c.g);
    }

    // The words "restarted your game" are not enough: the second line has them, but under 21 and
    // without the game number, and is refused.
    EXPECT_TRUE(IsGameRestarted(L("9 Game 5: bob has restarted your game.\r\n")));
    EXPECT_FALSE(IsGameRestarted(L("21 bob restarted your game\r\n")));
}

} // namespace
