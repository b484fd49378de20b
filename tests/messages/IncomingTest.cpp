/*
 * Feeds server lines to the view and checks where each one ends up: in the message list, a
 * conversation, a board's chat or a pane. Lines starting with 24 are tells, 32 channel messages,
 * 19 says, and 11 the two halves of a kibitz. Tells and channel messages are kept per partner,
 * says and kibitzes per board, and a pane shows only the partner or board now chosen. Activate
 * then goes the other way, from a clicked row back to its partner or board. New rows enter the
 * list at the top, so row 0 is the latest message.
 */
#include "MessagesFixture.h"

#include "boards/Board.h"

#include "messages/MessageText.h"

namespace {

class IncomingTest : public MessagesTest {
protected:
    CTextPane *Conversation() const { return m_pView->m_editConversation; }
    CTextPane *BoardChat() const { return m_pView->m_editBoardChat; }

    // The reader scrolls the pane up from its end.
    static void ScrollUp(CTextPane *pane, int nLines) {
        // LineScroll moves relative to the current place, so the pane goes to its end first; the
        // step back then counts from there.
        pane->LineScroll(pane->GetLineCount());
        pane->LineScroll(-nLines);
    }
    void ShowInfoScreen() {
        if (m_pView->m_bBoardScreen == 1)
            m_pView->ToggleScreen();
    }
    static int LinesAboveEnd(CTextPane *pane) {
        const int first = pane->GetFirstVisibleLine();
        pane->LineScroll(pane->GetLineCount());
        const int end = pane->GetFirstVisibleLine();
        pane->LineScroll(first - end);
        return end - first;
    }
};

TEST_F(IncomingTest, TellsFromOnePlayerFormOneConversation) {
    m_pView->m_strPartner = QStringLiteral("alice");
    // The text is put straight into the pane and belongs to no stored conversation, so any redraw
    // by bob's tells would wipe it out.
    Conversation()->SetWindowText(QStringLiteral("from alice\r\n"));
    Receive(QStringLiteral("24 *bob*: こんにちは\r\n24 *bob*: second\r\n"));

    EXPECT_EQ(m_pView->m_arrConvPartners, QStringList{QStringLiteral("bob")});
    // The blank after the colon is kept as part of each message, and each message ends with CR LF.
    EXPECT_EQ(m_pView->m_arrConvTexts, QStringList{QStringLiteral(" こんにちは\r\n second\r\n")});
    ASSERT_EQ(m_pView->m_listMessages->GetItemCount(), 2);
    EXPECT_EQ(Row(0), (QStringList{QStringLiteral("bob"), QStringLiteral(" second")}));
    EXPECT_EQ(Row(1), (QStringList{QStringLiteral("bob"), QStringLiteral(" こんにちは")}));
    // Not the partner: the pane and the partner stay, nothing reaches the output pane.
    EXPECT_EQ(Conversation()->GetWindowText(), QStringLiteral("from alice\r\n"));
    EXPECT_EQ(m_pView->m_strPartner, QStringLiteral("alice"));
    EXPECT_EQ(Output(), QString());
    EXPECT_EQ(MessageSounds(), 2);

    // Clicking the older row makes him the partner and shows both texts.
    Activate(m_pView->m_listMessages, 1);
    EXPECT_EQ(m_pView->m_strPartner, QStringLiteral("bob"));
    EXPECT_EQ(Conversation()->GetWindowText(), QStringLiteral(" こんにちは\r\n second\r\n"));
}

TEST_F(IncomingTest, ATellFromThePartnerKeepsTheReadersPlace) {
    QString many;
    // Sixty lines are meant to overfill the pane; if all of them fitted, there would be nothing to
    // scroll and the distances below would prove nothing.
    for (int i = 0; i < 60; ++i)
        many += QStringLiteral("24 *bob*: line %1\r\n").arg(i);
    Receive(many);
    Activate(m_pView->m_listMessages, 0);
    ASSERT_EQ(m_pView->m_strPartner, QStringLiteral("bob"));
    // At the end, the pane follows the end.
    Receive(QStringLiteral("24 *bob*: at the end\r\n"));
    EXPECT_TRUE(Conversation()->GetWindowText().endsWith(QStringLiteral(" at the end\r\n")));
    EXPECT_EQ(LinesAboveEnd(Conversation()), 0);
    // Scrolled up, it stays as far above the new end.
    ScrollUp(Conversation(), 3);
    Receive(QStringLiteral("24 *bob*: one more\r\n"));
    EXPECT_TRUE(Conversation()->GetWindowText().endsWith(QStringLiteral(" at the end\r\n one more\r\n")));
    // One line was added below, so keeping the distance of 3 means that the top visible line moved
    // down by one.
    EXPECT_EQ(LinesAboveEnd(Conversation()), 3);
}

TEST_F(IncomingTest, AChannelMessageForThePartnerChannel) {
    m_pView->m_strPartner = QStringLiteral("channel 5");
    Receive(QStringLiteral("32 5:carol: hello all\r\n32 6:dave: elsewhere\r\n"));
    EXPECT_EQ(Conversation()->GetWindowText(), QStringLiteral("carol:  hello all\r\n"));
    // Conversations of channels are filed under the bare number, while the partner is named
    // "channel 5"; both channels are filed though only one is on screen.
    EXPECT_EQ(m_pView->m_arrConvPartners, (QStringList{QStringLiteral("5"), QStringLiteral("6")}));
    EXPECT_EQ(Row(1), (QStringList{QStringLiteral("(ch 5) carol"), QStringLiteral(" hello all")}));
    EXPECT_EQ(Row(0), (QStringList{QStringLiteral("(ch 6) dave"), QStringLiteral(" elsewhere")}));
    // A click on a channel row chooses the channel.
    Activate(m_pView->m_listMessages, 0);
    EXPECT_EQ(m_pView->m_strPartner, QStringLiteral("channel 6"));
    EXPECT_EQ(Conversation()->GetWindowText(), QStringLiteral("dave:  elsewhere\r\n"));
}

TEST_F(IncomingTest, AKibitzIsFiledUnderTheBoardOfItsGame) {
    m_pView->m_boards.AddObserved(3);
    m_pView->m_boards.AddObserved(1);
    // Boards are numbered in the order they were added, not by game: game 3 got board 1 and game 1
    // got board 2.
    m_pView->ShowBoard(2);
    Receive(QStringLiteral("11 Kibitz carol [ NR ]: Game bob vs alice [1]\r\n"));
    // The first line of the pair only leaves its game number here; the text line uses it to file
    // the message and sets it back to -1.
    EXPECT_EQ(m_pView->m_nKibitzGame, 1);
    EXPECT_EQ(m_pView->m_listMessages->GetItemCount(), 0);
    Receive(QStringLiteral("11 nice capture (9)\r\n"));
    EXPECT_EQ(m_pView->m_nKibitzGame, -1);
    ASSERT_EQ(m_pView->m_listMessages->GetItemCount(), 1);
    EXPECT_EQ(Row(0),
              (QStringList{QStringLiteral("game:1"), QStringLiteral("carol [ NR ]:nice capture (9)")}));
    EXPECT_EQ(m_pView->m_boards.ChatText(2), QStringLiteral("carol [ NR ]:nice capture (9)\r\n"));
    EXPECT_EQ(BoardChat()->GetWindowText(), m_pView->m_boards.ChatText(2));
    EXPECT_EQ(Output(), QString());
    EXPECT_EQ(MessageSounds(), 1);
}

TEST_F(IncomingTest, AKibitzForAGameOnNoBoardIsListedOnly) {
    // Lines shorter and longer than the real ones, and a game that is not observed (the user's
    // own game number included); each text line still ends the pair.
    m_pView->m_boards.SetGameNo(100, 7);
    Receive(QStringLiteral("11 Kibitz x [1k]: Game a vs b [7]\r\n11 hi\r\n"
                           "11 K\r\n11 \r\n"
                           "11 Kibitz y: Game [99999999999999]\r\n11 big\r\n"));
    EXPECT_EQ(m_pView->m_nKibitzGame, -1);
    ASSERT_EQ(m_pView->m_listMessages->GetItemCount(), 3);
    EXPECT_EQ(Row(2), (QStringList{QStringLiteral("game:7"), QStringLiteral("x [1k]:hi")}));
    // "11 K" is too short to name a player or game, yet it opens a pair: the game becomes 0 and
    // the empty text line closes it.
    EXPECT_EQ(Row(1), (QStringList{QStringLiteral("game:0"), QString()}));
    // Only the text column is checked, as the game number in this header is too large for an int.
    EXPECT_EQ(Row(0)[1], QStringLiteral("y:big"));
    EXPECT_EQ(m_pView->m_boards.ChatText(100), QString());
    // A click on such a row does nothing.
    const int shown = m_pView->m_nShownBoard;
    // Starting from the information screen makes a wrongly opened board show up as a changed
    // screen.
    ShowInfoScreen();
    Activate(m_pView->m_listMessages, 2);
    EXPECT_EQ(m_pView->m_bBoardScreen, 0);
    EXPECT_EQ(m_pView->m_nShownBoard, shown);
}

TEST_F(IncomingTest, ASayWhileTheOwnBoardIsShownAndScrolledUp) {
    ASSERT_EQ(m_pView->m_nShownBoard, 100);
    QString many;
    for (int i = 0; i < 60; ++i)
        many += QStringLiteral("19 alice line %1\r\n").arg(i);
    Receive(many);
    ScrollUp(BoardChat(), 3);
    Receive(QStringLiteral("19 alice hello bob\r\n"));
    EXPECT_TRUE(BoardChat()->GetWindowText().endsWith(QStringLiteral("line 59\r\nalice hello bob\r\n")));
    EXPECT_EQ(LinesAboveEnd(BoardChat()), 3);
    // The first column holds a label in place of the sender; the name stays in the text, because
    // all that follows "19 " is kept.
    EXPECT_EQ(Row(0), (QStringList{QStringLiteral("対局相手"), QStringLiteral("alice hello bob")}));
    // A say while an observed board is shown is filed under the own game only.
    m_pView->m_boards.AddObserved(4);
    m_pView->ShowBoard(1);
    Receive(QStringLiteral("19 later\r\n"));
    // Board 1 has no chat of its own, so an empty pane shows that the say did not leak into it.
    EXPECT_EQ(BoardChat()->GetWindowText(), QString());
    EXPECT_TRUE(m_pView->m_boards.ChatText(100).endsWith(QStringLiteral("hello bob\r\nlater\r\n")));
    EXPECT_TRUE(m_pView->m_arrConvPartners.isEmpty());
}

TEST_F(IncomingTest, ClickingASayOrKibitzRowBringsUpItsBoard) {
    m_pView->m_boards.AddObserved(12);
    Receive(QStringLiteral("19 alice hi\r\n11 Kibitz z [2d]: Game c vs d [12]\r\n11 wow\r\n"));
    ShowInfoScreen();
    // Row 0 is the kibitz, which came last; its game 12 is on board 1, the only one observed.
    Activate(m_pView->m_listMessages, 0);
    EXPECT_EQ(m_pView->m_bBoardScreen, 1);
    EXPECT_EQ(m_pView->m_nShownBoard, 1);
    EXPECT_EQ(m_pView->m_nObservedBoard, 1);
    EXPECT_EQ(m_pView->m_editBoardChat->GetWindowText(), QStringLiteral("z [2d]:wow\r\n"));
    ShowInfoScreen();
    Activate(m_pView->m_listMessages, 1);
    EXPECT_EQ(m_pView->m_bBoardScreen, 1);
    EXPECT_EQ(m_pView->m_nShownBoard, 100);
    EXPECT_EQ(m_pView->m_editBoardChat->GetWindowText(), QStringLiteral("alice hi\r\n"));
}

TEST_F(IncomingTest, MalformedTellsAndChannelMessagesAreFiledNotRefused) {
    Receive(QStringLiteral("24 no colon at all\r\n24 \r\n32 nothing\r\n32 7:only one\r\n24 *a*:\r\n"));
    EXPECT_EQ(m_pView->m_listMessages->GetItemCount(), 5);
    // Without a colon no sender can be told, so the name stays empty and the whole line, number
    // included, becomes the text.
    EXPECT_EQ(Row(4), (QStringList{QString(), QStringLiteral("24 no colon at all")}));
    EXPECT_EQ(Row(2), (QStringList{QStringLiteral("(ch ) "), QStringLiteral("32 nothing")}));
    // The channel is read up to the first colon; with no second colon the sender is empty and the
    // whole line is kept.
    EXPECT_EQ(Row(1), (QStringList{QStringLiteral("(ch 7) "), QStringLiteral("32 7:only one")}));
    // This tell is well formed and merely has no text, so the sender is known and the text is
    // empty.
    EXPECT_EQ(Row(0), (QStringList{QStringLiteral("a"), QString()}));
    EXPECT_EQ(Output(), QString());
}

TEST_F(IncomingTest, AConversationKeepsABoundedTail) {
    m_pView->m_strPartner = QStringLiteral("bob");
    const QString line = QStringLiteral("24 *bob*: ") + QString(100000, u'a') + QStringLiteral("\r\n");
    for (int i = 0; i < 30; ++i)
        m_pView->OnTell(line);
    m_pView->OnTell(QStringLiteral("24 *bob*: last\r\n"));
    const QString text = m_pView->m_arrConvTexts.value(0);
    // The lower bound shows that trimming does not throw away too much, the upper one that it
    // takes place at all.
    EXPECT_GE(text.size(), kChatKeepChars);
    EXPECT_LE(text.size(), 2 * kChatKeepChars);
    // Whole messages only: the kept text starts where one began.
    EXPECT_TRUE(text.startsWith(QStringLiteral(" aaa")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n last\r\n")));
    EXPECT_TRUE(Conversation()->GetWindowText().endsWith(QStringLiteral("\r\n last\r\n")));
}

TEST_F(IncomingTest, AWhoListClickChoosesThePartner) {
    Receive(QStringLiteral("24 *桜子*: やあ\r\n"));
    m_pView->m_listWho->InsertItem(0, QStringLiteral("nagi"));
    // Inserting at 0 pushes the earlier name down, so this one is row 0 and "nagi" is row 1.
    m_pView->m_listWho->InsertItem(0, QStringLiteral("桜子"));
    Activate(m_pView->m_listWho, 0);
    EXPECT_EQ(m_pView->m_strPartner, QStringLiteral("桜子"));
    EXPECT_EQ(Conversation()->GetWindowText(), QStringLiteral(" やあ\r\n"));
    Activate(m_pView->m_listWho, 1);
    EXPECT_EQ(m_pView->m_strPartner, QStringLiteral("nagi"));
    // Nothing was ever received from this player, so the pane must be emptied and not keep the
    // previous partner's text.
    EXPECT_EQ(Conversation()->GetWindowText(), QString());
}

TEST_F(IncomingTest, TheMessageListKeepsTheNewestRows) {
    QString lines;
    for (int i = 0; i < 5003; ++i)
        lines += QStringLiteral("24 *bob*: line %1\r\n").arg(i);
    Receive(lines);
    ASSERT_EQ(m_pView->m_listMessages->GetItemCount(), 5000);
    EXPECT_EQ(Row(0), (QStringList{QStringLiteral("bob"), QStringLiteral(" line 5002")}));
    EXPECT_EQ(Row(4999), (QStringList{QStringLiteral("bob"), QStringLiteral(" line 3")}));
}

} // namespace
