/*
 * Checks the table of players behind the who list: adding, removing by name, reading by index, and
 * the text shown for a status. Indices follow the order of adding and close up after a removal, so
 * an index taken earlier may mean another player afterwards.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "lobby/PlayerTable.h"

namespace {

TEST(PlayerTableTest, RemovesTheFirstExactNameAndKeepsTheSequencesInStep) {
    CPlayerTable t;
    t.Add(QStringLiteral("ann"), QStringLiteral("3k"), CPlayerTable::kPlaying, QStringLiteral(" 7"));
    t.Add(QStringLiteral("bob"), QStringLiteral("1d"), CPlayerTable::kFree, QStringLiteral("--"));
    t.Add(QStringLiteral("Bob"), QStringLiteral("NR"), CPlayerTable::kNoMatch, QStringLiteral("--"));
    t.Add(QStringLiteral("bob"), QStringLiteral(" 2k "), CPlayerTable::kUnknown, QString());

    EXPECT_EQ(t.RemoveByName(QStringLiteral("BOB")), -1);
    // The first "bob" goes from index 1, and all fields behind it must move up together: index 1
    // now reads Bob, NR and kNoMatch, index 2 the second "bob" with his empty game.
    EXPECT_EQ(t.RemoveByName(QStringLiteral("bob")), 1);
    ASSERT_EQ(t.m_nCount, 3);
    EXPECT_EQ(t.GetName(1), QStringLiteral("Bob"));
    EXPECT_EQ(t.GetRank(1), QStringLiteral("NR"));
    EXPECT_EQ(t.GetStatus(1), CPlayerTable::kNoMatch);
    EXPECT_EQ(t.GetName(2), QStringLiteral("bob"));
    EXPECT_EQ(t.GetGame(2), QString());
    EXPECT_EQ(t.GetGame(0), QStringLiteral(" 7"));
    t.Add(QStringLiteral("bob"), QStringLiteral("5k"), CPlayerTable::kFree, QString());
    // The table is now ann, Bob, bob (2k), bob (5k), so the older "bob" goes and the newer moves
    // to index 2.
    EXPECT_EQ(t.RemoveByName(QStringLiteral("bob")), 2);
    EXPECT_EQ(t.GetRank(2), QStringLiteral("5k"));
    EXPECT_EQ(t.RemoveByName(QStringLiteral("bob")), 2);
    EXPECT_EQ(t.RemoveByName(QStringLiteral("bob")), -1);
    ASSERT_EQ(t.m_nCount, 2);

    t.Clear();
    EXPECT_EQ(t.m_nCount, 0);
    EXPECT_EQ(t.RemoveByName(QStringLiteral("ann")), -1);
}

TEST(PlayerTableTest, AnIndexOutOfRangeIsACheckedError) {
    CPlayerTable t;
    EXPECT_THROW(t.GetName(0), std::out_of_range);
    t.Add(QStringLiteral("ann"), QStringLiteral("3k"), 0, QStringLiteral("--"));
    EXPECT_THROW(t.GetName(-1), std::out_of_range);
    // With one player, index 1 is the first one past the end.
    EXPECT_THROW(t.GetGame(1), std::out_of_range);
    EXPECT_THROW(t.GetRank(1), std::out_of_range);
    EXPECT_NO_THROW(t.GetRank(0));
}

TEST(PlayerTableTest, StatusTexts) {
    EXPECT_EQ(StatusText(0, QStringLiteral("12")), QString());
    // The game text is put in as it is, so the blank in " 5" stays.
    EXPECT_EQ(StatusText(1, QStringLiteral(" 5")), QStringLiteral("対局( 5)"));
    EXPECT_EQ(StatusText(2, QStringLiteral("--")), QStringLiteral("X:対局不可"));
    EXPECT_EQ(StatusText(3, QString()), QStringLiteral("不明"));
}

} // namespace
