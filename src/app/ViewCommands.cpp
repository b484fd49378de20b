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
    case 32773:
        OnLayoutDialog();
        return true;
    // Lobby lists and the who list's pop-up menu
    case 110:
        OnWhoRefresh();
        return true;
    case 111:
    case 32811:
        OnStats();
        return true;
    case 114:
        OnGamesRefresh();
        return true;
    case 115:
        OnObserve();
        return true;
    case 32814:
        OnStoredGames();
        return true;
    default:
        return false;
    }
}
