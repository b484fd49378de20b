#include <QFile>

#include <cstdio>

#include "connection/LineSplitter.h"
#include "support/LoginFixture.h"

namespace {

class ReceiveTest : public ConnectionTest {
protected:
    void SetUp() override {
        ConnectionTest::SetUp();
        ConnectAs(QStringLiteral("me"), QStringLiteral("pw"));
    }
};

struct RouteCase {
    const char *name;
    QList<QByteArray> chunks; // each reaches the client as a read of its own
    QString output;           // what the output pane shows afterwards
};

TEST_F(ReceiveTest, LinesReachThePaneAsTheRoutingSays) {
    const RouteCase cases[] = {
        {"code removed", {"9 Hello\r\n"}, "Hello\r\n"},
        {"line split across reads is routed once, whole", {"9 Hel", "lo\r\n"}, "Hello\r\n"},
        {"Shift_JIS character split across reads", {"9 \x82", "\xa0\r\n"}, "あ\r\n"},
        {"NUL inside a chunk is dropped, the rest kept",
         {QByteArray("9 ab\0cd\r\n9 x\r\n", 14)},
         "abcd\r\nx\r\n"},
        {"who listing is not shown", {"27  Info Name\r\n27            **** 0 Players ****\r\n"}, ""},
        {"27 with a single space is an ordinary line", {"27 x\r\n"}, "x\r\n"},
        {"adding game is handled and still shown",
         {"9 Adding game to observation list.\r\n"},
         "Adding game to observation list.\r\n"},
        {"prompt never shown", {"1 5\r\n"}, ""},
        {"9 alone keeps its text", {"9\r\n"}, "9\r\n"},
        {"messages go to their own panes", {"24 *a*: hi\r\n32 1:a: x\r\n19 *a*: s\r\n11 k\r\n"}, ""},
        {"block of code 43 is not shown", {"43 data\r\n1 5\r\n"}, ""},
        {"three-digit code keeps its text", {"100 abc\r\n"}, "100 abc\r\n"},
        {"announcement shown without its code",
         {"21 {Game 5: a vs b : Black resigns.}\r\n"},
         "{Game 5: a vs b : Black resigns.}\r\n"},
        {"Japanese announcement", {"21 \x83\x51\x81\x5b\x83\x80\r\n"}, "ゲーム\r\n"},
        {"invalid bytes become U+FFFD, the line is kept", {"9 \x80\xa0\r\n"}, "\uFFFD\uFFFD\r\n"},
        // Telnet negotiation as a real server sends it around the password prompt.
        {"negotiation after the password prompt is dropped",
         {"Password: \xff\xfb\x01", "\xff\xfc\x01\r\n"},
         "Password: \r\n"},
        {"negotiation before a prompt leaves the prompt hidden",
         {"\xff\xfb\x01\xff\xfc\x01"
          "1 5\r\n"},
         ""},
        {"a command cut after each byte", {"\xff", "\xfc", "\x01", "1 5\r\n9 ok\r\n"}, "ok\r\n"},
        {"a two-byte command",
         {"9 a\xff\xf1"
          "b\r\n"},
         "ab\r\n"},
        {"a doubled 0xFF is one byte, no text",
         {"9 a\xff", "\xff"
                     "b\r\n"},
         "a\uFFFDb\r\n"},
        // Only digits form a message code.
        {"banner words stay",
         {"To connect as a guest\r\nNo Name Go Server\r\n"},
         "To connect as a guest\r\nNo Name Go Server\r\n"},
        {"two-digit code removed", {"42 text\r\n"}, "text\r\n"},
        {"unfinished line waits", {"9 partial"}, ""},
    };
    for (const RouteCase &c : cases) {
        SCOPED_TRACE(c.name);
        m_pView->m_editOutput->SetWindowText(QString());
        m_pView->m_carry = SLineCarry();
        m_pView->m_eTelnet = ETelnetState::Text;
        for (const QByteArray &chunk : c.chunks)
            m_server.SendChunk(chunk);
        EXPECT_EQ(Output(), c.output);
    }
}

TEST_F(ReceiveTest, AFileBlockSurvivesASplitBetweenReads) {
    // The block's state belongs to the view, so the lines of the second read stay inside the
    // block and the closing line ends it instead of opening a new one.
    m_server.SendChunk("8 File\r\nline one\r\n");
    EXPECT_EQ(m_pView->m_bFileBlock, 1);
    m_server.SendChunk("more\r\n8 File\r\n9 after\r\n");
    EXPECT_EQ(m_pView->m_bFileBlock, 0);
    EXPECT_EQ(m_pView->m_editInfo->GetWindowText(), QStringLiteral("8 File\r\nline one\r\nmore\r\n"));
    EXPECT_EQ(Output(), QStringLiteral("after\r\n"));
}

TEST_F(ReceiveTest, AFileBlockWhoseCloseNeverComesEndsAtItsCap) {
    m_server.SendChunk("8 File\r\n");
    const QByteArray line(998, 'x');
    QByteArray body;
    for (int i = 0; i < 1100; ++i)
        body += line + "\r\n";
    m_server.SendChunk(body);
    m_server.SendChunk("9 after\r\n");
    // The lines after the cap are ordinary lines again.
    EXPECT_EQ(m_pView->m_bFileBlock, 0);
    EXPECT_TRUE(Output().endsWith(QStringLiteral("x\r\nafter\r\n")));
    EXPECT_TRUE(m_pView->m_editInfo->GetWindowText().startsWith(QStringLiteral("8 File\r\nxxx")));

    // The block's own closing line comes late: it closes the cut block and opens no other.
    m_server.SendChunk("8 File\r\n9 later\r\n");
    EXPECT_EQ(m_pView->m_bFileBlock, 0);
    EXPECT_TRUE(Output().endsWith(QStringLiteral("after\r\nlater\r\n")));
}

TEST_F(ReceiveTest, MoreThanOneReadOfDataNeverStalls) {
    // 40 KB in one write: bytes left after a bounded read are read without a new arrival.
    QByteArray big;
    for (int i = 0; i < 2000; ++i)
        big += QByteArray("9 line ") + QByteArray::number(i) + "\r\n";
    m_server.SendChunk(big);
    const QString out = Output();
    EXPECT_TRUE(out.startsWith(QStringLiteral("line 0\r\n")));
    EXPECT_TRUE(out.endsWith(QStringLiteral("line 1999\r\n")));
}

TEST_F(ReceiveTest, TheOutputPaneKeepsABoundedTailOfTheNewestLines) {
    QByteArray chunk;
    int n = 0;
    while (n < CSabrelView::kOutputTailLines + 500) {
        chunk += "9 line " + QByteArray::number(n++) + "\r\n";
        if (chunk.size() > 5900) {
            m_server.SendChunk(chunk);
            chunk.clear();
        }
    }
    m_server.SendChunk(chunk);
    EXPECT_LE(m_pView->m_editOutput->GetLineCount(), CSabrelView::kOutputTailLines);
    EXPECT_TRUE(Output().endsWith(QStringLiteral("line %1\r\n").arg(n - 1)));
}

#ifdef __SANITIZE_ADDRESS__
// AddressSanitizer's own (its header is not installed with g++).
extern "C" void __sanitizer_purge_allocator();
#endif

// The resident set size of this process in KiB, or -1.
qint64 ResidentKiB() {
#ifdef __SANITIZE_ADDRESS__
    // Under AddressSanitizer freed memory waits in a quarantine of 256 MB before it is reused, so
    // the figure would count it: it goes back first.
    __sanitizer_purge_allocator();
#endif
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

TEST_F(ReceiveTest, MemoryStaysFlatWhileALineNeverEnds) {
    // 300 MiB without a line break, through the socket and the shown window.
    m_pView->show();
    constexpr int kMiB = 1024 * 1024;
    const QByteArray chunk(kMiB, 'x');
    m_server.SendChunk("9 ");
    qint64 early = 0;
    for (int n = 1; n <= 300; ++n) {
        m_server.SendChunk(chunk);
        if (n == 50) {
            QCoreApplication::processEvents();
            early = ResidentKiB();
        }
    }
    QCoreApplication::processEvents();
    const qint64 late = ResidentKiB();
    ASSERT_GT(early, 0);
    printf("resident set: %lld KiB after 50 MiB, %lld KiB after 300 MiB\n", early, late);
    EXPECT_LT(late - early, 32 * 1024);
    // The pane holds the line's start, cut with a mark; the rest was dropped as it came.
    EXPECT_EQ(Output(), QString(kMaxLineBytes - 2, u'x') + QStringLiteral("…\r\n"));
}

TEST_F(ReceiveTest, AReaderScrolledUpKeepsTheSameDistanceFromTheBottom) {
    CTextPane *pane = m_pView->m_editOutput;
    pane->setGeometry(0, 0, 400, 200);
    pane->show();
    QByteArray lines;
    for (int i = 0; i < 100; ++i)
        lines += "9 line " + QByteArray::number(i) + "\r\n";
    m_server.SendChunk(lines);
    const int bottom = pane->GetFirstVisibleLine();
    ASSERT_GT(bottom, 10);

    // At the bottom, new lines keep the reader at the bottom.
    m_server.SendChunk("9 more\r\n9 more\r\n");
    EXPECT_EQ(pane->GetFirstVisibleLine(), bottom + 2);

    // Three lines up, new lines leave the view three lines above the new bottom.
    pane->LineScroll(-3);
    m_server.SendChunk("9 a\r\n9 b\r\n9 c\r\n9 d\r\n9 e\r\n");
    EXPECT_EQ(pane->GetFirstVisibleLine(), bottom + 2 + 5 - 3);
}

TEST_F(ReceiveTest, TypedTextIsSentInCodePage932AsItStands) {
    const qsizetype before = m_server.m_received.size();
    m_pView->SendText(QStringLiteral("tell a あ\r\n"));
    ASSERT_TRUE(m_server.WaitForBytes(before + 11));
    EXPECT_EQ(m_server.m_received.mid(before), QByteArray("tell a \x82\xa0\r\n"));

    // A NUL ends the typed text, as it would a C string.
    m_pView->SendText(QStringLiteral("say hi") + QChar(0) + QStringLiteral("lost\r\n"));
    ASSERT_TRUE(m_server.WaitForBytes(before + 11 + 6));
    m_pView->SendText(QStringLiteral("x"));
    ASSERT_TRUE(m_server.WaitForBytes(before + 11 + 7));
    EXPECT_EQ(m_server.m_received.mid(before + 11), QByteArray("say hix"));
}

} // namespace
