// The practice server's two dialects, line by line: NNGS's exact answers by default, the forms the
// client uses today on request.
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>

#include "PracticeFixture.h"
#include "PracticeServer.h"

namespace {

// Logs clients in to a practice server and compares what they receive with the expected lines.
// Answer gives the reply to a client's own command, while WaitForLine waits for lines that another
// client's command causes, since those arrive on a different socket. The tests run in the default
// NNGS dialect except the last, which switches to EDialect::Parts before anyone logs in. Match
// tests go from a request to the other side's reply and on to game 20. The server's World is
// reached directly to start replays, read a game or advance the clocks with Tick.
class PracticeDialectTest : public CPracticeServerFixture {};

// An empty m_pAnswer is not the same as null: it demands that the command bring no text at all,
// while null turns to the prefix check for answers whose rest may vary.
struct SAnswerCase {
    const char *m_pCommand;
    const char *m_pAnswer; // the first line; null: the answer begins with m_pStart
    const char *m_pStart = nullptr;
};

TEST_F(PracticeDialectTest, NngsAnswersWrongArgumentsAndUnknownCommandsAsNngsDoes) {
    auto bob = LoggedIn(QStringLiteral("bob"));
    // Several rows are forms that the Parts test below expects to work, such as term J, vars,
    // record and a match with four numbers. Unknown commands are echoed in lower case, so FMATCH
    // comes back as fmatch. nan and inf need rows of their own because common float parsers read
    // them as numbers.
    const SAnswerCase cases[] = {
        {"match carol", "5 Usage: match word word integer integer integer"},
        {"match carol B 19 1 12 0", "5 Usage: match word word integer integer integer"},
        {"match carol B nineteen 10 10", "5 Usage: match word word integer integer integer"},
        {"match carol X 19 10 10", "5 Usage: match word word integer integer integer"},
        {"observe", "5 Usage: observe integer"},
        {"observe seven", "5 Usage: observe integer"},
        {"komi nan", "5 Usage: komi float"},
        {"komi inf", "5 Usage: komi float"},
        {"tell bob", "5 Usage: tell word string"},
        {"stats a b", "5 Usage: stats [word]"},
        {"ematch carol 1 12 19", "5 ematch: Unknown command."},
        {"FMATCH carol B 19 10 10", "5 fmatch: Unknown command."},
        {"record", "5 record: Unknown command."},
        {"request", "5 request: Unknown command."},
        {"tempo", "5 tempo: Unknown command."},
        {"cancel", "5 cancel: Unknown command."},
        {"vars", "5 vars: Unknown command."},
        {"term J", "5 term: Unknown command."},
        {"Frobnicate now", "5 frobnicate: Unknown command."},
        {"variables bob", nullptr, "43 Variables of bob:"},
        {"set client on", ""},
        {"decline", ""},
        {"results", nullptr, "9 Date"},
    };
    for (const SAnswerCase &c : cases) {
        SCOPED_TRACE(c.m_pCommand);
        const QString answer = Answer(*bob, QString::fromUtf8(c.m_pCommand));
        // An exact case allows one line with its CR LF and nothing after it. For an empty answer
        // the CR LF is left out too, since no line means no line end.
        if (c.m_pAnswer)
            EXPECT_EQ(answer,
                      *c.m_pAnswer ? QString::fromUtf8(c.m_pAnswer) + QStringLiteral("\r\n") : QString());
        else
            EXPECT_TRUE(answer.startsWith(QString::fromUtf8(c.m_pStart))) << answer.toStdString();
    }
}

// NNGS's who columns: flags, the game observed, the game played ("--" for none), name, idle, rank.
TEST_F(PracticeDialectTest, NngsWhoRowsCarryTheObservedAndPlayedGamesAndTheFlags) {
    m_server.World().StartReplays();
    auto bob = LoggedIn(QStringLiteral("bob"));
    // This puts the 7 in bob's observed column below; the reply itself is not needed here.
    Answer(*bob, QStringLiteral("observe 7"));
    const QStringList rows = Answer(*bob, QStringLiteral("who")).split(QStringLiteral("\r\n"));
    // Guards the indexing of rows[1]. A row holds two players with a bar between them, so bob and
    // tsubame are checked in one string.
    ASSERT_GE(rows.size(), 6);
    // bob first, then the residents: tsubame plays game 12.
    EXPECT_EQ(rows[1],
              QStringLiteral("27      7   -- bob         1s     NR  |     --   12 tsubame     1s     1d   "));
    // Joined again so that the flag checks do not depend on which row or half a resident stands
    // in.
    const QString all = rows.join(u'\n');
    EXPECT_TRUE(all.contains(QStringLiteral("  X --   -- 鈴木 "))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("  ! --   -- nagi "))) << all.toStdString();
    EXPECT_FALSE(all.contains(u" g ")) << all.toStdString();
}

