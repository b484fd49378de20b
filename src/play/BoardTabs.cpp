// The three buttons above the board that choose which board is shown, and the list of observed
// boards to choose from.
#include "app/SabrelView.h"

#include "boards/Board.h"
#include "platform/TextPane.h"
#include "play/BoardCtrlDlg.h"
#include "play/BoardSelectDlg.h"

void CSabrelView::ShowBoard(int nSlot) {
    if (!m_boards.Board(nSlot))
        return;
    m_nShownBoard = nSlot;
    m_nViewMove = -1;
    if (m_editBoardChat)
        m_editBoardChat->SetWindowText(m_boards.ChatText(nSlot));
    UpdateBoardCtrl();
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
    for (int i = 1; i <= m_boards.ObservedCount(); ++i) {
        const CBoard *board = m_boards.Board(i);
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
