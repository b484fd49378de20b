// What Enter sends from each input edit.
#include "app/SabrelView.h"

#include "messages/MyEdit.h"

void CSabrelView::SendEditText(int nKind) {
    switch (nKind) {
    case CMyEdit::kCommand:
        // The typed line goes out as it stands, its CR LF included.
        SendText(m_editCommand->GetWindowText());
        m_editCommand->SetWindowText(QString());
        break;
    case CMyEdit::kLoginName:
        m_editPassword->setFocus(Qt::TabFocusReason);
        break;
    case CMyEdit::kPassword:
        OnConnectButton();
        break;
    default:
        // Tells, channel messages, says and kibitzes come with the messages change.
        break;
    }
}
