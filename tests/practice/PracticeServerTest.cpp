/*
 * Exercises the practice server at two levels: the line reader alone, fed with byte chunks, and
 * then a whole server reached over local sockets. In the socket tests a client logs in, clears
 * what it has received, sends a command, waits for a prompt and compares the reply text. The clear
 * has to come before the send, because the prompts and text checked afterwards are those that
 * arrived since. The row columns compared are the ones the client cuts at, so a change of spacing
 * in a reply is a change of protocol.
 */
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "PracticeClient.h"
#include "PracticeServer.h"
#include "support/ScriptedServer.h"
#include "text/Cp932.h"

namespace {

struct SExpected {
    QString m_strText;
    bool m_bTyped;
    // A line over the limit still yields one entry, with this flag set and the text empty, so the
    // lines after it keep their places.
    bool m_bTooLong;
};

struct SFramingCase {
    const char *m_pName;
    std::vector<QByteArray> m_chunks;
    std::vector<SExpected> m_lines;
};

TEST(LineReaderTest, TellsTheTwoFormsApartLineByLine) {
    // A command takes two bytes per character, so kMaxLineBytes characters come to twice the limit
    // before the line end is added.
    const QByteArray longCommand = CommandBytes(QString(CLineReader::kMaxLineBytes, u'x'));
    const QByteArray longTyped = TypedBytes(QString(CLineReader::kMaxLineBytes + 9000, u'y'));
    // The cut after byte 3 of "who" falls inside the second unit (77 00, 68 | 00), so the reader
    // has to hold half a character until the next chunk. QChar 0x0A0D is stored low byte first, as
    // 0D 0A, which is how a command can contain the typed form's line end.
    const SFramingCase cases[] = {
        {"command form", {CommandBytes("who")}, {{"who", false, false}}},
        {"empty command line", {QByteArray("\x0D\x00", 2)}, {{"", false, false}}},
        {"command form starting with a Japanese character",
         {CommandBytes("山田 tell")},
         {{"山田 tell", false, false}}},
        {"typed form", {TypedBytes("tell 桜子 こんにちは")}, {{"tell 桜子 こんにちは", true, false}}},
        {"typed then command in one read",
         {TypedBytes("say 日本") + CommandBytes("games")},
         {{"say 日本", true, false}, {"games", false, false}}},
        {"Japanese command then typed in one read",
         {CommandBytes("日本") + TypedBytes("who")},
         {{"日本", false, false}, {"who", true, false}}},
        // A CR LF pair inside UTF-16 text (the units 0D 0A) must not end a command line.
        {"command holding the bytes 0D 0A",
         {CommandBytes("a" + QString(QChar(0x0A0D)))},
         {{"a" + QString(QChar(0x0A0D)), false, false}}},
        {"command split at an odd byte",
         {CommandBytes("who").left(3), CommandBytes("who").mid(3)},
         {{"who", false, false}}},
        {"typed split between CR and LF", {QByteArray("who\r"), QByteArray("\n")}, {{"who", true, false}}},
        {"too long command, then a good line",
         {longCommand.left(40001), longCommand.mid(40001), CommandBytes("who")},
         {{"", false, true}, {"who", false, false}}},
        {"typed line just over the limit, complete in the last read",
         {TypedBytes(QString(CLineReader::kMaxLineBytes + 1, u'z')) + TypedBytes("who")},
         {{"", true, true}, {"who", true, false}}},
        {"too long typed line, then a good line",
         {longTyped.left(70000), longTyped.mid(70000) + TypedBytes("games")},
         {{"", true, true}, {"games", true, false}}},
    };
    for (const SFramingCase &c : cases) {
        SCOPED_TRACE(c.m_pName);
        CLineReader reader;
        std::vector<SClientLine> got;
        for (const QByteArray &chunk : c.m_chunks) {
            // Reads come in pieces of at most 16 KiB, as in the server.
            for (qsizetype i = 0; i < chunk.size(); i += 16 * 1024) {
                reader.Append(chunk.mid(i, 16 * 1024));
                SClientLine line;
                // One read can complete several lines or none, so the reader is drained after each
                // append.
                while (reader.Next(line))
                    got.push_back(line);
                // A line without an end must not pile up: past the limit the reader has to drop
                // bytes, which leaves at most the limit plus one read.
                EXPECT_LE(reader.Buffered(), CLineReader::kMaxLineBytes + 16 * 1024);
            }
        }
        // The loop below indexes both vectors with the same i, so a different count has to stop
        // the test here.
        ASSERT_EQ(got.size(), c.m_lines.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].m_strText, c.m_lines[i].m_strText) << i;
            EXPECT_EQ(got[i].m_bTyped, c.m_lines[i].m_bTyped) << i;
            EXPECT_EQ(got[i].m_bTooLong, c.m_lines[i].m_bTooLong) << i;
        }
        EXPECT_EQ(reader.Buffered(), 0);
    }
}

class PracticeServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_server.SetVerbose(false);
        // Port 0 lets the system pick a free port, so tests can run side by side; clients must ask
        // Port() for the real one.
        ASSERT_TRUE(m_server.Listen(0));
        ASSERT_NE(m_server.Port(), 0);
    }

    CPracticeServer m_server;
};

TEST_F(PracticeServerTest, LogsInAnswersWhoAndClosesOnQuit) {
    CClient client(m_server.Port());
    ASSERT_TRUE(client.Connected());
    client.Login(QStringLiteral("山田"));
    // The welcome ends with a prompt, then one prompt each for "set client on" and "term J", which
    // NNGS does not know.
    ASSERT_TRUE(client.WaitForPrompts(3));
    const QString welcome = client.Received();
    EXPECT_TRUE(welcome.startsWith(QStringLiteral("----- Welcome to the No Name Go Server (NNGS) -----\r\n"
                                                  "No Name Go Server (NNGS) version 1.1.22\r\n"
                                                  "9 Welcome to the practice server, 山田.\r\n")))
        << welcome.toStdString();
    EXPECT_TRUE(welcome.contains(QStringLiteral("5 term: Unknown command.\r\n")));
    EXPECT_TRUE(welcome.contains(QStringLiteral("9 ようこそ練習サーバーへ。\r\n")));
    EXPECT_FALSE(welcome.contains(QStringLiteral("secret")));

    client.Clear();
    client.Send(CommandBytes("who"));
    ASSERT_TRUE(client.WaitForPrompts(1));
    const QStringList lines = client.Lines();
    // The least reply is a heading, one row of players, the totals line and the prompt, in that
    // order.
    ASSERT_GE(lines.size(), 4);
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("27  Info")));
    EXPECT_TRUE(lines[lines.size() - 2].startsWith(QStringLiteral("27            ")));
    EXPECT_EQ(lines.last(), QStringLiteral("1 5"));
    // Full rows carry two players at the columns the client cuts: names at 15 and 52.
    const QString first = lines[1];
    ASSERT_TRUE(first.startsWith(QStringLiteral("27  ")));
    // Lines() has the CR LF taken off, so 2 is added to compare with the length on the wire.
    ASSERT_GE(first.size() + 2, 76);
    EXPECT_EQ(first.mid(15, 11).trimmed(), QStringLiteral("山田"));
    EXPECT_FALSE(first.mid(52, 11).trimmed().isEmpty());
    EXPECT_EQ(first.mid(33, 4).trimmed(), QStringLiteral("NR"));
    // The second player's columns are the first's moved by 37: the name from 15 to 52, the rank
    // from 33 to 70.
    EXPECT_FALSE(first.mid(70, 4).trimmed().isEmpty());

    // Games rows as the client cuts them: number from 3, white from 7, black from 29, size at 56, komi
    // from 63 up to a blank, observers in parentheses from 74; the residents' replays are the games.
    m_server.World().StartReplays();
    client.Clear();
    client.Send(CommandBytes("games"));
    ASSERT_TRUE(client.WaitForPrompts(1));
    const QStringList games = client.Lines();
    ASSERT_EQ(games.size(), 5);
    EXPECT_TRUE(games[0].startsWith(QStringLiteral("7 [##]")));
    const QString row = games[2];
    // The observers field ends the row: 74 + 5 = 79 characters, and 81 with the CR LF.
    ASSERT_EQ(row.size() + 2, 81);
    EXPECT_EQ(row.mid(3, 3), QStringLiteral("12]"));
    EXPECT_EQ(row.mid(7, 19).trimmed(), QStringLiteral("tsubame [ 1d ]"));
    EXPECT_EQ(row.mid(29, 19).trimmed(), QStringLiteral("山田太郎 [ 5k ]"));
    EXPECT_EQ(row.mid(49, 1), QStringLiteral("("));
    EXPECT_EQ(row.mid(56, 2), QStringLiteral("19"));
    // The slice starts two columns before the komi, so it also pins the padding: blanks at 61 and
    // 62, "0.5" from 63, and the blank at 66 that ends it.
    EXPECT_EQ(row.mid(61, 6), QStringLiteral("  0.5 "));
    EXPECT_EQ(row.mid(74, 5), QStringLiteral("(  0)"));

    client.Clear();
    client.Send(TypedBytes(QStringLiteral("tell 桜子 こんにちは")));
    ASSERT_TRUE(client.WaitForPrompts(1));
    // No other client is connected, so the server itself answers in the name of 桜子.
    EXPECT_EQ(client.Lines().first(), QStringLiteral("24 *桜子*: こんにちは"));

    client.Clear();
    client.Send(CommandBytes("quit"));
    ASSERT_TRUE(PumpUntil([&] { return client.m_socket.state() == QAbstractSocket::UnconnectedState; }));
    // The comparison is exact, so no prompt may follow the farewell.
    EXPECT_EQ(client.Received(), QStringLiteral("9 Thank you for playing.\r\n"));
    // The server may notice the closed socket later than the client does, so its count needs a
    // wait of its own.
    ASSERT_TRUE(PumpUntil([this] { return m_server.ClientCount() == 0; }));
}

