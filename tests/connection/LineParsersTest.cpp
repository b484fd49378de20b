// Every server-line format the client reads, parsed without a socket or a widget: real lines of
// the Parts' servers and of NNGS 1.1.22, and the same lines a few characters shorter or longer.
#include <gtest/gtest.h>

#include "boards/ClockLines.h"
#include "connection/NoticeLines.h"
#include "lobby/LobbyLines.h"
#include "lobby/PlayerTable.h"
#include "messages/MessageLines.h"
#include "play/MatchLines.h"
#include "support/QtPrinters.h"
#include "text/LineCut.h"

namespace {

// Builds a line as the server sends it, with CR LF at the end. Many parsers leave that line end in
// the text they return, so expected values below are wrapped in L() too wherever the line end must
// survive.
QString L(const char16_t *s) {
    return QString::fromUtf16(s) + QStringLiteral("\r\n");
}

TEST(LineCutTest, CutsNeverFail) {
    const QString s = QStringLiteral("abcdef");
    // Positions count from 0 and the third argument is a length, not an end: from index 2, three
    // characters give "cde".
    EXPECT_EQ(Cut(s, 2, 3), QStringLiteral("cde"));
    EXPECT_EQ(Cut(s, -1, 3), QStringLiteral("abc")); // a missing delimiter counts from the start
    // A length past the end is cut to what is left: from index 4 of six characters only two
    // remain. A start equal to the length, or a length of zero or less, gives an empty string.
    EXPECT_EQ(Cut(s, 4, 10), QStringLiteral("ef"));
    EXPECT_EQ(Cut(s, 6, 1), QString());
    EXPECT_EQ(Cut(s, 2, 0), QString());
    EXPECT_EQ(Cut(s, 2, -5), QString());
    EXPECT_EQ(CutFrom(s, 4), QStringLiteral("ef"));
    // The result counts the digits of the code and the one space after them, so it is also the
    // index where the text starts: 2 for "9 x", 3 for "27 x". Zero means no code: no digits, three
    // digits, or no space behind them.
    EXPECT_EQ(MessageCodeLength(u"9 x"), 2);
    EXPECT_EQ(MessageCodeLength(u"27 x"), 3);
    EXPECT_EQ(MessageCodeLength(u"To x"), 0);
    EXPECT_EQ(MessageCodeLength(u"123 x"), 0);
    EXPECT_EQ(MessageCodeLength(u"9"), 0);
}

TEST(LineCutTest, OneNumberReaderWithStatedRules) {
    // digits tells a number that was read from a plain 0, since text without digits also gives the
    // value 0. sign is true as soon as a plus or minus was met, even if no digit follows it.
    struct Case {
        const char16_t *text;
        int value;
        bool digits;
        bool sign;
        int unsignedValue;
    };
    // Leading blanks, tabs and line ends are skipped, and reading stops at the first character
    // that is no digit, so "12ab34" gives 12. A sign must touch its digits: "- 5" is no number.
    // Twenty nines stop at kNumberCap, or its negative, instead of overflowing.
    const Case cases[] = {
        {u"", 0, false, false, 0},
        {u"  12]", 12, true, false, 12},
        {u"\t\r\n 7", 7, true, false, 7},
        {u"+5", 5, true, true, 0},
        {u"-1", -1, true, true, 0},
        {u"- 5", 0, false, true, 0},
        {u"--", 0, false, true, 0},
        {u"12ab34", 12, true, false, 12},
        {u"99999999999999999999", kNumberCap, true, false, kNumberCap},
        {u"-99999999999999999999", -kNumberCap, true, true, 0},
        {u"１２", 0, false, false, 0}, // full-width digits are text
        {u"x12", 0, false, false, 0},
    };
    for (const Case &c : cases) {
        // Names the row in a failure message, since the same expectations run for the whole table.
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        const SNumber n = ReadNumber(QStringView(c.text));
        EXPECT_EQ(n.nValue, c.value);
        EXPECT_EQ(n.bDigits, c.digits);
        EXPECT_EQ(n.bSigned, c.sign);
        // Unsigned() refuses a sign altogether: "+5" has the value 5 but gives 0 here, just as
        // "-1" does.
        EXPECT_EQ(n.Unsigned(), c.unsignedValue);
    }
}

TEST(WhoLinesTest, RowsOfBothServers) {
    // One line carries two players, and offset chooses the half: 0 for the left, 37 for the right.
    // The same columns are read from there, so a name at column 15 on the left stands at 15 + 37 =
    // 52 on the right. A count of -1 means that the column holds no number, as with "--".
    struct Case {
        const char16_t *row;
        int offset;
        const char16_t *name;
        const char16_t *rank;
        int observed;
        int played;
        int status;
        const char16_t *game;
    };
    // A played game outweighs an observed one: alice observes 2 and plays 3, and is shown as
    // playing in game 3. The played column need not be numeric, so "ab" gives nPlayed -1 but still
    // means playing, with "ab" as the game. With neither game, the flags "Q!" mean looking and an
    // X means no match.
    const Case cases[] = {
        // NNGS: observed 6-8, played 10-13, flags 4-5
        {u"27      2    3 alice       1s     5k  |     --    3 bob         0s     3k   ", 0, u"alice", u"5k",
         2, 3, CPlayerTable::kPlaying, u"3"},
        {u"27      2    3 alice       1s     5k  |     --    3 bob         0s     3k   ", 37, u"bob", u"3k",
         -1, 3, CPlayerTable::kPlaying, u"3"},
        {u"27   X 12   -- carol      10s     2d  |  Q! --   -- erin        4s     NR   ", 0, u"carol", u"2d",
         12, -1, CPlayerTable::kObserving, u"12"},
        {u"27   X 12   -- carol      10s     2d  |  Q! --   -- erin        4s     NR   ", 37, u"erin", u"NR",
         -1, -1, CPlayerTable::kLooking, u""},
        {u"27  QX --   -- tomkit      2s     2d* |  Q  --  268 Albatross3  1s     9k*", 0, u"tomkit", u"2d*",
         -1, -1, CPlayerTable::kNoMatch, u""},
        {u"27  QX --   -- tomkit      2s     2d* |  Q  --  268 Albatross3  1s     9k*", 37, u"Albatross3",
         u"9k*", -1, 268, CPlayerTable::kPlaying, u"268"},
        // the Parts' form: status letter g with the game at 12, two characters
        {u"27   g --   12 kim         3s     9p  ", 0, u"kim", u"9p", -1, 12, CPlayerTable::kPlaying, u"12"},
        {u"27   f  5   ab ed          3s     1k  ", 0, u"ed", u"1k", 5, -1, CPlayerTable::kPlaying, u"ab"},
        // cut short: what is there is read
        {u"27      2    3 ali", 0, u"ali", u"", 2, 3, CPlayerTable::kPlaying, u"3"},
        {u"27   X", 0, u"", u"", -1, -1, CPlayerTable::kNoMatch, u""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.row).toStdString());
        const auto p = ParseWhoHalf(QString::fromUtf16(c.row), c.offset);
        // The lines below dereference the result, so an empty one has to end the test here.
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->strName, QString::fromUtf16(c.name));
        EXPECT_EQ(p->strRank, QString::fromUtf16(c.rank));
        EXPECT_EQ(p->nObserved, c.observed);
        EXPECT_EQ(p->nPlayed, c.played);
        EXPECT_EQ(p->nStatus, c.status);
        EXPECT_EQ(p->strGame, QString::fromUtf16(c.game));
    }
    // A half with nothing after the leading blanks is no player, while the single flag in "27   X"
    // above is enough for an entry. The next line has only 20 characters, so a half starting at 37
    // does not exist.
    EXPECT_FALSE(ParseWhoHalf(QStringLiteral("27   "), 0).has_value());
    EXPECT_FALSE(ParseWhoHalf(QStringLiteral("27      2    3 alice"), 37).has_value());

    EXPECT_EQ(WhoLineKind(L(u"27  Info       Name       Idle   Rank |  Info       Name       Idle   Rank")),
              EWhoLine::Header);
    EXPECT_EQ(WhoLineKind(L(u"27                 ******** 2 Players 1 Total Games ********")),
              EWhoLine::Trailer);
    // One word of the header is not enough to make a header; a line that is neither header nor
    // trailer counts as a row.
    EXPECT_EQ(WhoLineKind(L(u"27 Info")), EWhoLine::Row);
}

