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
    // Settings dialogs.
    case 32772:
        OnFontSettings();
        return true;
    case 32775:
        OnConnectSettings();
        return true;
    case 32776:
        OnEnvironmentSettings();
        return true;
    default:
        return false;
    }
}
