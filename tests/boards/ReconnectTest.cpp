// What a cut connection leaves for the next one, and game lines the server never finished or
// wrote wrong, through the real view on a scripted server.
#include "support/LoginFixture.h"

#include <QDialog>
#include <QListWidget>
#include <QTimer>

#include "boards/Board.h"
#include "platform/DialogIds.h"
#include "support/Controls.h"

namespace {

// One view lives through both connections of a test, so whatever a cut leaves in its fields, or in
// the board table, would be applied to the first lines of the next login.
class ReconnectTest : public ConnectionTest {
protected:
    void Send(const QByteArray &bytes) { m_server.SendChunk(bytes); }
    // The view learns of the close while events run, so the cut counts as done once m_bConnected
    // is back at 0. Reading the state or logging in earlier would still meet the old connection.
    void Cut() {
        m_server.CloseClient();
        ASSERT_TRUE(PumpUntil([this] { return m_pView->m_bConnected == 0; }));
    }
    CBoardTable &Table() { return m_pView->m_boards; }

    // Every field a connection sets, as readable lines.
    QStringList ConnectionState() {
        const CSabrelView &v = *m_pView;
        const CBoardTable &t = v.m_boards;
        auto active = [&v](int nId) { return v.m_arrTimers[nId] && v.m_arrTimers[nId]->isActive(); };
        // Raw bytes are written in hex so that control bytes show, and the values are grouped in
        // lines so that a failed comparison points to the field that stayed. A new field that a
        // connection sets belongs here too, or the test below cannot see it.
        QStringList s = {
            QStringLiteral("carry=%1 skipping=%2")
                .arg(QString::fromLatin1(v.m_carry.bytes.toHex()))
                .arg(v.m_carry.bSkipping),
            QStringLiteral("telnet=%1").arg(int(v.m_eTelnet)),
            QStringLiteral("held=%1").arg(v.m_strHeldLine),
            QStringLiteral("blocks=%1 %2 %3 %4 %5 %6 who %7 games %8")
                .arg(v.m_bRecordBlock)
                .arg(v.m_bBlock43)
                .arg(v.m_bPlayerBlock)
                .arg(v.m_bChannelBlock)
                .arg(v.m_bFileBlock)
                .arg(v.m_bFileBlockCut)
                .arg(v.m_bWhoBlock)
                .arg(v.m_bGamesBlock),
            QStringLiteral("observed=%1").arg(t.ObservedCount()),
            QStringLiteral("reader=header %1 restarted %2 unclaimed %3 refused %4 pending %5 said %6 %7")
                .arg(t.m_nHeaderBoard)
                .arg(t.m_bRestarted)
                .arg(t.m_nUnclaimedObserved)
                .arg(t.m_nRefusedGame)
                .arg(t.m_bRefusePending)
                .arg(t.m_bFullSaid)
                .arg(t.m_bHeaderRefusalSaid),
            QStringLiteral("shown=%1 view %2 observed board %3 buttons %4 %5")
                .arg(v.m_nShownBoard)
                .arg(v.m_nViewMove)
                .arg(v.m_nObservedBoard)
                .arg(v.m_btnObservedBoard->isEnabled())
                .arg(v.m_btnChooseObserved->isEnabled()),
            QStringLiteral("clock=%1 used %2 timers %3 %4 %5")
                .arg(v.m_nTurnSeconds)
                .arg(v.m_nUsedSeconds)
                .arg(active(CSabrelView::kOwnClockTimer))
                .arg(active(CSabrelView::kObservedClockTimer))
                .arg(active(CSabrelView::kTwoClickTimer)),
            QStringLiteral("pending=%1 %2").arg(v.m_nPendingCol).arg(v.m_nPendingRow),
            QStringLiteral("kibitz=%1 %2").arg(v.m_strKibitzHeader).arg(v.m_nKibitzGame),
        };
        // The played board's slot counts only by its game number, because its board keeps the last
        // game after a cut. Another slot is listed for a number or merely for a board, so an
        // observed board left behind with number -1 is noticed too.
        for (int i = 0; i < CBoardTable::kBoardSlots; ++i) {
            if (t.GameNo(i) != -1 || (i != CBoardTable::kPlayedBoard && t.Board(i)))
                s << QStringLiteral("slot %1: game %2").arg(i).arg(t.GameNo(i));
        }
        return s;
    }
};

const QByteArray kHeader5 = "15 Game 5 I: bob (0 600 -1) vs me (0 600 -1)\r\n";

// The start state is taken before the first login and compared after the second, so neither the
// cut nor the login may leave a trace in the listed fields.
TEST_F(ReconnectTest, EveryFieldAConnectionSetsIsBackAtItsStartAfterAReconnect) {
    const QStringList start = ConnectionState();
    ConnectAs(QStringLiteral("me"), QStringLiteral("pw"));
    // The own game with its clock, two observed games, a kibitz header waiting for its text.
    Send("9 Creating match [5] with bob.\r\n" + kHeader5 + "15   0(B): D4\r\n9 x\r\n");
    Send("9 Adding game 7 to observation list.\r\n15 Game 7 I: a (0 9 -1) vs b (0 9 -1)\r\n9 x\r\n");
    Send("15 Game 8 I: c (0 9 -1) vs d (0 9 -1)\r\n9 x\r\n");
    Send("11 Kibitz carol [ NR ]: Game a vs b [7]\r\n");
    Send("9 Game 5: bob has restarted your game.\r\n");
    // Blocks and listings left open, and the header of a game whose moves are still coming.
    CSabrelView &v = *m_pView;
    v.m_bRecordBlock = v.m_bBlock43 = v.m_bPlayerBlock = v.m_bChannelBlock = 1;
    v.m_bFileBlock = v.m_bFileBlockCut = v.m_bWhoBlock = v.m_bGamesBlock = 1;
    v.m_strHeldLine = QStringLiteral("27  held");
    v.m_nPendingCol = 3;
    v.m_nPendingRow = 4;
    v.SetTimer(CSabrelView::kTwoClickTimer, 2500);
    v.m_nViewMove = 1;
    Table().m_nRefusedGame = 4;
    Table().m_bRefusePending = 1;
    Table().m_bFullSaid = Table().m_bHeaderRefusalSaid = 1;
    // The move has no line end, so its bytes still wait in the carry when the connection goes; Q1
    // might have become Q16.
    Send(kHeader5 + "15   1(W): Q1");
    // If nothing had changed by now, the equality at the end would hold without any reset.
    ASSERT_NE(ConnectionState(), start);
    Cut();

    ConnectAs(QStringLiteral("me"), QStringLiteral("pw"));
    EXPECT_EQ(ConnectionState(), start);
}

TEST_F(ReconnectTest, ARestartedNoticeBeforeACutDoesNotTakeTheNextLoginsFirstGame) {
    ConnectAs(QStringLiteral("me"), QStringLiteral("pw"));
    // No header follows the restart notice, so m_bRestarted is still 1 at the cut. Game 3 of the
    // next login, between two strangers, must not be taken for the restarted game: it belongs in
    // observed slot 1 with its one move.
    Send("9 Creating match [5] with bob.\r\n" + kHeader5 + "9 Game 5: bob has restarted your game.\r\n");
    ASSERT_EQ(Table().m_bRestarted, 1);
    Cut();

    ConnectAs(QStringLiteral("me"), QStringLiteral("pw"));
    Send("15 Game 3 I: x (0 600 -1) vs y (0 600 -1)\r\n15   0(B): D4\r\n9 x\r\n");
    EXPECT_NE(Table().GameNo(CBoardTable::kPlayedBoard), 3);
    ASSERT_EQ(Table().MovesSlot(3), 1);
    EXPECT_EQ(Table().Board(1)->m_nMoveCount, 1);
}

TEST_F(ReconnectTest, TheOldPlayedGameNumberDoesNotTakeAnObservedGamesMoves) {
    ConnectAs(QStringLiteral("me"), QStringLiteral("pw"));
    Send("9 Creating match [5] with bob.\r\n" + kHeader5 + "15   0(B): D4\r\n9 x\r\n");
    ASSERT_EQ(Table().Played().m_nMoveCount, 1);
    Cut();

    ConnectAs(QStringLiteral("me"), QStringLiteral("pw"));
    // The number 5 was the own game's and is now an observed game's. Both moves must go to board
    // 1, which a leftover number on the own board would prevent.
    Send("9 Adding game 5 to observation list.\r\n15 Game 5 I: p (0 9 -1) vs q (0 9 -1)\r\n"
         "15   0(B): K10\r\n15   1(W): C3\r\n9 x\r\n");
    EXPECT_EQ(Table().Board(1)->m_nMoveCount, 2);
    // The old game stays on the own board as it was.
    EXPECT_EQ(Table().Played().m_nMoveCount, 1);
    // Entries count from 1 and columns from 0, so entry 1 with column 3 is the old D4.
    EXPECT_EQ(Table().Played().m_nMoveX[1], 3);
}

TEST_F(ReconnectTest, AMoveCutByTheConnectionsEndIsShownNotPlayed) {
    ConnectAs(QStringLiteral("me"), QStringLiteral("pw"));
    Send("9 Creating match [5] with bob.\r\n" + kHeader5 + "15   0(B): D4\r\n15   1(W): Q16\r\n");
    m_pView->m_editOutput->SetWindowText(QString());
    // D alone could be the start of D4 or D16, so it is not played. At the cut the piece goes to
    // the output as text, without its "15 " prefix.
    Send(kHeader5 + "15  2(B): D");
    Cut();
    const CBoard &board = Table().Played();
    EXPECT_EQ(board.m_nMoveCount, 2);
    int pos[CBoard::kCells];
    Table().Played().BuildPosition(pos, -1);
    // The index is row times 19 plus column, both from 0, and the column letters skip I: D4 is 3 *
    // 19 + 3 = 60, Q16 is 15 * 19 + 15 = 300.
    EXPECT_EQ(pos[3 * 19 + 3], CBoard::kBlack);
    EXPECT_EQ(pos[15 * 19 + 15], CBoard::kWhite);
    EXPECT_TRUE(Output().startsWith(QStringLiteral(" 2(B): D\r\n"))) << Output().toStdString();
}

TEST_F(ReconnectTest, AnUnreadableMoveKeepsTheBoardAndLaterMovesAreTaken) {
    ConnectAs(QStringLiteral("me"), QStringLiteral("pw"));
    for (const char *bad : {"Z5", "d4", "I5"}) {
        SCOPED_TRACE(bad);
        Send("9 Creating match [5] with bob.\r\n" + kHeader5 + "15   0(B): D4\r\n");
        m_pView->m_editOutput->SetWindowText(QString());
        Send(kHeader5 + "15   1(W): " + QByteArray(bad) + "\r\n15   2(B): C3\r\n15   3(W): Q16\r\n9 x\r\n");
        const CBoard &board = Table().Played();
        // The unreadable move keeps its place in the record: move numbers 0 to 3 give four
        // entries.
        EXPECT_EQ(board.m_nMoveCount, 4);
        int pos[CBoard::kCells];
        Table().Played().BuildPosition(pos, -1);
        EXPECT_EQ(pos[3 * 19 + 3], CBoard::kBlack);   // D4
        EXPECT_EQ(pos[2 * 19 + 2], CBoard::kBlack);   // C3, still black
        EXPECT_EQ(pos[15 * 19 + 15], CBoard::kWhite); // Q16
        EXPECT_EQ(Output(),
                  QStringLiteral("読み取れない着手です：15   1(W): %1\r\nx\r\n").arg(QLatin1String(bad)));
    }
}

TEST_F(ReconnectTest, UnaskedHeadersMakeReachableBoardsAndAFullTableIsSaidOnce) {
    ConnectAs(QStringLiteral("me"), QStringLiteral("pw"));
    m_pView->m_editOutput->SetWindowText(QString());
    QByteArray flood;
    // arg replaces each %1 with the same g, so game 7 is between w7 and b7.
    for (int g = 1; g <= 500; ++g)
        flood += QStringLiteral("15 Game %1 I: w%1 (0 600 -1) vs b%1 (0 600 -1)\r\n").arg(g).toLatin1();
    Send(flood + "9 x\r\n");
    EXPECT_EQ(Table().ObservedCount(), CBoardTable::kMaxObserved);
    EXPECT_EQ(Output().count(QStringLiteral("観戦できる碁盤は")), 1);

    // Both buttons lead to the boards that exist.
    ASSERT_TRUE(m_pView->m_btnObservedBoard->isEnabled());
    ASSERT_TRUE(m_pView->m_btnChooseObserved->isEnabled());
    if (m_pView->m_bBoardScreen == 0)
        m_pView->ToggleScreen();
    m_pView->m_btnObservedBoard->click();
    EXPECT_EQ(m_pView->m_nShownBoard, 1);
    int nRows = 0;
    m_pView->m_fnRunModal = [&nRows](QDialog &dlg) {
        auto *list = FindControl<QListWidget>(&dlg, IDC_BOARD_SELECT_LIST);
        nRows = list->count();
        // Rows count from 0 and observed slots from 1, so row 98 is slot 99. The slots fill in the
        // order of the headers, which puts game 99 there.
        list->item(98)->setSelected(true);
        FindControl<QPushButton>(&dlg, IDOK)->click();
        return dlg.result();
    };
    m_pView->m_btnChooseObserved->click();
    EXPECT_EQ(nRows, CBoardTable::kMaxObserved);
    EXPECT_EQ(m_pView->m_nShownBoard, 99);
    EXPECT_EQ(Table().Board(99)->m_nGameNo, 99);
}

} // namespace