TEST_F(PracticeServerTest, ClientsKeepTheirOwnStateAndSurviveGarbage) {
    CClient a(m_server.Port());
    CClient b(m_server.Port());
    CClient noisy(m_server.Port());
    ASSERT_TRUE(a.Connected() && b.Connected() && noisy.Connected());

    // Random bytes, with no line end for long stretches, must neither crash nor stall the others.
    std::mt19937 gen(7);
    // The fixed seed makes these 300 KiB the same on each run, so a failure can be repeated.
    QByteArray garbage(300 * 1024, '\0');
    for (char &c : garbage)
        c = static_cast<char>(gen() % 256);
    noisy.Send(garbage);

    a.Login(QStringLiteral("alpha"));
    b.Login(QStringLiteral("beta"));
    ASSERT_TRUE(a.WaitForPrompts(3));
    // Both logins must be finished before "who" is sent, or beta could be absent from alpha's
    // list.
    ASSERT_TRUE(b.WaitForPrompts(3));
    a.Clear();
    b.Clear();
    a.Send(CommandBytes("who"));
    b.Send(CommandBytes("frobnicate"));
    ASSERT_TRUE(a.WaitForPrompts(1));
    ASSERT_TRUE(b.WaitForPrompts(1));
    // Users on line see each other.
    EXPECT_TRUE(a.Received().contains(QStringLiteral("alpha")));
    EXPECT_TRUE(a.Received().contains(QStringLiteral("beta")));
    // An exact match also shows that nothing meant for the other two clients reached this one.
    EXPECT_EQ(b.Received(), QStringLiteral("5 frobnicate: Unknown command.\r\n1 5\r\n"));
    // The noisy client still counts, so garbage does not get a connection dropped.
    EXPECT_EQ(m_server.ClientCount(), 3);
}

} // namespace