TEST(GamesLinesTest, RowsOfTwoThreeAndFourDigits) {
    // game keeps the padding of the bracket, as in " 1", while number is its value. moves is the
    // text of the second bracket up to and including the komi, and size and komi are read out of
    // that same stretch: "  6   19  0  0.5" gives 19 and 0.5.
    struct Case {
        const char16_t *row;
        const char16_t *game;
        int number;
        const char16_t *white;
        const char16_t *black;
        const char16_t *moves;
        const char16_t *observers;
        int size;
        const char16_t *komi;
    };
    // The number bracket is two characters wide for small games and grows with the digits, which
    // moves every later column: by one for [106] and by two for [1234].
    const Case cases[] = {
        {u"7 [ 1]         bob [ 3k ] vs.       alice [ 5k ] (  6   19  0  0.5 10  I) (  1)", u" 1", 1,
         u"bob [ 3k ]", u"alice [ 5k ]", u"  6   19  0  0.5", u"1", 19, u"0.5"},
        {u"7 [12]       carol [ 1d*] vs.        dave [ 2d*] (  6    9  0  5.5 10  I) ( 12)", u"12", 12,
         u"carol [ 1d*]", u"dave [ 2d*]", u"  6    9  0  5.5", u"12", 9, u"5.5"},
        {u"7 [106]         bob [ 3k ] vs.       alice [ 5k ] (  6   13  0  6.5 10  I) (  1)", u"106", 106,
         u"bob [ 3k ]", u"alice [ 5k ]", u"  6   13  0  6.5", u"1", 13, u"6.5"},
        {u"7 [1234]       gnugo [ 1k ] vs.         eve [ 5k ] (120   19  2  0.5 10  I) ( 12)", u"1234", 1234,
         u"gnugo [ 1k ]", u"eve [ 5k ]", u"120   19  2  0.5", u"12", 19, u"0.5"},
        // one character longer at the end: the same row
        {u"7 [ 1]         bob [ 3k ] vs.       alice [ 5k ] (  6   19  0  0.5 10  I) (  1)x", u" 1", 1,
         u"bob [ 3k ]", u"alice [ 5k ]", u"  6   19  0  0.5", u"1", 19, u"0.5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.row).toStdString());
        const QString line = L(c.row);
        // Checked on the whole row as well, because a full row must also pass the test for a
        // possible start.
        EXPECT_TRUE(CanStartGamesRow(line));
        const auto r = ParseGamesRow(line);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->strGame, QString::fromUtf16(c.game));
        EXPECT_EQ(r->nGame, c.number);
        EXPECT_EQ(r->strWhite, QString::fromUtf16(c.white));
        EXPECT_EQ(r->strBlack, QString::fromUtf16(c.black));
        EXPECT_EQ(r->strMoves, QString::fromUtf16(c.moves));
        EXPECT_EQ(r->strObservers, QString::fromUtf16(c.observers));
        EXPECT_EQ(r->nSize, c.size);
        EXPECT_EQ(r->strKomi, QString::fromUtf16(c.komi));
        // A few characters shorter, it is no row yet, but it may be the start of one.
        for (int k = 3; k <= 5; ++k) {
            // The cut is made before the line end is added, so the piece still looks like a
            // finished line that came too short.
            const QString shorter = QString::fromUtf16(c.row).chopped(k) + QStringLiteral("\r\n");
            // The needed length grows by one for each digit beyond two, hence the size of strGame
            // less 2. The guard is there for the row with the extra x, which may still be complete
            // after a small cut.
            if (shorter.size() < kGamesRowLength + r->strGame.size() - 2) {
                EXPECT_FALSE(ParseGamesRow(shorter).has_value());
                EXPECT_TRUE(CanStartGamesRow(shorter));
            }
        }
    }
    // What cannot be a games row is none, and cannot start one.
    for (const char16_t *text : {u"7 [-1]  x", u"7 [ab] ", u"7 [12345678]", u"9 Creating match [77] with zz.",
                                 u"7 [##]  white name [ rk ]"}) {
        SCOPED_TRACE(QString::fromUtf16(text).toStdString());
        // The 90 blanks make the line longer than the complete rows above, so it must be refused
        // for its content and not for its length.
        EXPECT_FALSE(ParseGamesRow(L(text) + QString(90, QLatin1Char(' '))).has_value());
        EXPECT_FALSE(CanStartGamesRow(L(text)));
    }
    // An open bracket, an unfinished number and a closed bracket with nothing behind it can all
    // still grow into a row, so they must not be ruled out.
    for (const char16_t *text : {u"7 [", u"7 [ 1", u"7 [106]"})
        EXPECT_TRUE(CanStartGamesRow(L(text))) << QString::fromUtf16(text).toStdString();
    // The header shares the "7 [" of the rows; its "##" is no number, which is why the loop above
    // expects a similar line to be refused as a row.
    EXPECT_TRUE(
        IsGamesHeader(L(u"7 [##]  white name [ rk ]      black name [ rk ] (Move size H Komi BY FR) (###)")));

    // Reads the client's own command, with or without its line end. Only one number without a
    // minus sign names a row; no argument, a negative one or two arguments give -1.
    EXPECT_EQ(RequestedGameRow(QStringLiteral("games 12")), 12);
    EXPECT_EQ(RequestedGameRow(QStringLiteral("games 12\r\n")), 12);
    EXPECT_EQ(RequestedGameRow(QStringLiteral("games")), -1);
    EXPECT_EQ(RequestedGameRow(QStringLiteral("games -1")), -1);
    EXPECT_EQ(RequestedGameRow(QStringLiteral("games 1 2")), -1);
}

