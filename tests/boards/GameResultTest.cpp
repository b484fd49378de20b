// The server's result lines, as NNGS writes them, read into how the game ended and said in Japanese.
#include "boards/GameResult.h"

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

namespace {

// Each accepted row has the same two players, White first, so only the number, the kind of end and
// the text vary. The leading code may be 22, 21, 9 or absent, but the same braces inside a tell
// (24) are refused.
TEST(GameResultTest, GameEndLines) {
    struct Case {
        const char16_t *line;
        int nGame; // -1: not an end line
        // For lines that are no end, this and the text are fillers; the loop skips them.
        EGameEnd eEnd;
        const char16_t *text;
    };
    const Case cases[] = {
        // A count: the scores decide, whatever the words say (NNGS's wording, sic).
        {u"22 {Game 1: bob vs alice : White resigns. W 0.5 B 3.0}\r\n", 1, EGameEnd::Scored,
         u"黒の2.5目勝ち"},
        {u"9 {Game 1: bob vs alice : White resigns. W 0.5 B 3.0}\r\n", 1, EGameEnd::Scored, u"黒の2.5目勝ち"},
        {u"21 {Game 12: bob vs alice : Black resigns. W 70.5 B 10.0}\r\n", 12, EGameEnd::Scored,
         u"白の60.5目勝ち"},
        {u"21 {Game 3: bob vs alice : W 6.5 B 6.5}\r\n", 3, EGameEnd::Scored, u"持碁"},
        {u"21 {Game 3: bob vs alice : White resigns. W 4.5 B 8.5}\r\n", 3, EGameEnd::Scored, u"黒の4目勝ち"},
        {u"21 {Game 2: bob vs alice : Black resigns.}\r\n", 2, EGameEnd::Resigned, u"白の中押し勝ち"},
        {u"9 {Game 2: bob vs alice : White resigns.}\r\n", 2, EGameEnd::Resigned, u"黒の中押し勝ち"},
        {u"{Game 1: bob vs alice : Black forfeits on time.}\r\n", 1, EGameEnd::Time, u"白の時間切れ勝ち"},
        {u"21 {Game 1: bob vs alice : White forfeits on time.}\r\n", 1, EGameEnd::Time, u"黒の時間切れ勝ち"},
        {u"21 {Game 4: bob vs alice : has adjourned.}\r\n", 4, EGameEnd::Adjourned, u"打ち掛け"},
        // Not an end: a game started, another announcement, cut lines, a brace in a tell.
        {u"21 {Game 5: bob vs alice : has started.}\r\n", -1, EGameEnd::None, u""},
        {u"21 {Match 5: bob vs alice}\r\n", -1, EGameEnd::None, u""},
        {u"21 {Game 5: bob vs alice", -1, EGameEnd::None, u""},
        {u"21 {Game : bob vs alice : Black resigns.}\r\n", -1, EGameEnd::None, u""},
        {u"21 {Game 5 bob vs alice : Black resigns.}\r\n", -1, EGameEnd::None, u""},
        {u"21 {Game 5: bob alice : Black resigns.}\r\n", -1, EGameEnd::None, u""},
        {u"24 *carol*: {Game 5: bob vs alice : Black resigns.}\r\n", -1, EGameEnd::None, u""},
        {u"", -1, EGameEnd::None, u""},
    };
    for (const Case &c : cases) {
        const QString line = QString::fromUtf16(c.line);
        SCOPED_TRACE(line.toStdString());
        const std::optional<SGameEndLine> end = ParseGameEndLine(line);
        // Must be fatal, since the checks below dereference the result.
        ASSERT_EQ(end.has_value(), c.nGame != -1);
        if (!end)
            continue;
        EXPECT_EQ(end->nGame, c.nGame);
        EXPECT_EQ(end->strWhite, QStringLiteral("bob"));
        EXPECT_EQ(end->strBlack, QStringLiteral("alice"));
        EXPECT_EQ(end->result.eEnd, c.eEnd);
        // The text names the winner, so "Black resigns" becomes a win for White. With scores it
        // gives the difference: 3.0 - 0.5 is 2.5 points for Black, 8.5 - 4.5 is written as 4
        // without a decimal, and 6.5 each is a draw.
        EXPECT_EQ(GameResultText(end->result), QString::fromUtf16(c.text));
    }
}

TEST(GameResultTest, ResignedAndByoyomiLines) {
    EXPECT_EQ(ParseResignedName(u"9 bob has resigned the game.\r\n"), QStringLiteral("bob"));
    // Refused in turn: no name, a tell (24) quoting the sentence, a name of two words, and a
    // sentence cut short. The tell matters because otherwise a chat message could pass for a
    // resignation.
    for (const char16_t *other : {u"9 has resigned the game.\r\n", u"24 bob has resigned the game.\r\n",
                                  u"9 a b has resigned the game.\r\n", u"9 bob has resigned.\r\n"}) {
        SCOPED_TRACE(QString::fromUtf16(other).toStdString());
        // Failure is an empty string here, not an empty optional as with the other parsers in
        // these tests.
        EXPECT_TRUE(ParseResignedName(other).isEmpty());
    }

    // Two server sentences arrive joined in one line, with the second "9 " in the middle. The
    // first names the player; the second gives the stones and minutes.
    const auto you =
        ParseByoyomiLine(u"9 The player alice is now in byo-yomi.9 You have 25 stones and 1 minutes.\r\n");
    ASSERT_TRUE(you);
    EXPECT_EQ(you->strPlayer, QStringLiteral("alice"));
    // "You have" or "He has" decides this flag, not the name: both lines name alice.
    EXPECT_TRUE(you->bYou);
    EXPECT_EQ(you->nStones, 25);
    EXPECT_EQ(you->nMinutes, 1);
    const auto he =
        ParseByoyomiLine(u"9 The player alice is now in byo-yomi.9 He has 25 stones and 10 minutes.\r\n");
    ASSERT_TRUE(he);
    EXPECT_FALSE(he->bYou);
    EXPECT_EQ(he->nMinutes, 10);
    // The tail cut off: the player is still named, the counts are unknown.
    const auto cut = ParseByoyomiLine(u"9 The player alice is now in byo-yomi.");
    ASSERT_TRUE(cut);
    // 0 stands for a count that was not received, so it must not be taken for a player with no
    // stones left.
    EXPECT_EQ(cut->nStones, 0);
    // With nothing between the two blanks there is no player, and the whole line is refused.
    EXPECT_FALSE(ParseByoyomiLine(u"9 The player  is now in byo-yomi.\r\n"));
    EXPECT_FALSE(ParseByoyomiLine(u"9 The player alice has left.\r\n"));
}

} // namespace
