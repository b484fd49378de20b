// What Enter sends from each input edit.
#include "app/SabrelView.h"

#include "messages/MessageText.h"
#include "messages/MyEdit.h"
#include "platform/TextPane.h"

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
    case CMyEdit::kTell:
        SendTell();
        break;
    case CMyEdit::kBoard:
        SendBoardChat();
        break;
    default:
        break;
    }
}

void CSabrelView::SendTell() {
    const QString strTyped = m_editTellInput->GetWindowText();
    const bool bChannel = m_strPartner.startsWith(QStringLiteral("channel "));
    const QString strTo = bChannel ? m_strPartner.mid(8) : m_strPartner;
    // The server sends neither a tell nor a channel message back to its sender, so the user's
    // own words are kept in the conversation, and are there again when the partner is picked again.
    const QString strEcho = QStringLiteral("->") + strTyped;
    FileInConversation(strTo, strEcho);
    m_editConversation->AppendText(strEcho);
    m_editConversation->LineScroll(m_editConversation->GetLineCount());
    m_nConvTopLine = m_editConversation->GetFirstVisibleLine();
    SendText(QStringLiteral("tell ") + strTo + QLatin1Char(' ') + strTyped);
    m_editTellInput->SetWindowText(QString());
}

void CSabrelView::SendBoardChat() {
    const QString strTyped = m_editBoardInput->GetWindowText();
    if (m_nShownBoard == kPlayedBoard) {
        if (QString *pChat = m_boards.Chat(kPlayedBoard)) {
            // Own says stay in the board's chat.
            const QString strEcho = QStringLiteral("->") + strTyped;
            AppendBounded(*pChat, strEcho, kBoardChatKeepChars);
            m_editBoardChat->AppendText(strEcho);
            m_editBoardChat->LineScroll(m_editBoardChat->GetLineCount());
            m_nBoardChatTopLine = m_editBoardChat->GetFirstVisibleLine();
        }
        SendText(QStringLiteral("say ") + strTyped);
    } else if (m_nShownBoard != CBoardTable::kRecordBoard) {
        // No echo: the kibitz comes back from the server. A record opened from a file is no game.
        const int nGameNo = m_boards.GameNo(m_nShownBoard);
        SendText(QStringLiteral("kibitz ") + QString::number(nGameNo) + QLatin1Char(' ') + strTyped);
    }
    m_editBoardInput->SetWindowText(QString());
}
