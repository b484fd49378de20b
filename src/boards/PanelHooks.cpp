// Stand-ins for the board tab and the panel's status text until the board tabs and the control panel
// are built; this file goes away with them.
#include "app/SabrelView.h"

#include "boards/Board.h"

void CSabrelView::PlayBoardTab() {
    m_nShownBoard = 100;
    m_nViewMove = -1;
    ScheduleBoardDescription();
    update();
}

void CSabrelView::UpdateMoveStatus() {}