// A request declined and one accepted, both ways, in NNGS's exact lines; a bare decline drops the
// offer and tells no one.
TEST_F(PracticeDialectTest, NngsRequestsAreAnsweredOnlyInTheirOwnTerms) {
    auto alice = LoggedIn(QStringLiteral("alice"));
    auto bob = LoggedIn(QStringLiteral("bob"));
    // The colour in a request is the asker's own: alice asks for B, so her line has bob as White
    // and the reply offered to bob says W.
    EXPECT_EQ(Answer(*alice, QStringLiteral("match bob B 19 10 10")),
              QStringLiteral("9 Requesting match in 10 min with bob as White.\r\n"));
    ASSERT_TRUE(
        bob->WaitForLine(QStringLiteral("9 Use <match alice W 19 10 10> or <decline alice> to respond.")));
    EXPECT_TRUE(bob->Has(QStringLiteral("9 Match [19x19] in 10 minutes requested with alice as Black.")));
    EXPECT_EQ(Answer(*bob, QStringLiteral("decline")), QString());
    // The offer is gone: an accept is now a new request of bob's.
    EXPECT_EQ(Answer(*bob, QStringLiteral("match alice W 19 10 10")),
              QStringLiteral("9 Requesting match in 10 min with alice as Black.\r\n"));
    EXPECT_FALSE(alice->Received().contains(u"declines"));
    ASSERT_TRUE(alice->WaitForLine(QStringLiteral("9 Use <match bob B 19 10 10>")));
    // Both are emptied so that the searches below see only what the acceptance brings.
    alice->Clear();
    bob->Clear();
    // alice now accepts bob's request by repeating the line she was given, with B because bob
    // asked for W.
    alice->Send(CommandBytes("match bob B 19 10 10"));
    // The game header is the last of the three lines checked, so once it has come the other two
    // are in as well.
    ASSERT_TRUE(bob->WaitForLine(QStringLiteral("15 Game ")));
    const QStringList lines = bob->Lines();
    const qsizetype n = lines.indexOf(QStringLiteral("9 Match [20] with alice in 10 accepted."));
    ASSERT_GE(n, 0) << bob->Received().toStdString();
    // The lines must follow each other directly. value gives an empty string past the end, so a
    // missing line fails the comparison instead of stopping the test. The ten minutes appear in
    // the header as 600 seconds.
    EXPECT_EQ(lines.value(n + 1), QStringLiteral("9 Creating match [20] with alice."));
    EXPECT_EQ(lines.value(n + 2), QStringLiteral("15 Game 20 I: bob (0 600 -1) vs alice (0 600 -1)"));
}

