/*
 * Drives the who list through a logged-in client: listings, connect and disconnect announcements,
 * the name search, the rank range, sorting, and the commands of the buttons and the pop-up menu.
 * Players are kept in a table, and the list shows those that pass the search and the range, newest
 * on top unless a column is sorted. A listing replaces the players when its trailer arrives, while
 * announcements change them one at a time. Search, range, sorting and selection last from one send
 * to the next, so each test depends on the order of its steps.
 */
#include "LobbyFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

#include <optional>

#include "messages/MyEdit.h"

namespace {

const QString kHeader =
    QStringLiteral("27  Info       Name       Idle   Rank |  Info       Name       Idle   Rank");
const QString kTrailer = QStringLiteral("27                 ********   5 Players 0 Total Games ********");

// One player's half of a row. The texts are written as given, so a two-column game number needs
// its own padding, as in " 7".
struct Half {
    const char *flag;
    const char *game;
    const char *name;
    const char *rank;
};

// Overwrites in place, so a text that ends within the row leaves its length and its other columns
// as they were. That matters because the client reads the fields by column.
void Put(QString &s, int nPos, const char *text) {
    const QString t = QString::fromLatin1(text);
    s.replace(nPos, t.size(), t);
}

// A who row of 74 characters (76 with CR LF) with its fields where the server puts them.
QString WhoRow(const Half &l, std::optional<Half> r = std::nullopt) {
    QString s(74, QLatin1Char(' '));
    Put(s, 0, "27");
    Put(s, 38, "|");
    // The right half has the left one's layout moved by 37 columns: names start at 15 and 52,
    // ranks at 33 and 70.
    for (int off : {0, 37}) {
        const Half &h = off == 0 ? l : *r;
        if (off != 0 && !r)
            break;
        Put(s, 5 + off, h.flag);
        Put(s, 12 + off, h.game);
        Put(s, 15 + off, h.name);
        Put(s, 29 + off, "3s");
        Put(s, 33 + off, h.rank);
    }
    return s;
}

class WhoListTest : public LobbyTest {
protected:
    QStringList WhoRows() const { return Rows(m_pView->m_listWho); }
    // The name is the first column, so the text before the first "|" is enough.
    QStringList WhoNames() const {
        QStringList names;
        for (const QString &row : WhoRows())
            names.append(row.section(QLatin1Char('|'), 0, 0));
        return names;
    }
    // "すべて" or a rank for each end of the range.
    void RankRange(const char *low, const char *high) {
        for (auto [combo, text] :
             {std::pair{m_pView->m_comboRankLow, low}, {m_pView->m_comboRankHigh, high}}) {
            // The choice is looked up by its text, so a label missing from the box fails here and
            // not later as a puzzling list. The assertion leaves just this helper, and the test
            // goes on.
            const int i = combo->findText(QString::fromUtf8(text));
            ASSERT_GE(i, 0) << text;
            // Changing the choice is enough to filter the list anew. The two ends are set one
            // after the other, so the list passes through a range made of the new low end and the
            // old high one.
            combo->setCurrentIndex(i);
        }
    }
    // Both steps are needed: the text in the box, which a completed listing empties again, and the
    // filtering by it.
    void Search(const QString &text) {
        m_pView->m_editSearch->SetWindowText(text);
        m_pView->FilterWhoList(text);
    }
    // A name that is not shown leaves the selection as it was, without a failure.
    void SelectWho(const QString &name) {
        for (int r = 0; r < m_pView->m_listWho->GetItemCount(); ++r) {
            if (m_pView->m_listWho->GetItemText(r, 0) == name)
                m_pView->m_listWho->SelectItem(r);
        }
    }
};

struct ListingCase {
    const char *name;
    QStringList rows; // between header and trailer
    QStringList shown;
};

TEST_F(WhoListTest, ListingsFillTheListNewestOnTop) {
    // The game played ends at column 13: " 268" there is read whole, but "123" written from column
    // 12 shows as 12. In alice's row with both a 2 and a 3, the 3 in that field wins. The last
    // case shows the widths of the cuts, 11 characters for a name and 4 for a rank.
    const ListingCase cases[] = {
        {"real rows, an odd count ending in a full-width row",
         {QStringLiteral("27     --   -- zed        15s     NR  |  S  --   -- alice       2s     5k   "),
          QStringLiteral("27   ! --   -- dave        3s     1d  |                                   ")},
         {"dave|1d|対局希望", "alice|5k|", "zed|NR|"}},
        {"NNGS's columns: the game played, else the game observed, in the status",
         {QStringLiteral("27      2    3 alice       1s     5k  |     --    3 bob         0s     3k   "),
          QStringLiteral("27  Q  --  268 Albatross3  1s     9k* |   X256   -- powang      1s     8k*"),
          QStringLiteral("27   X 12   -- carol      10s     2d  |  Q! --   -- erin        4s     NR   ")},
         {"erin|NR|対局希望", "carol|2d|観戦(12)", "powang|8k*|観戦(256)", "Albatross3|9k*|対局(268)",
          "bob|3k|対局(3)", "alice|5k|対局(3)"}},
        {"A-B, C-D show D, C, B, A",
         {WhoRow({" ", "--", "A", "1k"}, Half{"g", " 7", "B", "2k"}),
          WhoRow({"X", "--", "C", "3k"}, Half{"f", "12", "D", "4k"})},
         {"D|4k|対局(12)", "C|3k|X:対局不可", "B|2k|対局(7)", "A|1k|"}},
        {"a three-digit game out of its column shows the two digits there",
         {WhoRow({"g", "123", "kim", "9p"})},
         {"kim|9p|対局(12)"}},
        {"a trimmed odd row is held and becomes the last player at the trailer",
         {WhoRow({" ", "--", "A", "1k"}, Half{" ", "--", "B", "2k"}),
          WhoRow({"X", "--", "carol", "NR"}).trimmed()},
         {"carol|NR|X:対局不可", "B|2k|", "A|1k|"}},
        {"a row of 75 characters with CR LF is held and joined to the next line",
         {WhoRow({" ", "--", "A", "1k"}, Half{" ", "--", "B", "2k"}).chopped(1),
          WhoRow({" ", "--", "C", "3k"})},
         {"B|2k|", "A|1k|"}},
        {"an empty left name is a player, an empty right one is not",
         {WhoRow({" ", "--", "", "1k"})},
         {"|1k|"}},
        {"a held text too short for a status is dropped at the trailer", {QStringLiteral("27")}, {}},
        {"rows run long and cut short",
         {QStringLiteral("x").repeated(200), QStringLiteral("27   g  5   -- ed")},
         {"ed||対局(--)", "xxxxxxxxxxx|xxxx|", "xxxxxxxxxxx|xxxx|"}},
    };
    for (const ListingCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is a whole listing and replaces the one before it, so the cases do not add up.
        Send(QStringList{kHeader} + c.rows + QStringList{kTrailer});
        EXPECT_EQ(WhoRows(), c.shown);
        EXPECT_EQ(m_pView->m_bWhoBlock, 0);
        // Text still held here would be joined to the header of the next case.
        EXPECT_TRUE(m_pView->m_strHeldLine.isEmpty());
    }
    EXPECT_EQ(Output(), QString()); // no who line reaches the output pane
}

TEST_F(WhoListTest, ConnectsAndDisconnectsKeepTheListInStep) {
    Send({kHeader, WhoRow({" ", "--", "ann", "1k"}, Half{" ", "--", "bob", "2k"}), kTrailer});
    // The rank is the four characters that begin two after the name. For eve that skips " [" and
    // gives " 3k " with its blanks. For gus, who has no rank, it skips " h" of " has connected."
    // and gives "as c".
    Send({QStringLiteral("21 {eve [ 3k ] has connected.}"), QStringLiteral("21 {fay [10k*] has connected.}"),
          QStringLiteral("21 {gus has connected.}")});
    EXPECT_EQ(WhoRows(),
              (QStringList{"gus|as c|不明", "fay|10k*|不明", "eve| 3k |不明", "bob|2k|", "ann|1k|"}));

    // Exactly eve's row goes, though others connected after him; an unknown name changes nothing.
    Send({QStringLiteral("21 {eve has disconnected}"), QStringLiteral("21 {zed has disconnected}")});
    // He is found by name and not by place: two rows lay above his.
    EXPECT_EQ(WhoRows(), (QStringList{"gus|as c|不明", "fay|10k*|不明", "bob|2k|", "ann|1k|"}));
    Send({QStringLiteral("21 {ann has disconnected}")});
    EXPECT_EQ(WhoRows(), (QStringList{"gus|as c|不明", "fay|10k*|不明", "bob|2k|"}));
    // Both announcements stay in the output pane.
    EXPECT_TRUE(Output().contains(QStringLiteral("{eve [ 3k ] has connected.}\r\n{fay")));
    EXPECT_TRUE(Output().contains(QStringLiteral("{ann has disconnected}\r\n")));

    // An announcement inside a listing does not leave its player twice in the list.
    Send({kHeader, WhoRow({" ", "--", "hal", "5k"}), QStringLiteral("21 {ivy [ 2d ] has connected.}")});
    Send({WhoRow({" ", "--", "jon", "6k"}), kTrailer});
    // The list and the table must agree in number, or one of them would hold ivy once more than
    // the other.
    EXPECT_EQ(m_pView->m_listWho->GetItemCount(), m_pView->m_players.m_nCount);
}

TEST_F(WhoListTest, TheSearchBoxMatchesNameBeginningsWithoutCaseAnnouncementsWithCase) {
    Send({kHeader, WhoRow({" ", "--", "abd", "1k"}, Half{" ", "--", "Abc", "2k"}),
          WhoRow({" ", "--", "xab", "3k"}, Half{" ", "--", "ABCDE", "4k"}), kTrailer});
    Search(QStringLiteral("ab"));
    // "xab" contains the text but does not begin with it.
    EXPECT_EQ(WhoRows(), (QStringList{"ABCDE|4k|", "Abc|2k|", "abd|1k|"}));

    Send(
        {QStringLiteral("21 {Abe [ 5k ] has connected.}"), QStringLiteral("21 {abe [ 6k ] has connected.}")});
    // "Abe" does not match "ab" with case and is not shown, but he is in the table: four listed
    // players and two arrivals make six.
    EXPECT_EQ(WhoRows(), (QStringList{"abe| 6k |不明", "ABCDE|4k|", "Abc|2k|", "abd|1k|"}));
    EXPECT_EQ(m_pView->m_players.m_nCount, 6);

    // Status 3 survives a rebuild.
    Search(QString());
    EXPECT_EQ(WhoRows().first(), QStringLiteral("abe| 6k |不明"));
    EXPECT_EQ(WhoRows().size(), 6);

    // This rebuild compares without case, so Abe, hidden on arrival, now has a row.
    Search(QStringLiteral("ab"));
    // A disconnect scans the list only when the name begins with the search text, with case.
    Send({QStringLiteral("21 {abe has disconnected}"), QStringLiteral("21 {Abc has disconnected}")});
    EXPECT_EQ(WhoRows(), (QStringList{"Abe| 5k |不明", "ABCDE|4k|", "Abc|2k|", "abd|1k|"}));

    // A completed listing empties the search box and shows everyone.
    Send({kHeader, WhoRow({" ", "--", "xab", "3k"}), kTrailer});
    EXPECT_EQ(m_pView->m_editSearch->GetWindowText(), QString());
    EXPECT_EQ(WhoRows(), QStringList{"xab|3k|"});
}

TEST_F(WhoListTest, HeaderClicksSortByRankNameOrStatusThenReturnToInsertionOrder) {
    Send({kHeader, WhoRow({" ", "--", "ann", "9d"}, Half{"X", "--", "bob", "1d*"}),
          WhoRow({"!", "--", "cat", "1k"}, Half{" ", "--", "dan", "30k"}),
          WhoRow({"g", " 7", "eve", "NR"}, Half{" ", "--", "fay", "1d"}),
          WhoRow({" ", "--", "kim", "9p"}, Half{"X", "--", "lee", "1p"}),
          WhoRow({" ", "--", "hal", "NR"}, Half{"!", "--", "Ivy", "12k"}), kTrailer});
    const QStringList insertion{"Ivy", "hal", "lee", "kim", "fay", "eve", "dan", "cat", "bob", "ann"};
    // Left players go in before right ones and later rows after earlier ones, each on top, so the
    // list reads the listing backwards.
    ASSERT_EQ(WhoNames(), insertion);
    // Selected before any click, so that each sort has to carry the selection along.
    SelectWho(QStringLiteral("bob"));
    CListCtrl *list = m_pView->m_listWho;

    struct Click {
        int nCol;
        QStringList names;
    };
    // Equal keys (1d and 1d*, the two NR, the free players) keep insertion order both ways.
    const Click clicks[] = {
        {1, {"kim", "lee", "ann", "fay", "bob", "cat", "Ivy", "dan", "hal", "eve"}},
        {1, {"hal", "eve", "dan", "Ivy", "cat", "fay", "bob", "ann", "lee", "kim"}},
        {1, insertion},
        {0, {"ann", "bob", "cat", "dan", "eve", "fay", "hal", "Ivy", "kim", "lee"}},
        {2, {"hal", "kim", "fay", "dan", "ann", "lee", "bob", "eve", "Ivy", "cat"}},
    };
    // The first click on rank puts the strongest on top, the second the weakest, the third ends
    // the sorting. A click on another column starts anew there, so name and status need one click
    // each.
    for (const Click &c : clicks) {
        SCOPED_TRACE(c.nCol);
        ClickHeader(list, c.nCol);
        EXPECT_EQ(WhoNames(), c.names);
        // The selected player stays selected, for the buttons that act on him.
        EXPECT_EQ(list->GetItemText(list->GetFirstSelectedItem(), 0), QStringLiteral("bob"));
    }
    EXPECT_TRUE(list->header()->isSortIndicatorShown());

    // While sorted by rank, players arriving and leaving take and leave their places.
    ClickHeader(list, 1);
    Send({QStringLiteral("21 {joe [ 2d ] has connected.}"), QStringLiteral("21 {ned [ NR ] has connected.}"),
          QStringLiteral("21 {cat has disconnected}"), QStringLiteral("21 {kim has disconnected}")});
    // joe (2d) lands between ann (9d) and fay (1d). ned shares NR with hal and eve and stands
    // above them as the newest.
    EXPECT_EQ(WhoNames(),
              (QStringList{"lee", "ann", "joe", "fay", "bob", "Ivy", "dan", "ned", "hal", "eve"}));
    EXPECT_EQ(list->GetItemCount(), m_pView->m_players.m_nCount);

    // Back to insertion order: the newest arrival on top.
    ClickHeader(list, 1);
    ClickHeader(list, 1);
    EXPECT_EQ(list->GetSortColumn(), -1);
    EXPECT_FALSE(list->header()->isSortIndicatorShown());
    EXPECT_EQ(WhoNames(),
              (QStringList{"ned", "joe", "Ivy", "hal", "lee", "fay", "eve", "dan", "bob", "ann"}));
}

TEST_F(WhoListTest, TheRankRangeNarrowsTheListWithTheNameSearch) {
    Send({kHeader, WhoRow({" ", "--", "al1", "5k"}, Half{" ", "--", "al2", "1d"}),
          WhoRow({" ", "--", "Al3", "NR"}, Half{" ", "--", "bo1", "3k*"}), WhoRow({" ", "--", "al4", "2p"}),
          kTrailer});
    struct Case {
        const char *low;
        const char *high;
        const char *search;
        QStringList names;
    };
    // The range includes both ends, and a mark does not matter: "3k*" lies between 5k and 1d. NR
    // is the lowest rank, so as the high end it leaves unranked players alone, and as the low end
    // it shuts nobody out.
    const Case cases[] = {
        {"すべて", "すべて", "", {"al4", "bo1", "Al3", "al2", "al1"}},
        {"5k", "1d", "", {"bo1", "al2", "al1"}},
        {"1d", "5k", "", {"bo1", "al2", "al1"}}, // the ends either way round
        {"5k", "1d", "al", {"al2", "al1"}},
        {"すべて", "NR", "", {"Al3"}},
        {"NR", "すべて", "", {"al4", "bo1", "Al3", "al2", "al1"}},
        {"1p", "すべて", "AL", {"al4"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.low) + " " + c.high + " " + c.search);
        RankRange(c.low, c.high);
        Search(QString::fromLatin1(c.search));
        // A player has to pass both tests: Al3 matches "al" but is unranked, and bo1 is in the
        // range but does not match.
        EXPECT_EQ(WhoNames(), c.names);
    }

    // Arrivals are shown in the range only; leaving players go by name, whatever the list shows.
    RankRange("5k", "1d");
    Search(QString());
    Send({QStringLiteral("21 {al5 [ 2k ] has connected.}"), QStringLiteral("21 {al6 [ 3d ] has connected.}"),
          QStringLiteral("21 {al4 has disconnected}"), QStringLiteral("21 {al1 has disconnected}")});
    // al6 (3d) is above the range and gets no row. al4 (2p) was hidden already, so his leaving
    // cannot be seen here, while al1 loses his row.
    EXPECT_EQ(WhoNames(), (QStringList{"al5", "bo1", "al2"}));
    Search(QStringLiteral("al"));
    Send(
        {QStringLiteral("21 {al7 [ 4k ] has connected.}"), QStringLiteral("21 {bo2 [ 4k ] has connected.}")});
    // Both arrivals are 4k and in the range, but bo2 does not match the search.
    EXPECT_EQ(WhoNames(), (QStringList{"al7", "al5", "al2"}));

    // A new listing empties the search box; the range stays.
    Send({kHeader, WhoRow({" ", "--", "cy1", "9k"}, Half{" ", "--", "cy2", "2k"}), kTrailer});
    EXPECT_EQ(m_pView->m_editSearch->GetWindowText(), QString());
    // cy1 (9k) is in the listing but below 5k, so he is hidden until the range is opened.
    EXPECT_EQ(WhoNames(), QStringList{"cy2"});
    RankRange("すべて", "すべて");
    // cy1 comes back without a new listing: the table kept him while the list did not show him.
    EXPECT_EQ(WhoNames(), (QStringList{"cy2", "cy1"}));
}

TEST_F(WhoListTest, ButtonsAndThePopUpMenuSendThePlayerCommands) {
    Send({kHeader, WhoRow({" ", "--", "ann", "1k"}, Half{" ", "--", "bob", "2k"}), kTrailer});
    ForgetSent();

    // Nothing selected: stats sends nothing but still shows the information screen.
    m_pView->ToggleScreen();
    ASSERT_EQ(m_pView->m_bBoardScreen, 1);
    m_pView->m_btnStats->click();
    EXPECT_EQ(m_pView->m_bBoardScreen, 0);
    m_pView->m_btnWhoRefresh->click();
    ASSERT_TRUE(m_server.WaitForBytes(m_nLoginBytes + CommandBytes("who").size()));
    // Just "who" was sent, so the click on stats with no row selected added nothing.
    EXPECT_EQ(SentSinceLogin(), CommandBytes(QStringLiteral("who")));

    ForgetSent();
    SelectWho(QStringLiteral("bob"));
    m_pView->m_btnStats->click();
    EXPECT_EQ(m_pView->m_bBoardScreen, 0);

    // The pop-up menu runs the chosen item on the selected row.
    auto choose = [this](int nId) {
        QTimer::singleShot(0, [nId] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            for (QAction *a : menu->actions()) {
                if (a->data().toInt() == nId)
                    menu->setActiveAction(a);
            }
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(menu, &enter);
        });
        m_pView->OnWhoListRClick();
    };
    choose(ID_STORED_GAMES);
    choose(ID_STATS);
    // First the button's command, then the two chosen from the menu, all for the selected bob.
    const QByteArray expected = CommandBytes(QStringLiteral("stats bob")) +
                                CommandBytes(QStringLiteral("stored bob")) +
                                CommandBytes(QStringLiteral("stats bob"));
    // The bytes arrive at the server over time, so the comparison waits until as many as expected
    // are there.
    ASSERT_TRUE(m_server.WaitForBytes(m_nLoginBytes + expected.size()));
    EXPECT_EQ(SentSinceLogin(), expected);
}

