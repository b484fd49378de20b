// Routing of button, menu and tool-bar commands to the view's handlers, one row per command.
#include "app/SabrelView.h"

#include "app/CommandIds.h"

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
    case ID_OPTIONS:
        OnOptions();
        return true;
    case ID_SGF:
    case ID_MAIL_ME:
    case ID_REQUEST:
    case ID_TEMPO:
    case ID_CANCEL:
    case ID_RECORD:
    case ID_VARS:
    case ID_STORED:
    case ID_LOAD:
    case ID_HELP:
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
    case ID_OPEN_RECORD:
        OnOpenRecord();
        return true;
    case ID_SAVE_RECORD:
        OnSaveRecord();
        return true;
    default:
        return false;
    }
}
