// The panel's status text: what the move shown on the shown board was.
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
    const CBoard *board =
        m_nShownBoard >= 0 && m_nShownBoard < m_arrBoards.size() ? m_arrBoards[m_nShownBoard] : nullptr;
    m_pBoardCtrlDlg->m_strStatus = board ? MoveStatus(*board, m_nViewMove) : QString();
    m_pBoardCtrlDlg->UpdateData(false);
}
