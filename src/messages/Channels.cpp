// The channel button: choose a channel as the conversation partner, enter or leave it, or list
// the channels.
#include "app/SabrelView.h"

#include "messages/ChannelDlg.h"
#include "platform/DialogIds.h"

void CSabrelView::OnChannel() {
    CChannelDlg dlg(this);
    // The field starts at 1 every time, whatever was chosen before.
    dlg.m_nChannel = 1;
    dlg.UpdateData(false);
    const int nResult = RunModal(dlg);
    const QString strChannel = QString::number(dlg.m_nChannel);
    switch (nResult) {
    case IDC_CHANNEL_ENTER_LEAVE:
        SendCommand(QStringLiteral("channel ") + strChannel);
        break;
    case IDC_CHANNEL_SET_PARTNER:
        m_strPartner = QStringLiteral("channel ") + strChannel;
        ShowConversation(strChannel);
        update();
        break;
    case IDC_CHANNEL_LIST:
        SendCommand(QStringLiteral("inch"));
        // The answer arrives in the information pane; the board control panel goes with the
        // board screen.
        if (m_bBoardScreen == 1)
            ToggleScreen();
        break;
    default:
        break;
    }
}