TEST(AnnouncementLinesTest, PlayersAndGames) {
    // The name runs from the brace to the next space, and the rank is what stands between the
    // square brackets with its blanks kept, hence " 5k ".
    const SAnnouncedPlayer a = ParseAnnouncedPlayer(L(u"21 {alice [ 5k ] has connected.}"));
    EXPECT_EQ(a.strName, QStringLiteral("alice"));
    EXPECT_EQ(a.strRank, QStringLiteral(" 5k "));
    EXPECT_EQ(ParseAnnouncedPlayer(L(u"21 {bob has disconnected}")).strName, QStringLiteral("bob"));
    // Without a space after it the name may be incomplete, so it is left empty rather than
    // returned as "x".
    EXPECT_EQ(ParseAnnouncedPlayer(QStringLiteral("21 {x")).strName, QString());

    // The names are filled only for a started game; for an ended one the game number is all that
    // is taken from the line.
    struct Case {
        const char16_t *line;
        SGameShout::EKind kind;
        const char16_t *game;
        const char16_t *white;
        const char16_t *black;
    };
    // The word Game alone does not decide the kind: with "@ Move" the game has started, with a
    // result after a second colon it has ended. A name stops before "H:", "@" or the closing
    // brace, and "finn " keeps its trailing blank. A line cut after "Game" still counts as Ended,
    // so a caller must expect an empty game.
    const Case cases[] = {
        {u"21 {Match 12: carol [ 1d ] vs. dave [ 2d ] H:0 K:6.5}", SGameShout::Started, u"12",
         u"carol [ 1d ]", u"dave [ 2d ]"},
        {u"21 {Match 1: bob [ 3k ] vs. alice [ 5k ] }", SGameShout::Started, u"1", u"bob [ 3k ]",
         u"alice [ 5k ]"},
        {u"21 {Match 123: bob vs. eve H:0}", SGameShout::Started, u"123", u"bob", u"eve"},
        {u"21 {Game 3: erin vs finn @ Move 0}", SGameShout::Started, u"3", u"erin", u"finn "},
        {u"21 {Game 1: bob vs alice : White resigns. W 0.5 B 3.0}", SGameShout::Ended, u"1", u"", u""},
        {u"21 ゲーム 12: carol vs dave : 黒の中押し勝ち", SGameShout::Ended, u"12", u"", u""},
        {u"21 {Game", SGameShout::Ended, u"", u"", u""},
        {u"21 {alice has connected.}", SGameShout::None, u"", u"", u""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.line).toStdString());
        const SGameShout s = ParseGameShout(L(c.line));
        EXPECT_EQ(s.eKind, c.kind);
        EXPECT_EQ(s.strGame, QString::fromUtf16(c.game));
        EXPECT_EQ(s.strWhite, QString::fromUtf16(c.white));
        EXPECT_EQ(s.strBlack, QString::fromUtf16(c.black));
    }
}