TEST_F(WhoListTest, ThePopUpMenuHasThePlayerCommands) {
    QStringList texts;
    // Queued before the click for the same reason as in the test above: the event does not return
    // while the menu is open. The reference to texts stays valid, since the call runs during that
    // event.
    QTimer::singleShot(0, [&texts] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction *a : menu->actions())
            texts.append(QString::number(a->data().toInt()) + QLatin1Char(' ') + a->text());
        // Without this the menu would stay open and the test would hang in it.
        menu->close();
    });
    // A right click in the list opens it.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
    QCoreApplication::sendEvent(m_pView->m_listWho->viewport(), &click);
    auto item = [](int nId, const char16_t *pszText) {
        return QString::number(nId) + QLatin1Char(' ') + QString::fromUtf16(pszText);
    };
    // Ids and texts are compared together and in order, so an item that has the right text but
    // runs another command fails as well.
    EXPECT_EQ(texts,
              (QStringList{item(ID_STATS, u"情報(stats)"), item(ID_MATCH, u"対局(match)"),
                           item(ID_VARS, u"設定情報(vars)"), item(ID_RECORD, u"最近の結果(record)"),
                           item(ID_SGF, u"棋譜一覧(sgf)"), item(ID_STORED_GAMES, u"中断対局一覧(stored)"),
                           item(ID_LOAD, u"中断対局再開(load)")}));
}

} // namespace