// Observing sends the last move only; refresh the whole record.
TEST_F(PracticeDialectTest, NngsObserveSendsTheLastMoveAndRefreshTheRecord) {
    m_server.World().StartReplays();
    auto bob = LoggedIn(QStringLiteral("bob"));
    const int nMoves = int(m_server.World().FindGame(7)->m_moves.size());
    // With more than two moves, sending the last move alone can be told apart from sending the
    // record.
    ASSERT_GT(nMoves, 2);
    const QStringList observed = Answer(*bob, QStringLiteral("observe 7")).split(QStringLiteral("\r\n"));
    ASSERT_GE(observed.size(), 3);
    EXPECT_EQ(observed[0], QStringLiteral("9 Adding game to observation list."));
    EXPECT_TRUE(observed[1].startsWith(QStringLiteral("15 Game 7 I: ")));
    // Moves count from 0 and the number is padded to three places: with 12 moves the line begins
    // with 15, two spaces and 11.
    EXPECT_TRUE(observed[2].startsWith(QStringLiteral("15 %1(").arg(nMoves - 1, 3)))
        << observed[2].toStdString();
    const QString record = Answer(*bob, QStringLiteral("refresh 7"));
    EXPECT_TRUE(record.startsWith(QStringLiteral("15 Game 7 I: ")));
    EXPECT_TRUE(record.contains(QStringLiteral("15   0(")));
    // The game header opens the text with no CR LF before it, so it is not counted and the moves
    // alone must reach nMoves.
    EXPECT_GE(record.count(QStringLiteral("\r\n15 ")), nMoves);
    // The same command works as a switch: a second observe ends the observation.
    EXPECT_EQ(Answer(*bob, QStringLiteral("observe 7")),
              QStringLiteral("9 Removing game 7 from observation list.\r\n"));
}

// Resigning and byo-yomi, as the players and an observer read them.
TEST_F(PracticeDialectTest, NngsResignAndByoYomiLines) {
    auto alice = LoggedIn(QStringLiteral("alice"));
    auto bob = LoggedIn(QStringLiteral("bob"));
    auto carol = LoggedIn(QStringLiteral("carol"));
    alice->Send(CommandBytes("match bob B 9 1 1"));
    ASSERT_TRUE(bob->WaitForLine(QStringLiteral("9 Use <match alice W 9 1 1>")));
    bob->Send(CommandBytes("match alice W 9 1 1"));
    ASSERT_TRUE(alice->WaitForLine(QStringLiteral("15 Game 20 I: bob (0 60 -1) vs alice (0 60 -1)")));
    // Answer returns once the reply is in, so carol is observing before anything happens in the
    // game.
    Answer(*carol, QStringLiteral("observe 20"));
    alice->Send(CommandBytes("E5"));
    // Waiting here makes sure that the move has been played and bob's clock is the one running.
    // Ticks made earlier could be counted before E5 reached the server. One minute is 60 seconds
    // in the header, hence the 60 ticks.
    ASSERT_TRUE(bob->WaitForLine(QStringLiteral("15   0(B): E5")));
    // bob's minute of main time runs out.
    for (int i = 0; i < 60; ++i)
        m_server.World().Tick();
    // Both sentences stand in one line, with the second 9 in the middle of it and no line break.
    // The player concerned reads You, the opponent and the observer He.
    EXPECT_TRUE(bob->WaitForLine(
        QStringLiteral("9 The player bob is now in byo-yomi.9 You have 25 stones and 1 minutes.")));
    EXPECT_TRUE(alice->WaitForLine(
        QStringLiteral("9 The player bob is now in byo-yomi.9 He has 25 stones and 1 minutes.")));
    EXPECT_TRUE(carol->WaitForLine(QStringLiteral("9 The player bob is now in byo-yomi.9 He has ")));
    bob->Send(CommandBytes("resign"));
    ASSERT_TRUE(alice->WaitForLine(QStringLiteral("9 bob has resigned the game.")));
    // bob took W, so it is White who resigns. The players get the result under code 9, the
    // observer under 21.
    EXPECT_TRUE(alice->WaitForLine(QStringLiteral("9 {Game 20: bob vs alice : White resigns.}")));
    EXPECT_TRUE(carol->WaitForLine(QStringLiteral("21 {Game 20: bob vs alice : White resigns.}")));
}

