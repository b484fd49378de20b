// Tells, channel messages, says and kibitzes: filed in the message list, in the conversations and
// in the chat of the board they belong to; and the choice of a conversation partner from the lists.
#include "app/SabrelView.h"

#include <numeric>

#include "messages/MessageLines.h"
#include "messages/MessageText.h"
#include "platform/ListCtrl.h"
#include "platform/TextPane.h"

namespace {
constexpr int kMaxMessageRows = 5000;
} // namespace

// Appends to the conversation under the key, or starts it, and keeps the conversations within
// their bounds.
void CSabrelView::AddToConversation(const QString &strKey, const QString &strText) {
    qsizetype i = m_mapConvIndex.value(strKey, -1);
    if (i < 0) {
        i = m_arrConvPartners.size();
        m_mapConvIndex.insert(strKey, i);
        m_arrConvPartners.append(strKey);
        m_arrConvTexts.append(QString());
        m_arrConvStamps.append(0);
    }
    QString &text = m_arrConvTexts[i];
    m_nConvChars -= text.size();
    AppendBounded(text, strText);
    m_nConvChars += text.size();
    m_arrConvStamps[i] = ++m_nConvStamp;
    if (m_nConvChars > kConversationChars || m_arrConvPartners.size() > kMaxConversations)
        BoundConversations();
}

// Drops the conversations spoken in longest ago, down to three quarters of the bounds so that
// this happens seldom; the conversation on screen stays.
void CSabrelView::BoundConversations() {
    QString strShown = m_strPartner;
    if (strShown.startsWith(QLatin1String("channel ")))
        strShown = strShown.mid(8);
    QList<qsizetype> order(m_arrConvPartners.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [this](qsizetype a, qsizetype b) { return m_arrConvStamps[a] < m_arrConvStamps[b]; });
    QList<bool> drop(m_arrConvPartners.size(), false);
    qsizetype nChars = m_nConvChars;
    qsizetype nCount = m_arrConvPartners.size();
    for (qsizetype i : order) {
        if (nChars <= kConversationChars * 3 / 4 && nCount <= kMaxConversations * 3 / 4)
            break;
        if (m_arrConvPartners[i] == strShown)
            continue;
        drop[i] = true;
        nChars -= m_arrConvTexts[i].size();
        --nCount;
    }
    QStringList partners;
    QStringList texts;
    QList<qint64> stamps;
    m_mapConvIndex.clear();
    for (qsizetype i = 0; i < m_arrConvPartners.size(); ++i) {
        if (drop[i])
            continue;
        m_mapConvIndex.insert(m_arrConvPartners[i], partners.size());
        partners.append(m_arrConvPartners[i]);
        texts.append(m_arrConvTexts[i]);
        stamps.append(m_arrConvStamps[i]);
    }
    m_arrConvPartners = partners;
    m_arrConvTexts = texts;
    m_arrConvStamps = stamps;
    m_nConvChars = nChars;
}

namespace {
// A new row on top of the message list. The row shows one line, so the line end is left out.
void AddMessageRow(CListCtrl &list, const QString &strFrom, const QString &strMessage) {
    // Only the start of a message is copied: it may be a megabyte long.
    qsizetype nEnd = strMessage.size();
    while (nEnd > 0 &&
           (strMessage[nEnd - 1] == QLatin1Char('\n') || strMessage[nEnd - 1] == QLatin1Char('\r')))
        --nEnd;
    list.InsertItem(0, QStringList{LeftChars(strFrom, kMessageRowChars),
                                   LeftChars(QStringView(strMessage).left(nEnd), kMessageRowChars)});
    // The list keeps the newest rows, as the panes keep the newest lines, so a day of messages
    // does not grow it without end; the full text stays in the conversations.
    if (list.GetItemCount() > kMaxMessageRows)
        list.DeleteItem(list.GetItemCount() - 1);
}

} // namespace

void CSabrelView::FileInConversation(const QString &strKey, const QString &strText) {
    AddToConversation(strKey, strText);
}

void CSabrelView::SetUpMessageControls() {
    // The two chat panes keep a bounded tail, as the output pane does, no longer than the texts
    // they show.
    m_editConversation->SetMaxLines(kOutputTailLines);
    m_editConversation->SetMaxChars(2 * kChatKeepChars);
    m_editBoardChat->SetMaxLines(kOutputTailLines);
    m_editBoardChat->SetMaxChars(2 * kBoardChatKeepChars);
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
    const auto [strName, strMessage] = ParseTell(line);

    AddToConversation(strName, strMessage);
    AddMessageRow(*m_listMessages, strName, strMessage);
    if (m_strPartner == strName)
        AppendKeepingScroll(m_editConversation, strMessage, m_nConvTopLine);
    PlayEventSound(ESound::Receive);
    AskForAttention(COptions::ENotify::Tell, strName + QStringLiteral(" からのメッセージ"), strMessage);
}

void CSabrelView::OnChannelMessage(const QString &line) {
    const auto [strChannel, strSender, strMessage] = ParseChannelMessage(line);
    // The server may send the user's own message back; it is in the conversation already.
    if (!m_strLoginName.isEmpty() && strSender == m_strLoginName)
        return;
    const QString strEntry = strSender + QStringLiteral(": ") + strMessage;

    AddToConversation(strChannel, strEntry);
    AddMessageRow(*m_listMessages, QStringLiteral("(ch ") + strChannel + QStringLiteral(") ") + strSender,
                  strMessage);
    if (m_strPartner.startsWith(QLatin1String("channel ")) && QStringView(m_strPartner).mid(8) == strChannel)
        AppendKeepingScroll(m_editConversation, strEntry, m_nConvTopLine);
    PlayEventSound(ESound::Receive);
}

void CSabrelView::OnSay(const QString &line) {
    const QString strText = ParseSay(line);
    if (QString *pChat = m_boards.Chat(kPlayedBoard)) {
        AppendBounded(*pChat, strText, kBoardChatKeepChars);
        // The board chat pane holds the chat of the shown board.
        if (m_nShownBoard == kPlayedBoard)
            AppendKeepingScroll(m_editBoardChat, strText, m_nBoardChatTopLine);
    }
    AddMessageRow(*m_listMessages, QStringLiteral("対局相手"), strText);
    PlayEventSound(ESound::Receive);
}

void CSabrelView::OnKibitz(const QString &line) {
    if (m_nKibitzGame == -1) {
        // The header: who speaks, and in which game.
        const SKibitzHeader header = ParseKibitzHeader(line);
        m_strKibitzHeader = header.strName;
        m_nKibitzGame = header.nGame;
        return;
    }

    const QString strText = m_strKibitzHeader + ParseKibitzText(line);
    // A game on no observed slot (the user's own included) is shown in the list only.
    const int nSlot = m_boards.ChatSlot(m_nKibitzGame);
    if (QString *pChat = nSlot > 0 ? m_boards.Chat(nSlot) : nullptr) {
        AppendBounded(*pChat, strText, kBoardChatKeepChars);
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
        const int nSlot = m_boards.ChatSlot(ReadNumber(s.mid(5)).Unsigned());
        if (nSlot < 0)
            return;
        if (m_bBoardScreen == 0)
            ToggleScreen();
        ShowObservedBoard(nSlot);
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
