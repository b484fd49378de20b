// Game records in the program: the own game saved into kifu/ when it ends or the connection goes,
// an observed board saved on request, and a file opened and stepped through; GNU Go reads what we write.
#include "PlayFixture.h"
#include "app/CommandIds.h"
#include "boards/Sgf.h"
#include "platform/Clock.h"
#include "platform/DialogIds.h"
#include "platform/TextPane.h"
#include "support/Files.h"
#include "support/GnuGo.h"

#include <QAction>
#include <QDateTime>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>

namespace {

// Builds one row of the answer to "games". The names carry the rank in brackets, and the komi is
// text so that it reaches the row exactly as given. Ranks, board size and komi appear in no other
// line these tests serve, so the saved BR, WR, SZ and KM depend on this row.
QString GamesRow(int nGame, const char *white, const char *black, int size, const char *komi) {
    return QString::asprintf("7 [%2d] %18s vs. %18s (%3d   %2d %2d %4s %2d  I) (%3d)\r\n", nGame, white,
                             black, 0, size, 0, komi, 10, 0);
}

class GameRecordsTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        // The file names and the DT property expected below contain this date, so the clock is
        // fixed before a game starts.
        SetNowForTest(QDateTime(QDate(2026, 12, 18), QTime(12, 0)).toSecsSinceEpoch());
        View().m_fnRunModal = [this](QDialog &dlg) { return Answer(dlg); };
    }
    void TearDown() override { SetNowForTest(-1); }

    void Serve(const QString &lines) { m_server.SendChunk(lines.toUtf8()); }
    // Sends one header, then the moves numbered from nFirst, then the prompt. Numbers start at 0
    // and even ones are Black's, so a continued game must pass the right nFirst or the colours
    // swap. The header names opp and me for every game, even game 12 of carol and dave, whose
    // record must still say PB[dave].
    void ServeMoves(int nGame, const QStringList &moves, int nFirst = 0) {
        QString lines = QStringLiteral("15 Game %1 I: opp (0 600 -1) vs me (0 590 -1)\r\n").arg(nGame);
        for (int i = 0; i < moves.size(); ++i) {
            const int n = nFirst + i;
            lines += QStringLiteral("15 %1(%2): %3\r\n").arg(n, 3).arg(n % 2 ? u'W' : u'B').arg(moves[i]);
        }
        Serve(lines + QStringLiteral("1 6\r\n"));
    }

    // File dialogs pick m_strPick; message boxes are recorded.
    int Answer(QDialog &dlg) {
        // Stands in for running the dialog: the caller gets the return value, and the dialog
        // itself is neither shown nor closed. Texts collect in m_messages, so a test can also
        // check that no box came up.
        if (auto *box = qobject_cast<QMessageBox *>(&dlg)) {
            m_messages << box->text();
            return QDialog::Accepted;
        }
        if (auto *files = qobject_cast<QFileDialog *>(&dlg)) {
            // Opening and saving both take this path, so m_strPick must be set before the command
            // that asks for a file.
            files->selectFile(m_strPick);
            return QDialog::Accepted;
        }
        // A dialog of another kind counts as cancelled.
        return QDialog::Rejected;
    }

    // The list is empty while the folder does not exist, so this also serves before the first
    // save.
    QStringList KifuFiles() {
        return QDir(QDir::current().filePath(QStringLiteral("kifu"))).entryList(QDir::Files, QDir::Name);
    }

    // GNU Go loads the file to the stones of the board at an entry.
    void ExpectGnuGoPosition(const QString &path, CBoard &board, int nEntry) {
        CGnuGo gnugo;
        ASSERT_TRUE(gnugo.Start());
        const QString loaded = gnugo.Ask("loadsgf " + path.toUtf8());
        // GNU Go starts a successful answer with "=", so a file it cannot load stops the check
        // here.
        ASSERT_TRUE(loaded.startsWith(u'=')) << loaded.toStdString();
        int pos[CBoard::kCells];
        // BuildPosition gives the stones after entry nEntry; -1 asks for the latest position.
        board.BuildPosition(pos, nEntry);
        EXPECT_EQ(gnugo.Stones("black"), PointsOf(pos, board.m_nSize, CBoard::kBlack));
        EXPECT_EQ(gnugo.Stones("white"), PointsOf(pos, board.m_nSize, CBoard::kWhite));
        // Two empty lists would compare equal, so at least one black stone is required.
        EXPECT_FALSE(gnugo.Stones("black").isEmpty());
    }

    QString m_strPick;
    QStringList m_messages;
};

