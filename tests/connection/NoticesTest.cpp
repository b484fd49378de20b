/*
 * Feeds scripted server lines to a logged-in view and checks where each one lands: the information
 * pane, the output pane or the incoming match dialog. A test sends text through Send and then
 * reads both panes and the view's block flags, which say whether a multi-line reply is still being
 * collected. The view lives on through the cases of a test, so leftover state from one case would
 * show in the next. A new block replaces the text of the information pane, but the output pane
 * grows and is emptied between cases.
 */
#include "OnlineFixture.h"
#include "platform/DialogIds.h"
#include "play/ReceiveMatchDlg.h"
#include "support/Controls.h"

#include <QLineEdit>

namespace {

using NoticesTest = OnlineTest;

TEST_F(NoticesTest, AResultsReplyOnTheBoardScreenBringsTheInformationScreen) {
    m_pView->ToggleScreen();
    ASSERT_EQ(m_pView->m_bBoardScreen, 1);
    // The whole reply comes in one read. Each row loses its "9 " on the way to the pane, and the
    // closing prompt "1 5" shows in neither pane.
    Send(QStringLiteral("9 Date     Winner        Rank  Loser\r\n"
                        "9 01-02   alice         5k    bob\r\n"
                        "9 01-03   bob           6k    carol\r\n"
                        "9 01-04   carol         7k    alice\r\n"
                        "1 5\r\n"));
    EXPECT_EQ(m_pView->m_bBoardScreen, 0);
    EXPECT_EQ(m_pView->m_bRecordBlock, 0);
    EXPECT_EQ(Info(), QStringLiteral("Date     Winner        Rank  Loser\r\n"
                                     "01-02   alice         5k    bob\r\n"
                                     "01-03   bob           6k    carol\r\n"
                                     "01-04   carol         7k    alice\r\n"));
    EXPECT_EQ(Output(), QString());
}

TEST_F(NoticesTest, AStatsReplyFillsTheInformationPaneLineByLine) {
    m_pView->ToggleScreen();
    const QString lines[] = {
        QStringLiteral("9 Player:      alice\r\n"),
        QStringLiteral("9 Game:        go (1)\r\n"),
        QStringLiteral("9 Rating:      5k    0\r\n"),
        // Taken into the block with its code dropped, so it opens no channel block of its own.
        QStringLiteral("9 Channel 3 is on\r\n"),
        QStringLiteral("9 Full Name:   Alice Tester\r\n"),
    };
    QString expected;
    // Checked after each line, because the pane must fill while the block is still open, not only
    // when the prompt closes it.
    for (const QString &line : lines) {
        SCOPED_TRACE(line.toStdString());
        Send(line);
        expected += line.mid(2);
        EXPECT_EQ(Info(), expected);
    }
    // The prompt closes the block in the middle of this read, so "9 after" is an ordinary line and
    // goes to the output. Unlike after code 43, the prompt itself is not collected.
    Send(QStringLiteral("1 5\r\n9 after\r\n"));
    EXPECT_EQ(m_pView->m_bPlayerBlock, 0);
    EXPECT_EQ(m_pView->m_bChannelBlock, 0);
    EXPECT_EQ(Info(), expected);
    EXPECT_EQ(Output(), QStringLiteral("after\r\n"));
    EXPECT_EQ(m_pView->m_bBoardScreen, 1); // the reader chooses the screen
}

TEST_F(NoticesTest, BlocksCollectTheirLinesAndEndAtTheFirstLineThatDoesNotContinueThem) {
    struct Case {
        const char *name;
        QString text;
        QString info;
        QString output;
    };
    const Case cases[] = {
        {"code-43 lines keep the space after 43; the prompt ends the block and is collected",
         QStringLiteral("43 first\r\n43 second\r\n1 5\r\n"), QStringLiteral(" first\r\n second\r\n5\r\n"),
         QString()},
        {"two channel headers give one text",
         QStringLiteral(
             "9 Channel 1 Topic: go\r\n9 alice bob\r\n9 Channel 2 Topic: chat\r\n9 carol\r\n1 5\r\n"),
         QStringLiteral("Channel 1 Topic: go\r\nalice bob\r\nChannel 2 Topic: chat\r\ncarol\r\n"), QString()},
        {"a results block that runs on collects every information line until another code",
         QStringLiteral("9 Date     Winner        Rank\r\n9 row\r\n9 Player: x\r\n24 *a*: hi\r\n"),
         QStringLiteral("Date     Winner        Rank\r\nrow\r\nPlayer: x\r\n"), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Only the output needs emptying; the information text of the previous case must vanish by
        // itself when the next block starts.
        m_pView->m_editOutput->SetWindowText(QString());
        Send(c.text);
        EXPECT_EQ(Info(), c.info);
        EXPECT_EQ(Output(), c.output);
        // With flags of 0 or 1, a sum of 0 means that no block is left open to swallow the next
        // case's lines.
        EXPECT_EQ(m_pView->m_bBlock43 + m_pView->m_bChannelBlock + m_pView->m_bRecordBlock +
                      m_pView->m_bPlayerBlock,
                  0);
    }
}

TEST_F(NoticesTest, APagingPromptJoinsThePaneAndTheOutput) {
    Send(QStringLiteral("43 page one\r\n1 5\r\n"));
    ASSERT_EQ(Info(), QStringLiteral(" page one\r\n5\r\n"));
    const QString prompt = QStringLiteral("9  -- Enter/Return キーで続きを表示します --\r\n");
    Send(prompt);
    // The block has already ended, yet the paging line is appended to its text, with its code "9 "
    // kept. The output gets the same line without the code.
    EXPECT_EQ(Info(), QStringLiteral(" page one\r\n5\r\n") + prompt);
    EXPECT_EQ(Output(), QStringLiteral(" -- Enter/Return キーで続きを表示します --\r\n"));
}

TEST_F(NoticesTest, TheThinkingTimeWordGoesToTheIncomingMatchDialog) {
    struct Case {
        QString line;
        QString word;
    };
    // In the first two lines the number stands just before the word that holds 追加考慮時間. With
    // nothing before that word the result is empty, and the code 9 is not taken for it.
    const Case cases[] = {
        {QStringLiteral("9 相手に 3 分の追加考慮時間を与えました\r\n"), QStringLiteral("3")},
        {QStringLiteral("9 alice 10 追加考慮時間\r\n"), QStringLiteral("10")},
        {QStringLiteral("9 追加考慮時間\r\n"), QString()},
    };
    CReceiveMatchDlg &dlg = *m_pView->m_pReceiveMatchDlg;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        // A stale value shows that the third case really clears the word instead of leaving it
        // alone.
        dlg.m_strConsiderTime = QStringLiteral("old");
        m_pView->m_editOutput->SetWindowText(QString());
        Send(c.line);
        EXPECT_EQ(dlg.m_strConsiderTime, c.word);
        EXPECT_EQ(FindControl<QLineEdit>(&dlg, IDC_RECEIVE_MATCH_CONSIDER_TIME)->text(), c.word);
        EXPECT_EQ(Output(), c.line.mid(2)); // shown as usual
    }
}

} // namespace

