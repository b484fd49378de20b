// Stand-in for the board tabs' board switch until they are built: the shown slot and its chat.
#include "app/SabrelView.h"

#include "platform/TextPane.h"

void CSabrelView::ShowBoard(int nSlot) {
    if (nSlot < 0 || nSlot >= m_arrBoardChat.size())
        return;
    m_nShownBoard = nSlot;
    m_nViewMove = -1;
    m_editBoardChat->SetWindowText(m_arrBoardChat[nSlot]);
    update();
}
