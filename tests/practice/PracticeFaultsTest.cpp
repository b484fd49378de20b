// The practice server under hostile and unlucky clients: players leaving mid-game, races at login,
// clients that never read, an engine that is slow to think or to quit, and bad arguments. Run under
// AddressSanitizer where memory is at stake.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <csignal>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "PracticeFixture.h"
#include "PracticeServer.h"

namespace {

class PracticeFaultsTest : public CPracticeServerFixture {};

// alice asks bob and carol; carol accepts, then bob: alice may not be put in a second game, which
// would keep her session after she leaves and push the next move of it to freed memory.
TEST_F(PracticeFaultsTest, APlayerIsInOneGameAndLeavesNoGameHoldingHer) {
    auto alice = LoggedIn(QStringLiteral("alice"));
    auto bob = LoggedIn(QStringLiteral("bob"));
    auto carol = LoggedIn(QStringLiteral("carol"));
    alice->Send(CommandBytes("match bob B 9 10 10"));
    ASSERT_TRUE(bob->WaitForLine(QStringLiteral("9 Use <match alice W 9 10 10>")));
    alice->Send(CommandBytes("match carol B 9 10 10"));
    ASSERT_TRUE(carol->WaitForLine(QStringLiteral("9 Use <match alice W 9 10 10>")));
    carol->Send(CommandBytes("match alice W 9 10 10"));
    ASSERT_TRUE(alice->WaitForLine(QStringLiteral("15 Game 20 I: carol ")));
    const QString answer = Answer(*bob, QStringLiteral("match alice W 9 10 10"));
    EXPECT_FALSE(answer.contains(u"Creating match")) << answer.toStdString();
    EXPECT_EQ(m_server.World().GameCount(), 1);

    alice->m_socket.abort();
    ASSERT_TRUE(carol->WaitForLine(QStringLiteral("21 {alice has disconnected}")));
    // Every game she was in is adjourned; moves elsewhere reach no one who left.
    EXPECT_TRUE(carol->Has(QStringLiteral("21 {Game 20: carol vs alice : has adjourned.}")));
    bob->Send(CommandBytes("E5"));
    carol->Send(CommandBytes("E5"));
    EXPECT_TRUE(bob->WaitForPrompts(1));
    EXPECT_TRUE(carol->WaitForPrompts(1));
    ASSERT_TRUE(PumpUntil([this] { return m_server.World().GameCount() == 0; }));
}

// Game numbers are printed whole: after game 99 the rows of games 100 and up keep their names.
TEST_F(PracticeFaultsTest, GameNumbersAboveNinetyNineArePrintedWhole) {
    m_server.World().SetNextGame(99);
    auto dave = LoggedIn(QStringLiteral("dave"));
    auto erin = LoggedIn(QStringLiteral("erin"));
    m_server.World().SetEngineDelay(600000); // the engine keeps thinking: the games stay as they are
    dave->Send(CommandBytes("match gnugo B 9 10 10"));
    ASSERT_TRUE(dave->WaitForLine(QStringLiteral("15 Game 99 I: gnugo ")));
    erin->Send(CommandBytes("match gnugo B 13 10 10"));
    ASSERT_TRUE(erin->WaitForLine(QStringLiteral("15 Game 100 I: gnugo ")));
    const QStringList games = Answer(*dave, QStringLiteral("games")).split(QStringLiteral("\r\n"));
    ASSERT_GE(games.size(), 3);
    EXPECT_EQ(
        games[1],
        QStringLiteral("7 [99]       gnugo [10k ] vs.        dave [ NR ] (  0    9  0  6.5 10  I) (  0)"));
    EXPECT_EQ(
        games[2],
        QStringLiteral("7 [100]       gnugo [10k ] vs.        erin [ NR ] (  0   13  0  6.5 10  I) (  0)"));
    const QString who = Answer(*dave, QStringLiteral("who"));
    EXPECT_TRUE(who.contains(QStringLiteral("   --  100 erin "))) << who.toStdString();
    EXPECT_TRUE(who.contains(QStringLiteral("   --   99 dave "))) << who.toStdString();
}

// A client that reads nothing while others talk is cut off once a megabyte waits for it.
TEST_F(PracticeFaultsTest, AClientThatNeverReadsIsCutOff) {
    // A raw socket with a small receive buffer that is never read.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    const int nSmall = 4096;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &nSmall, sizeof nSmall);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(m_server.Port());
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
    const QByteArray login = CommandBytes("mute") + CommandBytes("pw");
    ASSERT_EQ(::send(fd, login.constData(), size_t(login.size()), 0), login.size());

    auto talker = LoggedIn(QStringLiteral("talker"));
    ASSERT_TRUE(PumpUntil([&] { return Answer(*talker, QStringLiteral("who")).contains(u" mute "); }));
    const QString shout = QStringLiteral("shout ") + QString(900, u'x');
    // Three megabytes at most; the system's buffers alone hold a few.
    bool bCut = false;
    for (int i = 0; i < 3000 && !bCut; i += 100) {
        QByteArray batch;
        for (int k = 0; k < 100; ++k)
            batch += CommandBytes(shout);
        talker->Send(batch);
        ASSERT_TRUE(PumpUntil([&] { return talker->Received().count(QStringLiteral("1 5\r\n")) >= 100; }));
        bCut = talker->Received().contains(QStringLiteral("21 {mute has disconnected}"));
        talker->Clear();
    }
    ::close(fd);
    EXPECT_TRUE(bCut);
}

// Two clients give the same name before either gives a password: the second to join gets another.
TEST_F(PracticeFaultsTest, ANameGivenTwiceBeforeThePasswordsIsLoggedInOnce) {
    CClient a(m_server.Port());
    CClient b(m_server.Port());
    ASSERT_TRUE(a.Connected() && b.Connected());
    a.Send(CommandBytes("same"));
    b.Send(CommandBytes("same"));
    // A third client's answer comes after both names are read.
    auto c = LoggedIn(QStringLiteral("third"));
    Answer(*c, QStringLiteral("who"));
    a.Send(CommandBytes("pw"));
    b.Send(CommandBytes("pw"));
    ASSERT_TRUE(a.WaitForPrompts(1) && b.WaitForPrompts(1));
    const QString who = Answer(*c, QStringLiteral("who"));
    EXPECT_EQ(who.count(QStringLiteral(" same ")), 1) << who.toStdString();
    EXPECT_EQ(who.count(QStringLiteral(" same2 ")), 1) << who.toStdString();
}

// An undo while the engine thinks is refused: its answer would be played after the move is gone.
TEST_F(PracticeFaultsTest, UndoWaitsForTheEnginesAnswer) {
    m_server.World().SetEngineDelay(600000);
    auto dave = LoggedIn(QStringLiteral("dave"));
    dave->Send(CommandBytes("match gnugo B 9 10 10"));
    ASSERT_TRUE(dave->WaitForLine(QStringLiteral("15 Game 20 I: gnugo ")));
    dave->Send(CommandBytes("E5"));
    ASSERT_TRUE(dave->WaitForLine(QStringLiteral("15   0(B): E5")));
    EXPECT_EQ(Answer(*dave, QStringLiteral("undo")),
              QStringLiteral("5 gnugo is thinking; take the move back after its answer.\r\n"));
    EXPECT_EQ(m_server.World().FindGame(20)->m_moves.size(), 1);
}

// Bad komi in both dialects; a channel that everyone has left is not listed.
TEST_F(PracticeFaultsTest, KomiMustBeANumberAndEmptyChannelsGo) {
    m_server.World().SetEngineDelay(600000);
    for (EDialect e : {EDialect::Nngs, EDialect::Parts}) {
        SCOPED_TRACE(e == EDialect::Nngs ? "nngs" : "parts");
        m_server.World().SetDialect(e);
        auto dave = LoggedIn(e == EDialect::Nngs ? QStringLiteral("dave") : QStringLiteral("erin"));
        dave->Send(CommandBytes("match gnugo W 9 10 10"));
        ASSERT_TRUE(dave->WaitForLine(QStringLiteral("15 Game ")));
        for (const char *bad : {"komi nan", "komi -inf", "komi 1e400", "komi 5,5"})
            EXPECT_TRUE(Answer(*dave, QString::fromLatin1(bad)).startsWith(u"5 Usage: komi")) << bad;
        EXPECT_EQ(Answer(*dave, QStringLiteral("komi 0.5")), QStringLiteral("9 Set the komi to 0.5.\r\n"));
    }
    m_server.World().SetDialect(EDialect::Nngs);
    auto fay = LoggedIn(QStringLiteral("fay"));
    auto gil = LoggedIn(QStringLiteral("gil"));
    Answer(*fay, QStringLiteral("channel 5"));
    Answer(*gil, QStringLiteral("channel 6"));
    Answer(*gil, QStringLiteral("channel 6"));
    fay->m_socket.abort();
    ASSERT_TRUE(gil->WaitForLine(QStringLiteral("21 {fay has disconnected}")));
    EXPECT_EQ(Answer(*gil, QStringLiteral("inch")), QStringLiteral("9 No channel is in use.\r\n"));
}

// An engine game that ends does not wait for the engine to quit: a stand-in engine that thinks for
// seconds is still running when the game is gone, and is ended later.
TEST_F(PracticeFaultsTest, AnEndedEngineGameDoesNotWaitForTheEngine) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString program = dir.filePath(QStringLiteral("slow-engine"));
    const QString pidFile = dir.filePath(QStringLiteral("pid"));
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\n"
                                "echo $$ > '%1'\n"
                                "while read -r line; do\n"
                                "  case \"$line\" in\n"
                                "    genmove*) sleep 5; printf '= pass\\n\\n' ;;\n"
                                "    quit*) ;;\n"
                                "    *) printf '= \\n\\n' ;;\n"
                                "  esac\n"
                                "done\n")
                     .arg(pidFile)
                     .toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_server.World().SetEngineProgram(program, 1);

    auto dave = LoggedIn(QStringLiteral("dave"));
    auto fay = LoggedIn(QStringLiteral("fay"));
    dave->Send(CommandBytes("match gnugo W 9 10 10"));
    ASSERT_TRUE(dave->WaitForLine(QStringLiteral("15 Game 20 I: dave ")));
    ASSERT_TRUE(PumpUntil([&] { return QFile(pidFile).size() > 0; }));
    QFile f(pidFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const pid_t pid = f.readAll().trimmed().toInt();
    ASSERT_GT(pid, 0);

    dave->m_socket.abort(); // while the engine thinks
    ASSERT_TRUE(fay->WaitForLine(QStringLiteral("21 {dave has disconnected}")));
    ASSERT_TRUE(PumpUntil([this] { return m_server.World().GameCount() == 0; }));
    EXPECT_EQ(::kill(pid, 0), 0) << "the server waited for the engine";
    // It is killed once its time to quit is over, and reaped.
    EXPECT_TRUE(PumpUntil([pid] { return ::kill(pid, 0) != 0; }, 10000));
}

} // namespace
