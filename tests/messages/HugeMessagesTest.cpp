// Message lines of any size and floods of them, received over the socket into the real view:
// what the message list, the conversations, the board chat and their panes keep and show.
#include "MessagesFixture.h"

#include "connection/LineSplitter.h"
#include "messages/MessageText.h"
#include "platform/TextPane.h"

namespace {

class HugeMessagesTest : public MessagesTest {};

TEST_F(HugeMessagesTest, AMegabyteMessageIsShownCutWithAMark) {
    // More than a megabyte in code page 932, then a short message of the same kind.
    QString text;
    while (text.size() < 1000000)
        text += QStringLiteral("letter 手紙 %1 ").arg(text.size());
    const int nSlot = m_pView->m_boards.AddObserved(7);
    const struct {
        const char *name;
        QString header; // a line before each message
        QString prefix; // the message line up to the message
        QString lead;   // what stands before the message in the pane
        bool bBoardChat;
        QString strPartner;
        int nShownBoard;
    } cases[] = {
        {"tell", QString(), QStringLiteral("24 *bob*:"), QString(), false, QStringLiteral("bob"), 0},
        {"channel", QString(), QStringLiteral("32 1:dave:"), QStringLiteral("dave: "), false,
         QStringLiteral("channel 1"), 0},
        {"say", QString(), QStringLiteral("19 *carol*:"), QStringLiteral("*carol*:"), true, QString(),
         CSabrelView::kPlayedBoard},
        {"kibitz", QStringLiteral("11 Kibitz eve [ 5k]: Game a vs b [7]\r\n"), QStringLiteral("11 "),
         QStringLiteral("eve [ 5k]:"), true, QString(), nSlot},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_pView->m_strPartner = c.strPartner;
        if (c.bBoardChat)
            m_pView->ShowBoard(c.nShownBoard);
        CTextPane *pane = c.bBoardChat ? m_pView->m_editBoardChat : m_pView->m_editConversation;
        pane->SetWindowText(QString());
        Receive(c.header + c.prefix + QStringLiteral(" ") + text + QStringLiteral("\r\n") + c.header +
                c.prefix + QStringLiteral(" after\r\n"));

        // The pane shows the start of the message and the mark, then the next message whole.
        const QString shown = pane->GetWindowText();
        const QString after = c.lead + QStringLiteral(" after\r\n");
        ASSERT_TRUE(shown.startsWith(c.lead + QStringLiteral(" letter 手紙 0 ")))
            << qPrintable(shown.left(80));
        ASSERT_TRUE(shown.endsWith(QStringLiteral("…\r\n") + after)) << qPrintable(shown.right(80));
        const QString start = shown.mid(c.lead.size() + 1).chopped(3 + after.size());
        EXPECT_TRUE(text.startsWith(start));
        // Cut at the line bound, and never inside a two-byte character.
        const qsizetype nBytes = Utf16ToCp932(c.prefix + QStringLiteral(" ") + start).size();
        EXPECT_LE(nBytes, kMaxLineBytes);
        EXPECT_GE(nBytes, kMaxLineBytes - 1);
        // The text the pane shows is the one kept; the list row shows the start.
        const QString kept = c.bBoardChat ? m_pView->m_boards.ChatText(c.nShownBoard)
                                          : m_pView->m_arrConvTexts.value(m_pView->m_mapConvIndex.value(
                                                c.strPartner.section(u' ', -1)));
        EXPECT_TRUE(kept.endsWith(shown));
        EXPECT_TRUE(m_pView->m_listMessages->GetItemText(1, 1).contains(QStringLiteral("letter 手紙 0 ")));
        // Nothing of the dropped rest reaches any pane as a line of its own.
        EXPECT_FALSE(Output().contains(QStringLiteral("letter")));
    }
    // Painting the window with a cut message on screen works.
    m_pView->show();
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
