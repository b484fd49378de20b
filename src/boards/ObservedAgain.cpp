// A game observed a second time: the board that already shows it is shown again, and the board an
// unnumbered "Adding game" made for it is given back, so one game never has two boards. A board whose
// game has ended keeps its record and result; a new game under the same number gets the new board.
#include "app/SabrelView.h"

#include <QPushButton>

#include "boards/Board.h"

int CSabrelView::ObservedAgain(int nSlot) {
    const int n = m_nObservedCount;
    // Only the board just made, still waiting for its number, is given back.
    if (nSlot < 1 || nSlot >= n || n >= kPlayedBoard || m_nBoardGameNo[n] != -1)
        return nSlot;
    if (const CBoard *board = m_arrBoards.value(nSlot); board && board->m_result.IsOver()) {
        // The server numbers games anew: the finished board lets go of the number.
        m_nBoardGameNo[nSlot] = kFinishedGame;
        return -1;
    }
    ReplaceBoard(n, new CBoard);
    m_arrBoardChat[n].clear();
    m_nObservedCount = n - 1;
    if (m_nObservedCount < 2 && m_btnChooseObserved)
        m_btnChooseObserved->setEnabled(false);
    m_nObservedBoard = nSlot;
    ShowBoard(nSlot);
    // The board may have missed moves while it was not observed.
    SendCommand(QStringLiteral("refresh %1").arg(m_nBoardGameNo[nSlot]));
    return nSlot;
}
