// Routing of button, menu and tool-bar commands to the view's handlers, one row per command.
#include "app/SabrelView.h"

bool CSabrelView::OnCommand(int nId) {
    switch (nId) {
    case 104:
        OnConnectButton();
        return true;
    case 112:
    case 32815: // the who list's pop-up "対局(match)"
        OnMatch();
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
    // Settings dialogs and the server command menu.
    case 32772:
        OnFontSettings();
        return true;
    case 32775:
        OnConnectSettings();
        return true;
    case 32776:
        OnEnvironmentSettings();
        return true;
    case 32780: // sgf
    case 32781: // mail me
    case 32795: // request
    case 32796: // tempo
    case 32797: // cancel
    case 32782: // record
    case 32809: // vars
    case 32818: // stored
    case 32816: // load
    case 32794: // help
        return OnServerCommand(nId);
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
    case 125:
        OnChannel();
        return true;
    default:
        return false;
    }
}
