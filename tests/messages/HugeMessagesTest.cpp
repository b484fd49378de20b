// Message lines of any size and floods of them, received over the socket into the real view:
// what the message list, the conversations, the board chat and their panes keep and show.
#include "MessagesFixture.h"

#include "messages/MessageText.h"
#include "platform/TextPane.h"

namespace {

class HugeMessagesTest : public MessagesTest {};

TEST_F(HugeMessagesTest, AMegabyteLineIsKeptBoundedAndShownByItsEnds) {
    m_pView->m_strPartner = QStringLiteral("bob");
    m_pView->show();
    // Nearly a megabyte in code page 932: the line layer cuts a line at 1 MiB.
    QString text;
    while (text.size() < 900000)
        text += QStringLiteral("letter 手紙 %1 ").arg(text.size());
    const QString tail = QStringLiteral("終わり");
    Receive(QStringLiteral("24 *bob*: ") + text + tail + QStringLiteral("\r\n19 *carol*: ") + text + tail +
            QStringLiteral("\r\n32 1:dave: ") + text + tail + QStringLiteral("\r\n"));

    // The message list shows one line of each: it keeps only their start.
    ASSERT_EQ(m_pView->m_listMessages->GetItemCount(), 3);
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        const QString shown = m_pView->m_listMessages->GetItemText(row, 1);
        EXPECT_EQ(shown.size(), kMessageRowChars);
        EXPECT_TRUE(shown.contains(QStringLiteral("letter 手紙 0 ")));
    }
    // The conversation and the board chat keep the newest part of the text, and the panes show
    // the end of it.
    const QString conversation =
        m_pView->m_arrConvTexts.value(m_pView->m_mapConvIndex.value(QStringLiteral("bob")));
    EXPECT_LE(conversation.size(), 2 * kChatKeepChars);
    EXPECT_TRUE(conversation.endsWith(tail + QStringLiteral("\r\n")));
    EXPECT_TRUE(m_pView->m_editConversation->GetWindowText().endsWith(tail + QStringLiteral("\r\n")));
    const QString chat = m_pView->m_boards.ChatText(CSabrelView::kPlayedBoard);
    EXPECT_LE(chat.size(), 2 * kBoardChatKeepChars);
    EXPECT_TRUE(chat.endsWith(tail + QStringLiteral("\r\n")));
    // Painting the window with all of it on screen works on what is visible.
    EXPECT_FALSE(m_pView->grab().isNull());
}

TEST_F(HugeMessagesTest, ATellFloodKeepsTheConversationsWithinTheirBounds) {
    m_pView->m_strPartner = QStringLiteral("bob");
    Receive(QStringLiteral("24 *bob*: hello\r\n"));
    const QString body(16 * 1024, u'あ');
    for (int chunk = 0; chunk < 30; ++chunk) {
        QString lines;
        for (int i = 0; i < 100; ++i)
            lines += QStringLiteral("24 *flood%1*: %2\r\n").arg(chunk * 100 + i).arg(body);
        Receive(lines);
    }
    qsizetype total = 0;
    for (const QString &t : m_pView->m_arrConvTexts)
        total += t.size();
    EXPECT_LE(total, kConversationChars);
    EXPECT_EQ(total, m_pView->m_nConvChars);
    EXPECT_LE(m_pView->m_arrConvPartners.size(), kMaxConversations);
    // The conversation on screen stays; the newest senders are kept, the oldest have gone.
    EXPECT_TRUE(m_pView->m_mapConvIndex.contains(QStringLiteral("bob")));
    EXPECT_TRUE(m_pView->m_mapConvIndex.contains(QStringLiteral("flood2999")));
    EXPECT_FALSE(m_pView->m_mapConvIndex.contains(QStringLiteral("flood0")));
    for (qsizetype i = 0; i < m_pView->m_arrConvPartners.size(); ++i)
        ASSERT_EQ(m_pView->m_mapConvIndex.value(m_pView->m_arrConvPartners[i]), i);
    // The message list keeps its newest rows, each one line long.
    EXPECT_EQ(m_pView->m_listMessages->GetItemCount(), 3001);
    EXPECT_EQ(m_pView->m_listMessages->GetItemText(0, 0), QStringLiteral("flood2999"));
    EXPECT_EQ(m_pView->m_listMessages->GetItemText(0, 1).size(), kMessageRowChars);
}

} // namespace
