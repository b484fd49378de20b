// Routing of button, menu and tool-bar commands to the view's handlers, one row per command.
#include "app/SabrelView.h"

bool CSabrelView::OnCommand(int nId) {
    switch (nId) {
    case 104:
        OnConnectButton();
        return true;
    case 117:
        ToggleScreen();
        return true;
    case 118:
        PlayBoardTab();
        return true;
    case 119:
        ObservedBoardTab();
        return true;
    case 120:
        ChooseObservedBoard();
        return true;
    case 32773:
        OnLayoutDialog();
        return true;
    default:
        return false;
    }
}