TEST_F(NoticesTest, TheStatusBlockOfAScoredGameAndRunsOfBlankLinesDoNotFloodTheOutput) {
    QString status = QStringLiteral("20 bob (W:O): 0.5 to alice (B:#): 3.0\r\n"
                                    "22 alice  5k  2 579 -1 T 0.5 0\r\n22 bob  3k  2 600 -1 T 0.5 0\r\n");
    for (int row = 0; row < 19; ++row)
        status += QStringLiteral("22 %1: 3333333333333333333\r\n").arg(row, 2);
    // The announcement comes under code 22 and again under 9 but is shown once. Each run of blank
    // lines shrinks to one, and a line holding a single space counts as blank, so the three after
    // the bare "9" give one.
    status += QStringLiteral("22 {Game 1: bob vs alice : White resigns. W 0.5 B 3.0}\r\n"
                             "9 {Game 1: bob vs alice : White resigns. W 0.5 B 3.0}\r\n\r\n\r\n9\r\n\r\n \r\n"
                             "\r\n9 after\r\n");
    Send(status);
    EXPECT_EQ(Output(), QStringLiteral("bob (W:O): 0.5 to alice (B:#): 3.0\r\n"
                                       "{Game 1: bob vs alice : White resigns. W 0.5 B 3.0}\r\n\r\n9\r\n\r\n"
                                       "after\r\n"));
}
