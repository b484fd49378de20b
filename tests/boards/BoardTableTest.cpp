// The board table alone: which slot a game number reaches by each rule, and what a new
// connection forgets.
#include <gtest/gtest.h>

#include "boards/BoardTable.h"

namespace {

constexpr int kPlayed = CBoardTable::kPlayedBoard;

// Observed slots 1..n with the given game numbers (-1: waiting for its number).
void Observe(CBoardTable &t, std::initializer_list<int> games) {
    for (int g : games)
        t.AddObserved(g);
}

TEST(BoardTableTest, EachQueryFollowsItsRule) {
    // observed fills slots 1, 2, 3 in order, nPlayedGame goes to the played board unless it is -1,
    // and g is the game looked up. The last four fields are the slots expected, -1 for none.
    struct Case {
        const char *name;
        std::initializer_list<int> observed;
        int nPlayedGame;
        int g;
        int nMoves, nObservedMoves, nRow, nChat;
    };
    // With 5, 7, 5 observed, game 5 sits in slots 1 and 3: move lookups give 3, row and chat
    // lookups 1. Once the played board has number 5 it wins for MovesSlot and RowSlot, while
    // ObservedMovesSlot and ChatSlot pass it over. Asking for game 0 must not find a board that
    // still waits.
    const Case cases[] = {
        {"nothing observed", {}, -1, 5, -1, -1, -1, -1},
        {"one observed", {5}, -1, 5, 1, 1, 1, 1},
        {"twice observed: moves to the last, rows and chat to the first", {5, 7, 5}, -1, 5, 3, 3, 1, 1},
        {"the played board wins where it may", {5, 7, 5}, 5, 5, kPlayed, 3, kPlayed, 1},
        {"only the played board", {7}, 5, 5, kPlayed, -1, kPlayed, -1},
        {"a waiting board is no game", {-1}, -1, 0, -1, -1, -1, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CBoardTable t;
        Observe(t, c.observed);
        if (c.nPlayedGame != -1)
            t.SetGameNo(kPlayed, c.nPlayedGame);
        EXPECT_EQ(t.MovesSlot(c.g), c.nMoves);
        EXPECT_EQ(t.ObservedMovesSlot(c.g), c.nObservedMoves);
        EXPECT_EQ(t.RowSlot(c.g), c.nRow);
        EXPECT_EQ(t.ChatSlot(c.g), c.nChat);
    }
}

TEST(BoardTableTest, SlotsHoldTheirBoardsNumbersAndChats) {
    CBoardTable t;
    EXPECT_NE(t.Board(kPlayed), nullptr);
    // Slots with nothing in them and numbers outside the table get the same answer, a null board
    // and game -1.
    for (int nSlot : {-1, 0, 1, 99, CBoardTable::kRecordBoard, CBoardTable::kBoardSlots}) {
        SCOPED_TRACE(nSlot);
        EXPECT_EQ(t.Board(nSlot), nullptr);
        EXPECT_EQ(t.GameNo(nSlot), -1);
    }
    EXPECT_EQ(t.Chat(-1), nullptr);
    EXPECT_EQ(t.Chat(CBoardTable::kBoardSlots), nullptr);

    Observe(t, {12, -1});
    EXPECT_EQ(t.ObservedCount(), 2);
    EXPECT_EQ(t.Board(1)->m_nGameNo, 12);
    EXPECT_EQ(t.Board(2)->m_nGameNo, 0); // shown as 0 until its number comes
    EXPECT_EQ(t.WaitingSlot(), 2);
    // Giving the number updates the board too and ends the waiting, so WaitingSlot falls back to
    // -1.
    t.SetGameNo(2, 40);
    EXPECT_EQ(t.Board(2)->m_nGameNo, 40);
    EXPECT_EQ(t.WaitingSlot(), -1);

    // Both names must match, in either order and without the rank: "bob [3k]" is found as bob.
    // When the played board has the same pair, it wins over slot 1.
    t.Board(1)->SetPlayers(QStringLiteral("bob [3k]"), QStringLiteral("alice"), 19);
    EXPECT_EQ(t.PlayersSlot(QStringLiteral("alice"), QStringLiteral("bob")), 1);
    t.Played().SetPlayers(QStringLiteral("alice"), QStringLiteral("bob"), 19);
    EXPECT_EQ(t.PlayersSlot(QStringLiteral("bob"), QStringLiteral("alice")), kPlayed);
    EXPECT_EQ(t.PlayersSlot(QStringLiteral("carol"), QStringLiteral("bob")), -1);

    // The table is full at 99 observed boards; a 100th gets none.
    CBoardTable full;
    for (int i = 1; i <= CBoardTable::kMaxObserved; ++i)
        EXPECT_EQ(full.AddObserved(i), i);
    EXPECT_TRUE(full.ObservedFull());
    EXPECT_EQ(full.AddObserved(100), -1);
    EXPECT_EQ(full.Board(kPlayed)->m_nGameNo, 0);
}

TEST(BoardTableTest, ResetForgetsTheConnectionAndKeepsTheOwnRecordAndAnOpenedOne) {
    CBoardTable t;
    Observe(t, {5, 7});
    *t.Chat(1) = QStringLiteral("hi\r\n");
    t.SetGameNo(kPlayed, 9);
    t.Played().AddMove(0, u"Q16\r\n");
    *t.Chat(kPlayed) = QStringLiteral("say\r\n");
    auto record = std::make_unique<CBoard>();
    record->AddMove(0, u"D4\r\n");
    EXPECT_EQ(t.OpenRecord(std::move(record)), CBoardTable::kRecordBoard);
    t.m_nHeaderBoard = 1;
    t.m_bRestarted = 1;
    t.m_nUnclaimedObserved = 2;
    t.m_nRefusedGame = 4;
    t.m_bRefusePending = 1;
    t.m_bFullSaid = 1;
    t.m_bHeaderRefusalSaid = 1;

    t.Reset();
    // An untouched table supplies the expected values, so the checks below need not repeat the
    // defaults.
    const CBoardTable fresh;
    EXPECT_EQ(t.ObservedCount(), 0);
    for (int i = 0; i < CBoardTable::kBoardSlots; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(t.GameNo(i), fresh.GameNo(i));
        // These two slots keep their boards through Reset and are checked further down; their game
        // numbers, though, are forgotten like the rest.
        if (i != kPlayed && i != CBoardTable::kRecordBoard) {
            EXPECT_EQ(t.Board(i), nullptr);
            EXPECT_EQ(t.ChatText(i), QString());
        }
    }
    EXPECT_EQ(t.m_nHeaderBoard, fresh.m_nHeaderBoard);
    EXPECT_EQ(t.m_bRestarted, fresh.m_bRestarted);
    EXPECT_EQ(t.m_nUnclaimedObserved, fresh.m_nUnclaimedObserved);
    EXPECT_EQ(t.m_nRefusedGame, fresh.m_nRefusedGame);
    EXPECT_EQ(t.m_bRefusePending, fresh.m_bRefusePending);
    EXPECT_EQ(t.m_bFullSaid, fresh.m_bFullSaid);
    EXPECT_EQ(t.m_bHeaderRefusalSaid, fresh.m_bHeaderRefusalSaid);
    // The old game stays to look at, but no longer takes a game's lines.
    EXPECT_EQ(t.Played().m_nMoveCount, 1);
    EXPECT_EQ(t.ChatText(kPlayed), QStringLiteral("say\r\n"));
    EXPECT_EQ(t.MovesSlot(9), -1);
    ASSERT_TRUE(t.HasRecord());
    EXPECT_EQ(t.Board(CBoardTable::kRecordBoard)->m_nMoveCount, 1);
    // Nothing the server numbers reaches the opened record.
    EXPECT_EQ(t.MovesSlot(-1), -1);
}

} // namespace
