// A game observed a second time: the board that already shows it is shown again, and the board an
// unnumbered "Adding game" made for it is given back, so one game never has two boards.
#include "app/SabrelView.h"

#include <QPushButton>

#include "boards/Board.h"

void CSabrelView::DropWaitingBoard(int nSlot) {
    const int n = m_nObservedCount;
    // Only the board just made, still waiting for its number, is given back.
    if (nSlot < 1 || nSlot >= n || n >= kPlayedBoard || m_nBoardGameNo[n] != -1)
        return;
    ReplaceBoard(n, new CBoard);
    m_arrBoardChat[n].clear();
    m_nObservedCount = n - 1;
    if (m_nObservedCount < 2 && m_btnChooseObserved)
        m_btnChooseObserved->setEnabled(false);
    m_nObservedBoard = nSlot;
    ShowBoard(nSlot);
    // The board may have missed moves while it was not observed.
    SendCommand(QStringLiteral("refresh %1").arg(m_nBoardGameNo[nSlot]));
}
