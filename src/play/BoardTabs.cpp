// The three buttons above the board that choose which board is shown, and the list of observed
// boards to choose from.
#include "app/SabrelView.h"

#include "boards/Board.h"
#include "platform/TextPane.h"
#include "play/BoardCtrlDlg.h"
#include "play/BoardSelectDlg.h"

void CSabrelView::ShowBoard(int nSlot) {
    if (nSlot < 0 || nSlot >= m_arrBoards.size() || !m_arrBoards[nSlot])
        return;
    m_nShownBoard = nSlot;
    m_nViewMove = -1;
    if (m_pBoardCtrlDlg) {
        m_pBoardCtrlDlg->m_nMoveMax = m_arrBoards[nSlot]->m_nMoveCount;
        m_pBoardCtrlDlg->m_nMoveNo = m_arrBoards[nSlot]->m_nMoveCount;
        m_pBoardCtrlDlg->UpdateData(false);
    }
    if (m_editBoardChat && nSlot < m_arrBoardChat.size())
        m_editBoardChat->SetWindowText(m_arrBoardChat[nSlot]);
    UpdateMoveStatus();
    ScheduleBoardDescription();
    InvalidateBoard();
}

void CSabrelView::PlayBoardTab() {
    ShowBoard(kPlayedBoard);
}

void CSabrelView::ObservedBoardTab() {
    ShowBoard(m_nObservedBoard);
}

void CSabrelView::ChooseObservedBoard() {
    CBoardSelectDlg dlg(this);
    for (int i = 1; i <= m_nObservedCount && i < m_arrBoards.size(); ++i) {
        const CBoard *board = m_arrBoards[i];
        if (!board)
            break;
        dlg.m_arrRows << QStringLiteral("%1  :%2 vs %3")
                             .arg(board->m_nGameNo)
                             .arg(board->m_strWhiteName, board->m_strBlackName);
    }
    dlg.OnInitDialog();
    // The panel is hidden while the list is open and shown again afterwards.
    if (RunModal(dlg) != QDialog::Accepted)
        return;
    const int nSelected = dlg.m_nSelected;
    if (nSelected < 1 || nSelected > dlg.m_arrRows.size())
        return;
    m_nObservedBoard = nSelected;
    ShowBoard(nSelected);
}