TEST_F(GameRecordsTest, TheOwnGameIsSavedOnceWhenItEndsAndAgainUnderANewNameWhenCutOff) {
    CSabrelView &v = View();
    Serve(QStringLiteral("9 Creating match [5] with opp.\r\n") +
          GamesRow(5, "opp [ 3k ]", "me [ 5k ]", 9, "5.5") + QStringLiteral("1 5\r\n"));
    // A capture, an undone move, two passes, then scoring with a dead white stone taken off.
    ServeMoves(5, {"C5", "D5", "E5", "G7", "D6", "G3", "D4", "G6", "C3", "F6", "E4", "C4"});
    // Before this, D4 closed the last side of D5 after C5, E5 and D6, which is the capture. C4 was
    // move 11, so taking it back leaves 11 moves, numbered 0 to 10.
    Serve(QStringLiteral("28 opp undid the last move (C4).\r\n1 6\r\n"));
    // Numbering goes on at 11, the number the undo freed: White passes as 11 and Black as 12.
    ServeMoves(5, {"Pass", "Pass"}, 11);
    Serve(QStringLiteral("9 type 'done' when finished.\r\n9 Removing @ G3\r\n1 6\r\n"));
    CBoard &board = *v.m_boards.Board(CSabrelView::kPlayedBoard);
    ASSERT_EQ(board.m_nMoveX[board.m_nMoveCount], CBoard::kRemoval);
    EXPECT_TRUE(KifuFiles().isEmpty());
    // Sent() hands over what has gone out since the last call. Emptying it here lets the later
    // check see only what saving sends.
    Sent();
    // NNGS says the end three times; one file.
    const QString end = QStringLiteral("{Game 5: opp vs me : White resigns. W 10.5 B 13.0}\r\n");
    Serve(QStringLiteral("22 ") + end + QStringLiteral("9 ") + end + QStringLiteral("21 ") + end +
          QStringLiteral("1 5\r\n"));
    ASSERT_EQ(KifuFiles(), QStringList{QStringLiteral("2026-12-18_me-opp.sgf")});
    const QString path = QDir::current().filePath(QStringLiteral("kifu/2026-12-18_me-opp.sgf"));
    const QByteArray bytes = ReadAll(path);
    // The result comes from the counts, not from the word "resigns": 13.0 - 10.5 gives B+2.5. PC
    // is matched only up to the colon, leaving the rest unchecked.
    for (const char *part : {"PB[me]", "PW[opp]", "BR[5k]", "WR[3k]", "KM[5.5]", "SZ[9]", "DT[2026-12-18]",
                             "RE[B+2.5]", "PC[127.0.0.1:"})
        EXPECT_TRUE(bytes.contains(part)) << part << "\n" << bytes.constData();
    EXPECT_TRUE(v.m_editOutput->GetWindowText().contains(
        QStringLiteral("棋譜を保存しました: kifu/2026-12-18_me-opp.sgf")));
    // The dead stone is not a move: GNU Go sees the stones of the last move, before the removal; the
    // undone move is not there, and the captured stone is gone.
    int nLastMove = board.m_nMoveCount;
    // Scoring and removal entries have codes above kPass. With 11 moves, two passes, the scoring
    // entry and the removal, this goes back from 15 to 13, the second pass, where G3 still stands.
    while (board.m_nMoveX[nLastMove] > CBoard::kPass)
        --nLastMove;
    ExpectGnuGoPosition(path, board, nLastMove);
    EXPECT_EQ(Sent(), QByteArray()) << "saving sends nothing";

    // The next game between the same players is cut off by the server's end: kept, unfinished.
    Serve(QStringLiteral("9 Creating match [6] with opp.\r\n") +
          GamesRow(6, "opp [ 3k ]", "me [ 5k ]", 9, "5.5") + QStringLiteral("1 5\r\n"));
    ServeMoves(6, {"E5", "C3"});
    m_server.CloseClient();
    // The client learns of the closed connection only while events run, so the file may be looked
    // for only after this wait.
    ASSERT_TRUE(PumpUntil([&] { return v.m_bConnected == 0; }));
    // The name is taken on the same day, so the second file gets "-2". It sorts first because "-"
    // comes before "." in the character order.
    ASSERT_EQ(KifuFiles(), (QStringList{QStringLiteral("2026-12-18_me-opp-2.sgf"),
                                        QStringLiteral("2026-12-18_me-opp.sgf")}));
    const QByteArray cut = ReadAll(QDir::current().filePath(QStringLiteral("kifu/2026-12-18_me-opp-2.sgf")));
    EXPECT_FALSE(cut.contains("RE[")) << cut.constData();
    // SGF counts rows from the top: on 9x9, E5 is column e, row 9 - 5 = 4, also e; C3 is column c,
    // row 6, g.
    EXPECT_TRUE(cut.contains(";B[ee];W[cg]")) << cut.constData();
}

