#include <gtest/gtest.h>

#include "Engine.h"
#include "GoPosition.h"
#include "PracticeClient.h"
#include "PracticeFixture.h"
#include "PracticeServer.h"

namespace {

// Rules the server enforces, each case a sequence of moves from an empty 9 x 9 board; the last is
// checked.
TEST(GoPositionTest, EnforcesCapturesSuicideAndKo) {
    struct SCase {
        const char *name;
        QStringList moves; // alternating, black first; "-" is a pass
        bool bLastLegal;
        int nLastCaptured;
    };
    const SCase cases[] = {
        {"a stone in the open", {"E5"}, true, 0},
        {"an occupied point", {"E5", "E5"}, false, 0},
        {"a corner stone taken", {"B1", "A1", "A2"}, true, 1},
        // White A1 with black at A2 and B1: no liberty and nothing taken.
        {"suicide", {"A2", "-", "B1", "A1"}, false, 0},
        // Black takes at C2; white may not take back at once...
        {"ko taken back at once", {"B2", "C2", "C1", "D1", "C3", "D3", "-", "E2", "D2", "C2"}, false, 0},
        // ...but may after playing elsewhere and black answering.
        {"ko after a threat",
         {"B2", "C2", "C1", "D1", "C3", "D3", "-", "E2", "D2", "J9", "H9", "C2"},
         true,
         1},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        CGoPosition pos(9);
        bool bLegal = true;
        int nCaptured = 0;
        for (int i = 0; i < c.moves.size(); ++i) {
            const int colour = i % 2 == 0 ? CGoPosition::Black : CGoPosition::White;
            if (c.moves[i] == u"-") {
                pos.Pass();
                continue;
            }
            int x, y;
            ASSERT_TRUE(CGoPosition::ParsePoint(c.moves[i], 9, x, y));
            bLegal = pos.Play(colour, x, y, &nCaptured);
            if (i + 1 < c.moves.size()) {
                ASSERT_TRUE(bLegal) << "move " << i;
            }
        }
        EXPECT_EQ(bLegal, c.bLastLegal);
        EXPECT_EQ(nCaptured, c.nLastCaptured);
    }
}

TEST(GoPositionTest, CountsTerritoryAndReadsPoints) {
    CGoPosition pos(9);
    // A black wall on column D and a white wall on column F split the board.
    for (int y = 0; y < 9; ++y) {
        pos.Place(CGoPosition::Black, 3, y);
        pos.Place(CGoPosition::White, 5, y);
    }
    int nBlack = 0, nWhite = 0;
    pos.CountTerritory(nBlack, nWhite);
    EXPECT_EQ(nBlack, 27);
    EXPECT_EQ(nWhite, 27); // column E touches both and is no one's
    int x, y;
    EXPECT_TRUE(CGoPosition::ParsePoint(QStringLiteral("j9"), 9, x, y));
    EXPECT_EQ(CGoPosition::PointText(x, y), QStringLiteral("J9"));
    for (const char *bad : {"I5", "K1", "A0", "A10", "", "Pass", "Z"})
        EXPECT_FALSE(CGoPosition::ParsePoint(QString::fromLatin1(bad), 9, x, y)) << bad;
    EXPECT_EQ(HandicapPoints(19, 4).size(), 4);
    EXPECT_EQ(HandicapPoints(9, 5).last(), qMakePair(4, 4));
}

class PracticeGamesTest : public CPracticeServerFixture {
protected:
    // The number of the game in a "9 Creating match [N] with ..." line received by the client.
    static int CreatedGame(CClient &c) {
        for (const QString &l : c.Lines()) {
            if (l.startsWith(QStringLiteral("9 Creating match [")))
                return l.mid(18).section(u']', 0, 0).toInt();
        }
        return -1;
    }
};

// Two users agree on a game, play it with an observer watching, take a move back, pass twice, mark
// a dead stone and agree: every line in the form the client reads.
TEST_F(PracticeGamesTest, TwoUsersPlayAGameToItsResultWithAnObserver) {
    auto alice = LoggedIn(QStringLiteral("alice"));
    auto bob = LoggedIn(QStringLiteral("bob"));
    auto carol = LoggedIn(QStringLiteral("carol"));

    alice->Send(CommandBytes("match bob B 9 10 10"));
    ASSERT_TRUE(bob->WaitForLine(QStringLiteral("9 Use <match")));
    EXPECT_TRUE(bob->Has(QStringLiteral("9 Use <match alice W 9 10 10> or <decline alice> to respond.")));
    EXPECT_TRUE(alice->WaitForLine(QStringLiteral("9 Requesting match in 10 min with bob as White.")));
    bob->Send(CommandBytes("decline alice"));
    EXPECT_TRUE(bob->WaitForLine(QStringLiteral("9 You decline the match offer from alice.")));
    EXPECT_TRUE(alice->WaitForLine(QStringLiteral("9 bob declines your request for a match.")));

    alice->Send(CommandBytes("match bob B 9 10 10"));
    ASSERT_TRUE(bob->WaitForLine(QStringLiteral("9 Use <match")));
    alice->Clear();
    bob->Clear();
    // NNGS takes the accept only as the offer wrote it.
    bob->Send(CommandBytes("match alice"));
    ASSERT_TRUE(bob->WaitForLine(QStringLiteral("5 Usage: match word word integer integer integer")));
    bob->Send(CommandBytes("match alice W 9 10 10"));
    ASSERT_TRUE(alice->WaitForLine(QStringLiteral("15 Game")));
    const int g = CreatedGame(*alice);
    ASSERT_GT(g, 0);
    const QStringList asker = alice->Lines();
    const qsizetype nAccepted = asker.indexOf(QStringLiteral("9 Match [%1] with bob in 10 accepted.").arg(g));
    ASSERT_GE(nAccepted, 0);
    EXPECT_EQ(asker.value(nAccepted + 1), QStringLiteral("9 Creating match [%1] with bob.").arg(g));
    EXPECT_TRUE(bob->WaitForLine(QStringLiteral("9 Creating match [%1] with alice.").arg(g)));
    EXPECT_TRUE(carol->WaitForLine(QStringLiteral("21 {Match %1: bob [ NR ] vs. alice [ NR ] }").arg(g)));
    EXPECT_TRUE(alice->Has(QStringLiteral("15 Game %1 I: bob (0 600 -1) vs alice (0 600 -1)").arg(g)));

    bob->Send(CommandBytes("E5"));
    EXPECT_TRUE(bob->WaitForLine(QStringLiteral("5 It is not your turn.")));
    alice->Send(CommandBytes("E5 3")); // the client may add its own seconds
    ASSERT_TRUE(bob->WaitForLine(QStringLiteral("15   0(B): E5")));
    carol->Clear();
    carol->Send(CommandBytes(QStringLiteral("observe %1").arg(g)));
    ASSERT_TRUE(carol->WaitForLine(QStringLiteral("15   0(B): E5")));
    EXPECT_EQ(carol->Lines().first(), QStringLiteral("9 Adding game to observation list."));

    bob->Send(CommandBytes("C3"));
    ASSERT_TRUE(carol->WaitForLine(QStringLiteral("15   1(W): C3")));
    // Each has the move before what follows is told apart from it.
    ASSERT_TRUE(alice->WaitForLine(QStringLiteral("15   1(W): C3")));
    alice->Clear();
    carol->Clear();
    bob->Send(CommandBytes("undo"));
    ASSERT_TRUE(alice->WaitForLine(QStringLiteral("28 bob undid the last move (C3).")));
    ASSERT_TRUE(carol->WaitForLine(QStringLiteral("28 Undo in game %1: bob vs alice:  C3").arg(g)));
    // Both are followed by the header and the move before again.
    for (CClient *c : {alice.get(), carol.get()}) {
        ASSERT_TRUE(c->WaitForLine(QStringLiteral("15   0(B): E5")));
        const QStringList lines = c->Lines();
        EXPECT_TRUE(lines[1].startsWith(QStringLiteral("15 Game %1 I: bob ").arg(g)));
    }

    // Kibitz reaches players and observers as a header and a text line; a say only the opponent.
    carol->Send(TypedBytes(QStringLiteral("kibitz %1 いい手").arg(g)));
    EXPECT_TRUE(alice->WaitForLine(QStringLiteral("11 Kibitz carol [ NR ]: Game bob vs alice [%1]").arg(g)));
    EXPECT_TRUE(alice->WaitForLine(QStringLiteral("11    いい手")));
    alice->Send(TypedBytes(QStringLiteral("say よろしく")));
    EXPECT_TRUE(bob->WaitForLine(QStringLiteral("19 *alice*: よろしく")));

    bob->Send(CommandBytes("pass"));
    ASSERT_TRUE(alice->WaitForLine(QStringLiteral("15   1(W): Pass")));
    alice->Send(CommandBytes("pass"));
    const QString scoring =
        QStringLiteral("9 You can check your score with the score command, type 'done' when finished.");
    ASSERT_TRUE(bob->WaitForLine(scoring));
    EXPECT_TRUE(alice->WaitForLine(scoring));
    bob->Send(CommandBytes("E5"));
    ASSERT_TRUE(alice->WaitForLine(QStringLiteral("9 Removing @ E5")));
    alice->Send(CommandBytes("done"));
    ASSERT_TRUE(bob->WaitForLine(QStringLiteral("9 alice has typed done.")));
    bob->Send(CommandBytes("done"));
    // An empty board is no one's: white has the dead stone and the komi. NNGS words it as a
    // resignation of the side behind, after the scores and a status block of the players and board.
    const QString result = QStringLiteral("{Game %1: bob vs alice : Black resigns. W 7.5 B 0.0}").arg(g);
    EXPECT_TRUE(carol->WaitForLine(QStringLiteral("21 ") + result));
    ASSERT_TRUE(alice->WaitForLine(QStringLiteral("9 ") + result));
    const QStringList end = alice->Lines();
    const qsizetype nScore = end.indexOf(QStringLiteral("20 bob (W:O): 7.5 to alice (B:#): 0.0"));
    ASSERT_GE(nScore, 0);
    EXPECT_EQ(end.value(nScore + 1), QStringLiteral("22 alice  NR  0 600 -1 T 6.5 0"));
    EXPECT_TRUE(end.value(nScore + 2).startsWith(QStringLiteral("22 bob  NR  1 ")));
    EXPECT_EQ(end.value(nScore + 3), QStringLiteral("22  0: 333333333"));
    EXPECT_EQ(end.value(nScore + 11), QStringLiteral("22  8: 333333333"));
    EXPECT_EQ(end.value(nScore + 12), QStringLiteral("22 ") + result);
    alice->Clear();
    alice->Send(CommandBytes("games"));
    ASSERT_TRUE(alice->WaitForPrompts(1));
    EXPECT_FALSE(alice->Received().contains(QStringLiteral("7 [%1]").arg(g)));
}

// The engine's side, here the built-in player, answers every move, scores and ends the game.
TEST_F(PracticeGamesTest, TheResidentEngineAcceptsAndPlaysToTheEnd) {
    auto dave = LoggedIn(QStringLiteral("dave"));
    dave->Send(CommandBytes("match gnugo W 9 10 10"));
    ASSERT_TRUE(dave->WaitForLine(QStringLiteral("15   0(B): ")));
    const int g = CreatedGame(*dave);
    ASSERT_GT(g, 0);
    // Passing every turn: the engine fills the board and then passes as well.
    for (int n = 1; n < 200 && !dave->Received().contains(QStringLiteral("type 'done' when finished."));
         n += 2) {
        dave->Send(CommandBytes("pass"));
        const QString answer = QStringLiteral("15 %1(B): ").arg(n + 1, 3);
        ASSERT_TRUE(PumpUntil([&] {
            return dave->Received().contains(answer) ||
                   dave->Received().contains(QStringLiteral("type 'done' when finished."));
        }));
    }
    ASSERT_TRUE(dave->WaitForLine(QStringLiteral("9 gnugo has typed done.")));
    dave->Send(CommandBytes("done"));
    ASSERT_TRUE(dave->WaitForLine(QStringLiteral("21 {Game %1: dave vs gnugo : ").arg(g)));
    EXPECT_TRUE(dave->Received().contains(u" W 6.5 B "));
}

// With GNU Go installed the same game is played by it; skipped where it cannot be had.
TEST_F(PracticeGamesTest, GnuGoPlaysANineByNineGame) {
    const QString program = CEngine::FindDefaultProgram();
    if (program.isEmpty())
        GTEST_SKIP() << "GNU Go is not installed (scripts/bootstrap installs the gnugo package)";
    m_server.World().SetEngineProgram(program, 1);
    auto erin = LoggedIn(QStringLiteral("erin"));
    erin->Send(CommandBytes("match gnugo W 9 10 10"));
    ASSERT_TRUE(erin->WaitForLine(QStringLiteral("15   0(B): ")));
    const int g = CreatedGame(*erin);
    for (int i = 0; i < 200 && !erin->Received().contains(QStringLiteral("type 'done' when finished.")) &&
                    !erin->Received().contains(QStringLiteral("21 {Game"));
         ++i) {
        const int nBefore = int(erin->Received().count(QStringLiteral("(B): ")));
        erin->Send(CommandBytes("pass"));
        ASSERT_TRUE(PumpUntil(
            [&] {
                return erin->Received().count(QStringLiteral("(B): ")) > nBefore ||
                       erin->Received().contains(QStringLiteral("type 'done' when finished.")) ||
                       erin->Received().contains(QStringLiteral("21 {Game"));
            },
            10000));
    }
    if (!erin->Received().contains(QStringLiteral("21 {Game"))) {
        ASSERT_TRUE(erin->WaitForLine(QStringLiteral("9 gnugo has typed done.")));
        erin->Send(CommandBytes("done"));
    }
    EXPECT_TRUE(erin->WaitForLine(QStringLiteral("21 {Game %1: erin vs gnugo : ").arg(g)));
}

// A replayed game moves on while someone watches; a user who leaves mid-game adjourns it.
TEST_F(PracticeGamesTest, ReplaysMoveAndALeavingPlayerAdjourns) {
    m_server.World().SetReplayPace(5, 10);
    m_server.World().StartReplays();
    auto fay = LoggedIn(QStringLiteral("fay"));
    fay->Send(CommandBytes("observe 7"));
    ASSERT_TRUE(fay->WaitForLine(QStringLiteral("9 Adding game to observation list.")));
    const int nMoves = int(fay->Received().count(QStringLiteral("(W): ")));
    EXPECT_TRUE(PumpUntil([&] { return fay->Received().count(QStringLiteral("(W): ")) > nMoves + 2; }));

    auto gil = LoggedIn(QStringLiteral("gil"));
    fay->Send(CommandBytes("match gil B 9 10 10"));
    ASSERT_TRUE(gil->WaitForLine(QStringLiteral("9 Use <match")));
    gil->Send(CommandBytes("match fay W 9 10 10"));
    ASSERT_TRUE(fay->WaitForLine(QStringLiteral("9 Match [")));
    const int g = CreatedGame(*fay);
    gil->m_socket.abort();
    EXPECT_TRUE(fay->WaitForLine(QStringLiteral("9 gil has left; the game is adjourned.")));
    EXPECT_TRUE(fay->WaitForLine(QStringLiteral("21 {Game %1: gil vs fay : has adjourned.}").arg(g)));
    EXPECT_TRUE(fay->WaitForLine(QStringLiteral("21 {gil has disconnected}")));
}

} // namespace