// The forms the client uses today, all taken in the other dialect.
TEST_F(PracticeDialectTest, PartsDialectTakesTheClientsOwnForms) {
    m_server.World().SetDialect(EDialect::Parts);
    auto alice = LoggedIn(QStringLiteral("alice"));
    auto bob = LoggedIn(QStringLiteral("bob"));
    // alice has no game yet, so komi nan is answered with that; the same command during a game,
    // further down, gets the usage line.
    const SAnswerCase cases[] = {
        {"term J", ""},
        {"frobnicate", "5 Unknown command."},
        {"vars", nullptr, "43 Variables of alice:"},
        {"record", nullptr, "9 Date"},
        {"tempo", nullptr, "9 The practice server keeps no records"},
        {"komi nan", "5 You are not playing a game."},
    };
    for (const SAnswerCase &c : cases) {
        SCOPED_TRACE(c.m_pCommand);
        const QString answer = Answer(*alice, QString::fromUtf8(c.m_pCommand));
        if (c.m_pAnswer)
            EXPECT_EQ(answer,
                      *c.m_pAnswer ? QString::fromUtf8(c.m_pAnswer) + QStringLiteral("\r\n") : QString());
        else
            EXPECT_TRUE(answer.startsWith(QString::fromUtf8(c.m_pStart))) << answer.toStdString();
    }
    // ematch NAME MIN BYO SIZE, the bare accept, four numbers.
    alice->Send(CommandBytes("ematch bob 1 12 19"));
    ASSERT_TRUE(
        bob->WaitForLine(QStringLiteral("9 Use <match alice W 19 1 12> or <decline alice> to respond.")));
    bob->Send(CommandBytes("decline"));
    // Here a bare decline is told to the asker, unlike in the NNGS dialect.
    ASSERT_TRUE(alice->WaitForLine(QStringLiteral("9 bob declines your request for a match.")));
    // The doubled space and the fourth number are both accepted, and the offer to bob names only
    // the first three numbers.
    alice->Send(CommandBytes("match bob B  9 1 12 0"));
    ASSERT_TRUE(bob->WaitForLine(QStringLiteral("9 Use <match alice W 9 1 12>")));
    // The name alone accepts, with the terms taken from the pending offer.
    bob->Send(CommandBytes("match alice"));
    ASSERT_TRUE(alice->WaitForLine(QStringLiteral("15 Game 20 I: bob ")));
    EXPECT_EQ(Answer(*bob, QStringLiteral("komi nan")),
              QStringLiteral("5 Usage: komi <number from -100 to 100>\r\n"));
    // The scoring line comes in two, and the result as the client's description has it.
    alice->Send(CommandBytes("pass"));
    // bob must not pass before the server has taken alice's pass, as she is Black and moves first.
    ASSERT_TRUE(bob->WaitForLine(QStringLiteral("15   0(B): Pass")));
    bob->Send(CommandBytes("pass"));
    ASSERT_TRUE(alice->WaitForLine(QStringLiteral("9 type 'done' when finished.")));
    alice->Send(CommandBytes("done"));
    bob->Send(CommandBytes("done"));
    // No stone was played, so Black has 0.0 and White, who is bob, wins with 6.5.
    EXPECT_TRUE(alice->WaitForLine(QStringLiteral("9 Game 20: bob vs alice : W 6.5 B 0.0. bob wins.")));
    EXPECT_TRUE(alice->WaitForLine(QStringLiteral("21 {Game 20: bob vs alice : W 6.5 B 0.0}")));
    // Checked last, when the result lines are in, so an unwanted line sent before them would
    // already be in the text.
    EXPECT_FALSE(alice->Received().contains(QStringLiteral("20 bob")));
}

} // namespace
