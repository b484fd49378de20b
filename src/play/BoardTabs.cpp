// The three buttons above the board that choose which board is shown, and the list of observed
// boards to choose from.
#include "app/SabrelView.h"

#include <QPushButton>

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

void CSabrelView::ShowObservedBoard(int nSlot) {
    m_nObservedBoard = nSlot;
    ShowBoard(nSlot);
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
    ShowObservedBoard(nSelected);
}

void CSabrelView::OnObservedBoardsChanged() {
    const int n = m_boards.ObservedCount();
    // A board made by a header the user did not ask for is reachable too.
    if (n >= 1 && m_nObservedBoard == 0)
        m_nObservedBoard = 1;
    if (n >= 1 && m_btnObservedBoard && !m_btnObservedBoard->isEnabled()) {
        m_btnObservedBoard->setEnabled(true);
        SetTimer(kObservedClockTimer, 1000);
    }
    if (n >= 2 && m_btnChooseObserved)
        m_btnChooseObserved->setEnabled(true);
}

void CSabrelView::ResetBoardTabsForConnection() {
    m_nShownBoard = kPlayedBoard;
    m_nViewMove = -1;
    m_nObservedBoard = 0;
    if (m_btnObservedBoard)
        m_btnObservedBoard->setEnabled(false);
    if (m_btnChooseObserved)
        m_btnChooseObserved->setEnabled(false);
}