TEST(MessageLinesTest, TellsChannelsSaysAndKibitzes) {
    // The first colon ends the name, so later colons belong to the message. The blank after the
    // colon and the line end stay in it.
    const STell t = ParseTell(L(u"24 *alice*: hello: there"));
    EXPECT_EQ(t.strName, QStringLiteral("alice"));
    EXPECT_EQ(t.strMessage, QStringLiteral(" hello: there\r\n"));
    // Without a colon there is no sender, and the whole line with its code becomes the message, so
    // no text is lost.
    const STell none = ParseTell(L(u"24 no colon"));
    EXPECT_EQ(none.strName, QString());
    EXPECT_EQ(none.strMessage, L(u"24 no colon"));

    // The first colon ends the channel and the second ends the sender.
    const SChannelMessage m = ParseChannelMessage(L(u"32 5:alice: こんにちは"));
    EXPECT_EQ(m.strChannel, QStringLiteral("5"));
    EXPECT_EQ(m.strSender, QStringLiteral("alice"));
    EXPECT_EQ(m.strMessage, L(u" こんにちは"));
    // With the second colon missing, "alice" is not taken for the sender, but the channel is
    // already known and is returned.
    const SChannelMessage partial = ParseChannelMessage(L(u"32 5:alice"));
    EXPECT_EQ(partial.strChannel, QStringLiteral("5"));
    EXPECT_EQ(partial.strSender, QString());

    // Only the code and its space are removed; the name stays in the text, unlike in a tell.
    EXPECT_EQ(ParseSay(L(u"19 *bob*: よろしく")), L(u"*bob*: よろしく"));
    EXPECT_EQ(ParseSay(QStringLiteral("19")), QString());

    // The name keeps its rank and colon. The game is the number in the last bracket, so the
    // earlier [ 5k] must not be mistaken for it.
    const SKibitzHeader k = ParseKibitzHeader(L(u"11 Kibitz alice [ 5k]: Game bob vs carol [123]"));
    EXPECT_EQ(k.strName, QStringLiteral("alice [ 5k]:"));
    EXPECT_EQ(k.nGame, 123);
    // Zero stands for no game: a negative number gives it, and so does a line without a bracket.
    EXPECT_EQ(ParseKibitzHeader(L(u"11 Kibitz alice: Game bob vs carol [-4]")).nGame, 0);
    EXPECT_EQ(ParseKibitzHeader(L(u"11 Kibitz")).nGame, 0);
    // Exactly one blank goes with the code, so three of the four blanks remain as the indent of
    // the text.
    EXPECT_EQ(ParseKibitzText(L(u"11    nice move")), L(u"   nice move"));
}

