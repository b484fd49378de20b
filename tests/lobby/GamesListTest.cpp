/*
 * Feeds scripted server lines to a logged-in client and checks the games list, the boards and the
 * output pane that result. A listing goes out as a header, rows and a closing "1 5", and the list
 * is then compared as text, top row first, with its columns joined by "|". Listings, "21"
 * announcements and the client's own commands all act on the same list, so within a test the order
 * of sends matters: later expectations build on the rows left by earlier ones. Board 100 is the
 * player's own game, boards 1 and 2 hold observed ones.
 */
#include "LobbyFixture.h"

#include <QTest>

#include "boards/Board.h"

namespace {

const QString kHeader =
    QStringLiteral("7 [##]  white name [ rk ]      black name [ rk ] (Move size H Komi BY FR) (###)");

// A games row laid out as the server does (81 characters with CR LF).
QString GamesRow(const char *game, const char *white, const char *black, int size = 19,
                 const char *komi = "0.5", int observers = 1, int moves = 6) {
    // The widths are minimums that pad on the left: the white name takes columns 7 to 24 and the
    // black one 30 to 47, and the row has 79 characters before CR LF. A longer argument is not cut
    // but pushes the rest to the right, so callers keep the number to two characters, as in " 1",
    // and names to 18.
    return QString::asprintf("7 [%2s] %18s vs. %18s (%3d   %2d %2d %4s %2d  I) (%3d)", game, white, black,
                             moves, size, 0, komi, 10, observers);
}

class GamesListTest : public LobbyTest {
protected:
    // Five columns come back: number, white, black, the stretch from moves to komi, and observers.
    // The fourth keeps the server's padding, as in "  6   19  0  0.5", while the observers lose
    // theirs: "(  1)" reads "1".
    QStringList GameRows() const { return Rows(m_pView->m_listGames); }
};

TEST_F(GamesListTest, AListingShowsBottomUpAndItsEndLineIsRoutedOn) {
    // The dots bring the notice to 82 characters, longer than a row's 79, so its length alone
    // cannot show that it is no row. It also holds "7 [" in its middle, so the start of the line
    // has to decide.
    Send({kHeader, GamesRow(" 1", "bob [ 3k ]", "alice [ 5k ]"),
          QStringLiteral("9 a notice that mentions 7 [ inside the listing keeps it open ") +
              QString(20, QLatin1Char('.')),
          GamesRow("12", "carol [ 1d*]", "dave [ 2d*]", 9, "5.5", 12), QStringLiteral("1 5"),
          QStringLiteral("9 after")});
    // The notice is no games row: it is shown, and the listing goes on after it.
    const QStringList rows = GameRows();
    ASSERT_EQ(rows.size(), 2);
    // Game 12 was sent last and stands first: each row of a listing goes in on top.
    EXPECT_EQ(rows[0], QStringLiteral("12|carol [ 1d*]|dave [ 2d*]|  6    9  0  5.5|12"));
    EXPECT_EQ(rows[1], QStringLiteral(" 1|bob [ 3k ]|alice [ 5k ]|  6   19  0  0.5|1"));
    // The "1 5" closed the block, so "9 after" takes the ordinary way to the output pane and loses
    // its "9 ".
    EXPECT_EQ(m_pView->m_bGamesBlock, 0);
    EXPECT_TRUE(Output().startsWith(QStringLiteral("a notice that mentions 7 [")));
    EXPECT_TRUE(Output().endsWith(QStringLiteral("after\r\n")));

    // A three-digit number fills the cut; a new listing replaces the old one.
    Send({kHeader,
          QStringLiteral("7 [123]         bob [ 3k ] vs.       alice [ 5k ] (  6   19  0  0.5 10  I) (  1)"),
          QStringLiteral("1 5")});
    // One row, not three: the header of the second listing began a new list.
    ASSERT_EQ(GameRows().size(), 1);
    EXPECT_TRUE(GameRows()[0].startsWith(QStringLiteral("123|bob [ 3k ]|")));
}

TEST_F(GamesListTest, AShortRowThatIsNoRowSwallowsNothing) {
    struct Case {
        const char *name;
        QStringList lines;
        QString output;
    };
    // Each case puts an incomplete games line in front of a line the client must act on. If the
    // short line were held and joined to the next, "Creating match [77]" would be lost inside it
    // and the own board would get no game number.
    const Case cases[] = {
        {"a bare start before a line of its own",
         {kHeader, QStringLiteral("7 ["), QStringLiteral("9 Creating match [77] with zz.")},
         QStringLiteral("[\r\nCreating match [77] with zz.\r\n")},
        {"a row cut after its number",
         {kHeader, QStringLiteral("7 [12]       carol [ 1d ]"),
          QStringLiteral("9 Creating match [77] with zz.")},
         QStringLiteral("[12]       carol [ 1d ]\r\nCreating match [77] with zz.\r\n")},
        {"outside a listing",
         {QStringLiteral("7 [ab"), QStringLiteral("9 Creating match [77] with zz.")},
         QStringLiteral("[ab\r\nCreating match [77] with zz.\r\n")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The pane is emptied so that the output can be compared whole and not just searched.
        m_pView->m_editOutput->SetWindowText(QString());
        ForgetSent();
        Send(c.lines);
        // The wait ends when the own board has taken number 77 from the "Creating match" line,
        // which shows that the line was acted on as well as printed.
        ASSERT_TRUE(PumpUntil([this] { return m_pView->m_boards.GameNo(100) == 77; }));
        EXPECT_EQ(Output(), c.output);
        // No case sends "1 5", so the block opened by the header must have been closed without it,
        // and no held text may be left to run into the next case.
        EXPECT_EQ(m_pView->m_bGamesBlock, 0);
        EXPECT_TRUE(m_pView->m_strHeldLine.isEmpty());
        // With 77 still in place the wait in the next case would succeed at once, before its lines
        // had any effect.
        m_pView->m_boards.SetGameNo(100, -1);
    }
    // A row cut in two by the server is still joined.
    const QString row = GamesRow(" 4", "bob [ 3k ]", "alice [ 5k ]");
    // The cut at 40 falls inside the black name: the first piece ends in "alic" and the second
    // begins with "e [ 5k ]". The second piece has no "7 " in front, so it can be a games row only
    // when joined to the first.
    Send({kHeader, row.left(40), row.mid(40), QStringLiteral("1 5")});
    EXPECT_EQ(GameRows(), QStringList{" 4|bob [ 3k ]|alice [ 5k ]|  6   19  0  0.5|1"});
}

TEST_F(GamesListTest, GameNumbersOfThreeDigitsMoveTheColumns) {
    CSabrelView &v = *m_pView;
    // The own board must have its number before the listing arrives, since a row finds its board
    // by game number.
    v.m_boards.SetGameNo(100, 106);
    // A third digit pushes the names and all after them one column to the right, a fourth digit
    // two columns. Reading at the places of a two-digit row would cut into the wrong fields.
    Send({kHeader,
          QStringLiteral("7 [106]         bob [ 3k ] vs.       alice [ 5k ] (  6    9  0  6.5 10  I) (  1)"),
          QStringLiteral("7 [1234]       gnugo [ 1k ] vs.         eve [ 5k ] (120   19  2  0.5 10  I) ( 12)"),
          QStringLiteral("1 5")});
    EXPECT_EQ(GameRows(), (QStringList{"1234|gnugo [ 1k ]|eve [ 5k ]|120   19  2  0.5|12",
                                       "106|bob [ 3k ]|alice [ 5k ]|  6    9  0  6.5|1"}));
    // The same row that fills the list also fills the board's header, so the shifted columns must
    // come out right here too: size 9 and komi "6.5".
    const CBoard &own = *v.m_boards.Board(100);
    EXPECT_EQ(own.m_strWhiteName, QStringLiteral("bob [ 3k ]"));
    EXPECT_EQ(own.m_strBlackName, QStringLiteral("alice [ 5k ]"));
    EXPECT_EQ(own.m_nSize, 9);
    EXPECT_EQ(own.m_strKomi, QStringLiteral("6.5"));
    // A screen reader hears the names at once, not after the next move.
    v.m_nShownBoard = 100;
    Send({kHeader,
          QStringLiteral("7 [106]        carl [ 3k ] vs.        dora [ 5k ] (  6    9  0  6.5 10  I) (  1)"),
          QStringLiteral("1 5")});
    // The server's row names white first, the description black first: carl is white and dora
    // black in both.
    ASSERT_TRUE(PumpUntil([&v] {
        return v.accessibleDescription().contains(QStringLiteral("黒 dora [ 5k ]、白 carl [ 3k ]"));
    })) << v.accessibleDescription().toStdString();
}

TEST_F(GamesListTest, TheAnswerToGamesNUpdatesItsRowAndKeepsTheRest) {
    Send({kHeader, GamesRow(" 1", "bob [ 3k ]", "alice [ 5k ]"),
          GamesRow(" 2", "carol [ 1d ]", "dave [ 2d ]"), QStringLiteral("1 5")});
    // The answer to "games 2" looks just like a whole listing with one row. What tells them apart
    // is the command sent before it, so the command has to go out first.
    m_pView->SendCommand(QStringLiteral("games 2"));
    Send({kHeader, GamesRow(" 2", "carol [ 1d ]", "dave [ 2d ]", 19, "0.5", 7), QStringLiteral("1 5")});
    // Game 2 keeps its place on top with its observers changed from 1 to 7, and game 1 is still
    // there.
    EXPECT_EQ(GameRows(), (QStringList{" 2|carol [ 1d ]|dave [ 2d ]|  6   19  0  0.5|7",
                                       " 1|bob [ 3k ]|alice [ 5k ]|  6   19  0  0.5|1"}));
    // A game asked for but not in the list yet comes on top; a whole listing still replaces.
    m_pView->SendCommand(QStringLiteral("games 3"));
    Send({kHeader, GamesRow(" 3", "eve", "finn"), QStringLiteral("1 5")});
    EXPECT_EQ(GameRows().size(), 3);
    EXPECT_TRUE(GameRows()[0].startsWith(QStringLiteral(" 3|eve|finn|")));
    // Without a number the command asks for the whole list, so the three rows give way to the
    // single one that comes back.
    m_pView->SendCommand(QStringLiteral("games"));
    Send({kHeader, GamesRow(" 5", "gil", "hal"), QStringLiteral("1 5")});
    EXPECT_EQ(GameRows(), QStringList{" 5|gil|hal|  6   19  0  0.5|1"});
    // An answer that was lost leaves no request behind to keep a later listing from replacing.
    m_pView->SendCommand(QStringLiteral("games 9"));
    // The listing does contain game 9, the one asked for, but game 6 as well, so it is no answer
    // to "games 9". Game 5 from the listing before must be gone.
    Send({kHeader, GamesRow(" 6", "ida", "jon"), GamesRow(" 9", "kai", "lou"), QStringLiteral("1 5")});
    EXPECT_EQ(GameRows(), (QStringList{" 9|kai|lou|  6   19  0  0.5|1", " 6|ida|jon|  6   19  0  0.5|1"}));
}

TEST_F(GamesListTest, ARowRefreshesTheBoardOfItsGameTheOwnGameWinning) {
    CSabrelView &v = *m_pView;
    // The expectations below rely on this order: game 5 goes to board 1 and game 7 to board 2.
    // Game 5 is then also given to the own board, so two boards claim it.
    v.m_boards.AddObserved(5);
    v.m_boards.AddObserved(7);
    v.m_boards.SetGameNo(100, 5);
    Send({kHeader, GamesRow(" 5", "wen [ 1k ]", "bea [ 2k ]", 13, "6.5"),
          GamesRow(" 7", "oz [ 4d ]", "ida [ 5d ]", 9), GamesRow(" 8", "x", "y"), QStringLiteral("1 5")});
    const CBoard &own = *v.m_boards.Board(100);
    EXPECT_EQ(own.m_strWhiteName, QStringLiteral("wen [ 1k ]"));
    EXPECT_EQ(own.m_strBlackName, QStringLiteral("bea [ 2k ]"));
    EXPECT_EQ(own.m_nSize, 13);
    EXPECT_EQ(own.m_strKomi, QStringLiteral("6.5"));
    // Board 1 observes game 5 too, but the row went to the own board and left this one without
    // names.
    EXPECT_EQ(v.m_boards.Board(1)->m_strWhiteName, QString());
    EXPECT_EQ(v.m_boards.Board(2)->m_strBlackName, QStringLiteral("ida [ 5d ]"));
    EXPECT_EQ(v.m_boards.Board(2)->m_nSize, 9);
}

TEST_F(GamesListTest, AnnouncementsAddAndRemoveRows) {
    Send({kHeader, GamesRow(" 1", "bob [ 3k ]", "alice [ 5k ]"),
          GamesRow("12", "carol [ 1d ]", "dave [ 2d ]"), QStringLiteral("1 5")});
    // The numbers here have no padding, and games 1 and 12 are already listed as " 1" and "12". An
    // announcement does not look for an existing row: it puts another on top, with the last two
    // columns empty.
    Send({QStringLiteral("21 {Match 1: bob [ 3k ] vs. alice [ 5k ] }"),
          QStringLiteral("21 {Match 12: carol [ 1d ] vs. dave [ 2d ] H:0 K:6.5}"),
          QStringLiteral("21 {Game 3: erin vs finn @ Move 0}"),
          QStringLiteral("21 {Game 123: gil vs hal @ Move 9}")});
    // Text behind the names, such as "H:0 K:6.5", is not shown. From the "@ Move" form the black
    // name keeps the blank in front of the "@", hence "finn ".
    EXPECT_EQ(GameRows(),
              (QStringList{"123|gil|hal ||", "3|erin|finn ||", "12|carol [ 1d ]|dave [ 2d ]||",
                           "1|bob [ 3k ]|alice [ 5k ]||", "12|carol [ 1d ]|dave [ 2d ]|  6   19  0  0.5|1",
                           " 1|bob [ 3k ]|alice [ 5k ]|  6   19  0  0.5|1"}));

    // A game's end removes only the first row of that game, in Japanese and in English.
    Send({QStringLiteral("21 ゲーム 12: carol vs dave : 黒の中押し勝ち"),
          QStringLiteral("21 {Game 1: bob vs alice : White resigns. W 0.5 B 3.0}"),
          QStringLiteral("21 {Game 2: carol vs dave : has adjourned.}")});
    // The announced rows of games 12 and 1 stood above the listed ones and went first. Row 123
    // lies above both and stays, so the number is compared whole and not by its beginning. Game 2
    // has no row, and its end changes nothing.
    EXPECT_EQ(GameRows(), (QStringList{"123|gil|hal ||", "3|erin|finn ||",
                                       "12|carol [ 1d ]|dave [ 2d ]|  6   19  0  0.5|1",
                                       " 1|bob [ 3k ]|alice [ 5k ]|  6   19  0  0.5|1"}));
    EXPECT_TRUE(Output().contains(QStringLiteral("{Game 1: bob vs alice : White resigns. W 0.5 B 3.0}\r\n")));
}

TEST_F(GamesListTest, HeaderClicksSortByAnyColumnAndChangesTakeTheirPlace) {
    Send({kHeader, GamesRow(" 1", "bob [ 3k ]", "yan [ 5k ]", 19, "0.5", 3, 45),
          GamesRow("12", "Carol [ 1d ]", "dave [ 2d ]", 19, "0.5", 12, 120),
          GamesRow(" 7", "al [ 2k ]", "zed [ 1k ]", 19, "0.5", 1, 3), QStringLiteral("1 5")});
    // A game announced: "3" sorts as a number among " 1" and "12"; it has no moves or observers.
    Send({QStringLiteral("21 {Game 3: erin vs finn @ Move 0}")});
    CListCtrl *list = m_pView->m_listGames;
    // The numbers are trimmed so that listed games (" 1") and announced ones ("3") compare alike.
    auto games = [this] {
        QStringList numbers;
        for (const QString &row : GameRows())
            numbers.append(row.section(QLatin1Char('|'), 0, 0).trimmed());
        return numbers;
    };
    ASSERT_EQ(games(), (QStringList{"3", "7", "12", "1"}));

    struct Case {
        int nCol;
        QStringList first;    // after one click
        QStringList reversed; // after the second
    };
    // The observers show why numbers matter: 1, 3 and 12 would come as 1, 12, 3 if sorted as text.
    // Game 3 has none and sorts below 1.
    const Case cases[] = {
        {0, {"1", "3", "7", "12"}, {"12", "7", "3", "1"}},
        {1, {"7", "1", "12", "3"}, {"3", "12", "1", "7"}}, // names without case
        {2, {"12", "3", "1", "7"}, {"7", "1", "3", "12"}},
        {3, {"3", "7", "1", "12"}, {"12", "1", "7", "3"}}, // moves as numbers
        {4, {"3", "7", "1", "12"}, {"12", "1", "7", "3"}}, // observers as numbers
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nCol);
        ClickHeader(list, c.nCol);
        EXPECT_EQ(games(), c.first);
        ClickHeader(list, c.nCol);
        EXPECT_EQ(games(), c.reversed);
        // A third click on the same column ends the sorting and brings back insertion order,
        // newest on top, so each case starts unsorted.
        ClickHeader(list, c.nCol);
        EXPECT_EQ(games(), (QStringList{"3", "7", "12", "1"}));
    }

    // Sorted by observers: a refreshed row moves, new games come in their place, ended ones go.
    ClickHeader(list, 4);
    m_pView->SendCommand(QStringLiteral("games 7"));
    Send({kHeader, GamesRow(" 7", "al [ 2k ]", "zed [ 1k ]", 19, "0.5", 20, 4), QStringLiteral("1 5")});
    // Game 7 goes from 1 observer to 20 and so from second place to last, behind 3 and 12.
    EXPECT_EQ(games(), (QStringList{"3", "1", "12", "7"}));
    Send({QStringLiteral("21 {Game 5: gil vs hal @ Move 0}"),
          QStringLiteral("21 {Game 12: Carol vs dave : W+R}")});
    // Games 5 and 3 both have no observers, and the newer one stands above.
    EXPECT_EQ(games(), (QStringList{"5", "3", "1", "7"}));
    EXPECT_EQ(GameRows()[3], QStringLiteral(" 7|al [ 2k ]|zed [ 1k ]|  4   19  0  0.5|20"));
    ClickHeader(list, 4);
    ClickHeader(list, 4);
    // The refresh did not count as a new arrival: once unsorted, game 7 is still below game 3 and
    // above game 1.
    EXPECT_EQ(games(), (QStringList{"5", "3", "7", "1"}));
}

TEST_F(GamesListTest, ObserveAndRefreshSendTheirCommands) {
    Send({kHeader, GamesRow(" 1", "bob [ 3k ]", "alice [ 5k ]"), GamesRow("12", "c", "d"),
          QStringLiteral("1 5")});
    ForgetSent();
    // If this click sent something, its bytes would stand at the front of what is compared below.
    m_pView->m_btnObserve->click(); // nothing selected: nothing sent
    m_pView->m_listGames->SelectItem(1);
    m_pView->m_btnObserve->click();
    m_pView->m_listGames->SelectItem(0);
    m_pView->m_btnObserve->click();
    m_pView->m_btnGamesRefresh->click();
    // A double-click on a row observes that game.
    CListCtrl *list = m_pView->m_listGames;
    // The row's rectangle is taken in the viewport, so the list gets a size and is shown before it
    // is asked for.
    list->resize(400, 200);
    list->show();
    const QRect row1 = list->visualRect(list->model()->index(1, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row1.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row1.center());
    // The number goes out as the list holds it, padding included, so game 1 gives two blanks in
    // "observe  1". Row 1 is game 1 because game 12 was listed later.
    const QByteArray expected =
        CommandBytes(QStringLiteral("observe  1")) + CommandBytes(QStringLiteral("observe 12")) +
        CommandBytes(QStringLiteral("games")) + CommandBytes(QStringLiteral("observe  1"));
    ASSERT_TRUE(m_server.WaitForBytes(m_nLoginBytes + expected.size()));
    EXPECT_EQ(SentSinceLogin(), expected);
}

TEST_F(GamesListTest, LinesALittleShorterOrLongerLeaveTheListsUsable) {
    // One line of each kind the lobby reads. Game number -1 is there because a board without a
    // game holds that number.
    const QString real[] = {
        QStringLiteral("27  Info       Name       Idle   Rank |  Info       Name       Idle   Rank"),
        QStringLiteral("27     --   -- zed        15s     NR  |  S  --   -- alice       2s     5k   "),
        QStringLiteral("27   ! --   -- dave        3s     1d  |                                   "),
        QStringLiteral("27                 ********   5 Players 0 Total Games ********"),
        kHeader,
        GamesRow(" 1", "bob [ 3k ]", "alice [ 5k ]"),
        GamesRow("-1", "nobody", "nobody"),
        QStringLiteral("21 {bob [ 3k ] has connected.}"),
        QStringLiteral("21 {dave has disconnected}"),
        QStringLiteral("21 {Match 1: bob [ 3k ] vs. alice [ 5k ] }"),
        QStringLiteral("21 {Game 1: bob vs alice : White resigns. W 0.5 B 3.0}"),
        QStringLiteral("21 {Game 2: carol vs dave @ Move 4}"),
        QStringLiteral("21 ゲーム 12: carol vs dave"),
    };
    QStringList lines;
    for (const QString &line : real) {
        // Each of the 13 lines gives 24 variants, cut by 1 to 8 characters or made longer by as
        // many digits or blanks. All 312 go out in one read, so a variant that is held can also
        // run into the next.
        for (int k = 1; k <= 8; ++k) {
            lines.append(line.left(line.size() - k));
            lines.append(line + QString(k, QLatin1Char('7')));
            lines.append(line + QString(k, QLatin1Char(' ')));
        }
    }
    Send(lines);
    // Both lists recover with the next complete listing.
    Send({QStringLiteral("1 5"), real[0], real[1], real[3], kHeader, GamesRow(" 9", "p", "q"),
          QStringLiteral("1 5")});
    EXPECT_EQ(m_pView->m_bWhoBlock, 0);
    EXPECT_EQ(m_pView->m_bGamesBlock, 0);
    // The listing must replace whatever the damaged lines left in the lists, so just its own rows
    // may remain.
    EXPECT_EQ(Rows(m_pView->m_listWho), (QStringList{"alice|5k|", "zed|NR|"}));
    EXPECT_EQ(GameRows(), QStringList{" 9|p|q|  6   19  0  0.5|1"});
    // No row reads as the number of no game, so the own board, with none, kept its header.
    EXPECT_EQ(m_pView->m_boards.Board(100)->m_strWhiteName, QString());
}

} // namespace
