// Board lines routed through the view reach the right board.
#include <gtest/gtest.h>

#include "boards/Board.h"
#include "support/ViewFixture.h"

namespace {

TEST(BoardView, ARemovalLineMarksTheGroupOnThePlayedBoard) {
    CViewFixture f;
    CBoard &board = *f.View().m_boards.Board(100);
    const int before = board.m_nMoveCount;
    f.View().RouteLine(QStringLiteral("9 Removing @ K10\r\n"));
    ASSERT_EQ(board.m_nMoveCount, before + 1);
    EXPECT_EQ(board.m_nMoveX[board.m_nMoveCount], CBoard::kRemoval);
    // Column K is the tenth letter without I, row 10 the tenth line.
    EXPECT_EQ(board.m_nRemoveX[board.m_nMoveCount], 9);
    EXPECT_EQ(board.m_nRemoveY[board.m_nMoveCount], 9);
}

} // namespace