TEST(MatchLinesTest, RequestsOfBothServers) {
    // The fields are words counted from "match", and one that the line does not reach is empty.
    // proposal is the text between the angle brackets, meant to be returned unchanged.
    struct Case {
        const char16_t *line;
        const char16_t *name;
        const char16_t *color;
        const char16_t *size;
        const char16_t *time;
        const char16_t *byo;
        const char16_t *proposal;
    };
    // A proposal counts only when its closing bracket has arrived, so the line cut after "9 0"
    // fills four fields but leaves proposal empty. Extra words as in "3 x" shift no field, yet
    // they stay in the proposal.
    const Case cases[] = {
        {u"9 Use <match alice W 19 1 10> to respond", u"alice", u"W", u"19", u"1", u"10",
         u"match alice W 19 1 10"},
        {u"9 Use <match alice W 19 10 10> or <decline alice> to respond.", u"alice", u"W", u"19", u"10",
         u"10", u"match alice W 19 10 10"},
        {u"9 Use <match bob B 9 0 5>", u"bob", u"B", u"9", u"0", u"5", u"match bob B 9 0 5"},
        {u"9 Use <match bob B 9 0", u"bob", u"B", u"9", u"0", u"", u""},
        {u"9 Use <match bob", u"bob", u"", u"", u"", u"", u""},
        {u"9 Use <match ", u"", u"", u"", u"", u"", u""},
        {u"9 Use <match bob W 19 10 10 3 x>", u"bob", u"W", u"19", u"10", u"10", u"match bob W 19 10 10 3 x"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.line).toStdString());
        const SMatchRequestLine r = ParseMatchRequest(L(c.line));
        EXPECT_EQ(r.strName, QString::fromUtf16(c.name));
        EXPECT_EQ(r.strColor, QString::fromUtf16(c.color));
        EXPECT_EQ(r.strSize, QString::fromUtf16(c.size));
        EXPECT_EQ(r.strTime, QString::fromUtf16(c.time));
        EXPECT_EQ(r.strByoyomi, QString::fromUtf16(c.byo));
        EXPECT_EQ(r.strProposal, QString::fromUtf16(c.proposal));
    }

    // One side of "19x19" gives the size, and the minutes come from the word after "in".
    const SMatchOffer o = ParseMatchOffer(L(u"9 Match [19x19] in 10 minutes requested with alice as Black."));
    EXPECT_TRUE(o.bOffer);
    EXPECT_EQ(o.nSize, 19);
    EXPECT_EQ(o.nMinutes, 10);
    EXPECT_EQ(o.strName, QStringLiteral("alice"));
    EXPECT_EQ(o.strColor, QStringLiteral("Black"));
    // "bo" may be the start of a longer name, as nothing follows it, so the name stays empty. The
    // line is still an offer, and bOffer alone does not promise that the other fields are filled.
    const SMatchOffer cut = ParseMatchOffer(L(u"9 Match [9x9] in 1 minutes requested with bo"));
    EXPECT_TRUE(cut.bOffer);
    EXPECT_EQ(cut.nSize, 9);
    EXPECT_EQ(cut.strName, QString());
    // Begins like an offer and even holds "with" and "in", but its bracket has no board size.
    EXPECT_FALSE(ParseMatchOffer(L(u"9 Match [1] with bob in 10 accepted.")).bOffer);
}