TEST_F(GameRecordsTest, AnObservedBoardIsSavedOnRequestFromTheBoardsMenu) {
    CSabrelView &v = View();
    Serve(QStringLiteral(
              "9 Adding game to observation list.\r\n15 Game 12 I: carol (0 600 -1) vs dave (0 600 -1)\r\n"
              "15   0(B): Handicap 4\r\n15   1(W): Q10\r\n1 5\r\n") +
          GamesRow(12, "carol [ 1d*]", "dave [ 2k*]", 19, "0.5") + QStringLiteral("1 5\r\n"));
    // The handicap was move 0 and Q10 move 1, so these are 2 to 4. The handicap counts as an
    // entry, which makes five below.
    ServeMoves(12, {"C10", "K10", "K3"}, 2);
    const int nSlot = v.m_nShownBoard;
    ASSERT_GE(nSlot, 1);
    ASSERT_LT(nSlot, CSabrelView::kPlayedBoard);
    CBoard &board = *v.m_boards.Board(nSlot);
    ASSERT_EQ(board.m_nHandicap, 4);
    ASSERT_EQ(board.m_nMoveCount, 5);
    Serve(QStringLiteral("21 {Game 12: carol vs dave : Black forfeits on time.}\r\n1 5\r\n"));
    EXPECT_TRUE(KifuFiles().isEmpty()) << "only the own game is saved by itself";
    Sent();

    // The caller owns the returned menu, hence the unique_ptr.
    std::unique_ptr<QMenu> none(v.CreateBoardMenu(QPoint(1, 1)));
    EXPECT_EQ(none, nullptr) << "outside the board";
    std::unique_ptr<QMenu> menu(v.CreateBoardMenu(Pt(9, 9)));
    ASSERT_NE(menu, nullptr);
    // value(0) yields null for an empty menu, so the test fails at the next check instead of
    // reading past the list.
    QAction *save = menu->actions().value(0);
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->text(), QStringLiteral("棋譜を保存..."));
    m_strPick = QDir::current().filePath(QStringLiteral("observed.sgf"));
    save->trigger();
    const QByteArray bytes = ReadAll(m_strPick);
    // Black's forfeit becomes a win for White on time, W+T, and the star of the rank "2k*" is
    // kept.
    for (const char *part : {"HA[4]", "AB[", "RE[W+T]", "PB[dave]", "BR[2k*]"})
        EXPECT_TRUE(bytes.contains(part)) << part << "\n" << bytes.constData();
    ExpectGnuGoPosition(m_strPick, board, -1);
    EXPECT_EQ(Sent(), QByteArray());
}

TEST_F(GameRecordsTest, AFileOpensOnABoardOfItsOwnAndStepsWithThePanel) {
    CSabrelView &v = View();
    m_strPick = QDir::current().filePath(QStringLiteral("game.sgf"));
    WriteAll(m_strPick, "(;FF[4]CA[UTF-8]GM[1]SZ[9]PB[黒石]PW[white]KM[6.5]RE[W+R]DT[2026-12-01]\n"
                        ";B[ee];W[cc](;B[gg];W[])(;B[aa]))");
    v.OnCommand(ID_OPEN_RECORD);
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(u'\n').toStdString();
    ASSERT_EQ(v.m_nShownBoard, CSabrelView::kRecordBoard);
    const CBoard &board = *v.m_boards.Board(CSabrelView::kRecordBoard);
    // Only the first variation is followed: ee, cc, gg and the empty W[], which is a pass, make
    // four moves. The branch with aa is left out.
    EXPECT_EQ(board.m_nMoveCount, 4);
    EXPECT_EQ(board.m_strBlackName, QStringLiteral("黒石"));
    EXPECT_EQ(NumberText(), QStringLiteral("4"));
    EXPECT_EQ(StatusText(), QStringLiteral("パス"));
    EXPECT_TRUE(v.m_strRecordTitle.contains(QStringLiteral("結果 W+R")));

    struct Step {
        int nButton;
        const char *pszNumber;
        const char *pszStatus;
    };
    // The points mirror the SGF letters: gg is column G, row 9 - 6 = 3, and cc is C, row 9 - 2 =
    // 7. At 0 no move is shown, so the status is empty.
    for (const Step &s :
         {Step{IDC_PANEL_BACK, "3", "G3"}, Step{IDC_PANEL_BACK, "2", "C7"}, Step{IDC_PANEL_FIRST, "0", ""},
          Step{IDC_PANEL_FORWARD, "1", "E5"}, Step{IDC_PANEL_LAST, "4", "パス"}}) {
        SCOPED_TRACE(s.nButton);
        qobject_cast<QPushButton *>(Panel().GetDlgItem(s.nButton))->click();
        EXPECT_EQ(NumberText(), QString::fromUtf8(s.pszNumber));
        EXPECT_EQ(StatusText(), QString::fromUtf8(s.pszStatus));
    }
    // A say typed on this board goes nowhere: the record is no game of the server.
    v.m_editBoardInput->SetWindowText(QStringLiteral("hello"));
    v.SendBoardChat();
    EXPECT_EQ(Sent(), QByteArray());

    // A damaged file: a message in Japanese, and the record shown stays.
    WriteAll(m_strPick, "(;SZ[9];B[ee];W[c");
    v.OnCommand(ID_OPEN_RECORD);
    // The first opening left the list empty, so this one message belongs to the damaged file,
    // which breaks off inside W[c.
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages[0].contains(QStringLiteral("開けませんでした")));
    EXPECT_TRUE(m_messages[0].contains(QStringLiteral("途中で終わって")));
    // Still the four moves of the first file: the one move that could be read from the damaged
    // file must not replace them.
    EXPECT_EQ(v.m_boards.Board(CSabrelView::kRecordBoard)->m_nMoveCount, 4);
    EXPECT_EQ(Sent(), QByteArray());
}

} // namespace
