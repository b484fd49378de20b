// Tells, channel messages, says and kibitzes: filed in the message list, in the conversations and
// in the chat of the board they belong to; and the choice of a conversation partner from the lists.
#include "app/SabrelView.h"

#include "messages/MessageText.h"
#include "platform/ListCtrl.h"
#include "platform/TextPane.h"

namespace {
constexpr int kMaxMessageRows = 5000;

// Appends to the conversation under the key, or starts it. Keys are only ever added here, so
// the index always holds each key's place in the lists.
void AddToConversation(QStringList &keys, QStringList &texts, QHash<QString, qsizetype> &index,
                       const QString &strKey, const QString &strText) {
    if (auto it = index.constFind(strKey); it != index.cend()) {
        AppendBounded(texts[*it], strText);
        return;
    }
    index.insert(strKey, keys.size());
    keys.append(strKey);
    texts.append(strText);
}

// A new row on top of the message list. The row shows one line, so the line end is left out.
void AddMessageRow(CListCtrl &list, const QString &strFrom, const QString &strMessage) {
    QString strShown = strMessage;
    while (strShown.endsWith(QLatin1Char('\n')) || strShown.endsWith(QLatin1Char('\r')))
        strShown.chop(1);
    const int nRow = list.InsertItem(0, strFrom);
    list.SetItemText(nRow, 1, strShown);
    // The list keeps the newest rows, as the panes keep the newest lines, so a day of messages
    // does not grow it without end; the full text stays in the conversations.
    if (list.GetItemCount() > kMaxMessageRows)
        list.DeleteItem(list.GetItemCount() - 1);
}

} // namespace

void CSabrelView::SetUpMessageControls() {
    // The two chat panes keep a bounded tail, as the output pane does.
    m_editConversation->SetMaxLines(kOutputTailLines);
    m_editBoardChat->SetMaxLines(kOutputTailLines);
    connect(m_listMessages, &CListCtrl::itemActivated, this, [this] { OnMessageListItemActivate(); });
    connect(m_listWho, &CListCtrl::itemActivated, this, [this] { OnWhoListItemActivate(); });
}

void CSabrelView::AppendKeepingScroll(CTextPane *pPane, const QString &strText, int &nTopLine) {
    const int v = pPane->GetFirstVisibleLine();
    const int w = nTopLine;
    pPane->AppendText(strText);
    pPane->LineScroll(pPane->GetLineCount());
    nTopLine = pPane->GetFirstVisibleLine();
    pPane->LineScroll(v - w);
}

void CSabrelView::OnTell(const QString &line) {
    const qsizetype k = line.indexOf(QLatin1Char(':'));
    const QString strName = Cut(line, 4, k - 5);
    const QString strMessage = CutFrom(line, k + 1);

    AddToConversation(m_arrConvPartners, m_arrConvTexts, m_mapConvIndex, strName, strMessage);
    AddMessageRow(*m_listMessages, strName, strMessage);
    if (m_strPartner == strName)
        AppendKeepingScroll(m_editConversation, strMessage, m_nConvTopLine);
    PlayEventSound(ESound::Receive);
    AskForAttention(COptions::ENotify::Tell, strName + QStringLiteral(" からのメッセージ"), strMessage);
}

void CSabrelView::OnChannelMessage(const QString &line) {
    const qsizetype g = line.indexOf(QLatin1Char(':'));
    const qsizetype k = line.indexOf(QLatin1Char(':'), g + 1);
    const QString strChannel = Cut(line, 3, g - 3);
    const QString strSender = Cut(line, g + 1, k - g - 1);
    const QString strMessage = CutFrom(line, k + 1);
    const QString strEntry = strSender + QStringLiteral(": ") + strMessage;

    AddToConversation(m_arrConvPartners, m_arrConvTexts, m_mapConvIndex, strChannel, strEntry);
    AddMessageRow(*m_listMessages, QStringLiteral("(ch ") + strChannel + QStringLiteral(") ") + strSender,
                  strMessage);
    if (m_strPartner == QStringLiteral("channel ") + strChannel)
        AppendKeepingScroll(m_editConversation, strEntry, m_nConvTopLine);
    PlayEventSound(ESound::Receive);
}

