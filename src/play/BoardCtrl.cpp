// The panel's counters and status text, kept in step with the shown board.
#include "app/SabrelView.h"

#include "boards/Board.h"
#include "play/BoardCtrlDlg.h"

namespace {
QString MoveStatus(const CBoard &board, int nViewMove) {
    return nViewMove == 0 ? QString() : board.EntryText(nViewMove == -1 ? board.m_nMoveCount : nViewMove);
}
} // namespace

void CSabrelView::UpdateMoveStatus() {
    if (!m_pBoardCtrlDlg)
        return;
    const CBoard *board = m_boards.Board(m_nShownBoard);
    m_pBoardCtrlDlg->m_strStatus = board ? MoveStatus(*board, m_nViewMove) : QString();
    m_pBoardCtrlDlg->UpdateData(false);
}

void CSabrelView::UpdateBoardCtrl() {
    if (!m_pBoardCtrlDlg)
        return;
    // The last move is the end of the panel's range; the number follows it unless the user is
    // looking at an earlier move.
    if (const CBoard *board = m_boards.Board(m_nShownBoard)) {
        m_pBoardCtrlDlg->m_nMoveMax = board->m_nMoveCount;
        if (m_nViewMove == -1)
            m_pBoardCtrlDlg->m_nMoveNo = board->m_nMoveCount;
    }
    m_pBoardCtrlDlg->UpdateData(false);
    UpdateMoveStatus();
}

void CSabrelView::OnMoveChosen(int nViewMove) {
    m_nViewMove = nViewMove;
    UpdateMoveStatus();
    ScheduleBoardDescription();
    // The information line above the board counts the prisoners of the move shown, too.
    InvalidateBoard();
}

void CSabrelView::FollowUndoInPanel(int nSlot) {
    // The move shown belongs to the shown board; another board's undo leaves it alone.
    const CBoard *board = m_boards.Board(nSlot);
    if (nSlot != m_nShownBoard || !board)
        return;
    if (board->m_nMoveCount == m_nViewMove)
        m_nViewMove = -1;
    UpdateBoardCtrl();
}