TEST(NoticeLinesTest, BlocksPromptsAndTimes) {
    // info is true for the lines with code 9 and false for the other codes. text is the line
    // without its code and one space, with further blanks and the line end kept.
    struct Case {
        const char16_t *line;
        SNoticeLine::EKind kind;
        bool info;
        const char16_t *text;
    };
    // The first two rows differ by one blank between Winner and Rank: the results header is
    // matched exactly, and anything else falls back to Info.
    const Case cases[] = {
        {u"9 Date     Winner        Rank", SNoticeLine::ResultsHeader, true, u"Date     Winner        Rank"},
        {u"9 Date     Winner       Rank", SNoticeLine::Info, true, u"Date     Winner       Rank"},
        {u"9 Player:      alice", SNoticeLine::PlayerHeader, true, u"Player:      alice"},
        {u"9 Channel 5 Topic: go", SNoticeLine::ChannelHeader, true, u"Channel 5 Topic: go"},
        {u"9  -- Enter/Return キーで続きを表示します --", SNoticeLine::PagingPrompt, true,
         u" -- Enter/Return キーで続きを表示します --"},
        {u"43 Pending offers", SNoticeLine::Block43, false, u" Pending offers"},
        {u"8 File", SNoticeLine::FileMarker, false, u"File"},
        {u"22 alice  5k  2 579 -1 T 0.5 0", SNoticeLine::Status22, false, u" alice  5k  2 579 -1 T 0.5 0"},
        {u"22  0: 3333333333333333333", SNoticeLine::Status22, false, u"  0: 3333333333333333333"},
        {u"1 5", SNoticeLine::Other, false, u"5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.line).toStdString());
        const SNoticeLine n = ParseNoticeLine(L(c.line));
        EXPECT_EQ(n.eKind, c.kind);
        EXPECT_EQ(n.bInfo, c.info);
        EXPECT_EQ(n.strText, L(c.text));
    }
    // A lone code without its space gives an empty text instead of a read past the end.
    EXPECT_EQ(ParseNoticeLine(QStringLiteral("9")).strText, QString());

    // The phrase for extra thinking time marks the line; the time is then the word after the name.
    EXPECT_EQ(ParseThinkingTime(L(u"9 alice 5分 の追加考慮時間")),
              std::optional<QString>(QStringLiteral("5分")));
    // An empty string says that the phrase was there without a time, while nullopt says that the
    // line is something else. Callers have to tell the two apart.
    EXPECT_EQ(ParseThinkingTime(L(u"9 追加考慮時間")), std::optional<QString>(QString()));
    EXPECT_EQ(ParseThinkingTime(L(u"9 alice 5分")), std::nullopt);

    // The remaining time alone is not a warning; the words saying that it has been reached must
    // follow.
    EXPECT_TRUE(IsTimeWarning(L(u"9 残り1分になりました。")));
    EXPECT_FALSE(IsTimeWarning(L(u"9 残り1分")));
    EXPECT_FALSE(IsTimeWarning(L(u"9 The player alice is now in byo-yomi.")));
}

} // namespace
