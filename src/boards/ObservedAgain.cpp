// A game observed a second time: the board that already shows it is shown again, and the board an
// unnumbered "Adding game" made for it is given back, so one game never has two boards. A board whose
// game has ended keeps its record and result; a new game under the same number gets the new board.
#include "app/SabrelView.h"

#include <QPushButton>

#include "boards/Board.h"

int CSabrelView::ObservedAgain(int nSlot) {
    const int n = m_boards.ObservedCount();
    // Only the board just made, still waiting for its number, is given back.
    if (nSlot < 1 || nSlot >= n || n >= kPlayedBoard || m_boards.GameNo(n) != -1)
        return nSlot;
    if (const CBoard *board = m_boards.Board(nSlot); board && board->m_result.IsOver()) {
        // The server numbers games anew: the finished board lets go of the number.
        m_boards.SetGameNo(nSlot, kFinishedGame);
        return -1;
    }
    m_boards.DropLastObserved();
    if (m_boards.ObservedCount() < 2 && m_btnChooseObserved)
        m_btnChooseObserved->setEnabled(false);
    ShowObservedBoard(nSlot);
    // The board may have missed moves while it was not observed.
    SendCommand(QStringLiteral("refresh %1").arg(m_boards.GameNo(nSlot)));
    return nSlot;
}