void CSabrelView::OnSay(const QString &line) {
    const QString strText = CutFrom(line, 3);
    if (QString *pChat = m_boards.Chat(kPlayedBoard)) {
        AppendBounded(*pChat, strText);
        // Pane 122 holds the chat of the shown board.
        if (m_nShownBoard == kPlayedBoard)
            AppendKeepingScroll(m_editBoardChat, strText, m_nBoardChatTopLine);
    }
    AddMessageRow(*m_listMessages, QStringLiteral("対局相手"), strText);
    PlayEventSound(ESound::Receive);
}

void CSabrelView::OnKibitz(const QString &line) {
    if (m_nKibitzGame == -1) {
        // The header: who speaks, and in which game.
        const qsizetype h = line.indexOf(QLatin1Char(':'));
        m_strKibitzHeader = Cut(line, 10, h - 9);
        const qsizetype o = line.indexOf(QLatin1Char('['), h + 1);
        m_nKibitzGame = o >= 0 ? LeadingNumber(CutFrom(line, o + 1)) : 0;
        return;
    }

    const QString strText = m_strKibitzHeader + CutFrom(line, 3);
    // A game on no observed slot (the user's own included) is shown in the list only.
    const int nSlot = m_boards.ChatSlot(m_nKibitzGame);
    if (QString *pChat = nSlot > 0 ? m_boards.Chat(nSlot) : nullptr) {
        AppendBounded(*pChat, strText);
        if (nSlot == m_nShownBoard)
            AppendKeepingScroll(m_editBoardChat, strText, m_nBoardChatTopLine);
    }
    AddMessageRow(*m_listMessages, QStringLiteral("game:") + QString::number(m_nKibitzGame), strText);
    m_strKibitzHeader.clear();
    PlayEventSound(ESound::Receive);
    m_nKibitzGame = -1;
}

void CSabrelView::ShowConversation(const QString &strKey) {
    // A screen reader names the pane as the caption above it does, partner included.
    m_editConversation->setAccessibleName(QStringLiteral("相手：") + m_strPartner);
    m_editConversation->SetWindowText(m_arrConvTexts.value(m_mapConvIndex.value(strKey, -1)));
    // The newest text is what the reader wants to see; later messages then follow the end.
    m_editConversation->LineScroll(m_editConversation->GetLineCount());
    m_nConvTopLine = m_editConversation->GetFirstVisibleLine();
}

void CSabrelView::OnMessageListItemActivate() {
    const int nRow = m_listMessages->GetFirstSelectedItem();
    if (nRow < 0) {
        update();
        return;
    }
    const QString s = m_listMessages->GetItemText(nRow, 0);
    if (s == QStringLiteral("対局相手")) {
        if (m_bBoardScreen == 0)
            ToggleScreen();
        ShowBoard(kPlayedBoard);
    } else if (s.startsWith(QStringLiteral("game:"))) {
        // A game that is no longer observed has no board to show.
        const int nSlot = m_boards.ChatSlot(LeadingNumber(s.mid(5)));
        if (nSlot < 0)
            return;
        if (m_bBoardScreen == 0)
            ToggleScreen();
        m_nObservedBoard = nSlot;
        ShowBoard(nSlot);
    } else if (s.contains(QStringLiteral("(ch "))) {
        const qsizetype r = s.indexOf(QLatin1Char(')'));
        const QString strChannel = Cut(s, 4, r - 4);
        m_strPartner = QStringLiteral("channel ") + strChannel;
        ShowConversation(strChannel);
        update();
    } else {
        m_strPartner = s;
        ShowConversation(s);
        update();
    }
}

void CSabrelView::OnWhoListItemActivate() {
    const int nRow = m_listWho->GetFirstSelectedItem();
    if (nRow >= 0) {
        m_strPartner = m_listWho->GetItemText(nRow, 0);
        ShowConversation(m_strPartner);
    }
    update();
}

void CSabrelView::ResetIncomingForConnection() {
    m_strKibitzHeader.clear();
    m_nKibitzGame = -1;
}
