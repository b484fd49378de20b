#include "PlayFixture.h"
#include "platform/DialogIds.h"
#include "support/Controls.h"

namespace {

// A game against a scripted server that answers as a real one does: the header and the new move
// after every move, the scoring notice after two passes and a line per removed group.
class GameByClicksTest : public PlayTest {
protected:
    void Serve(const QString &lines) { m_server.SendChunk(lines.toLatin1()); }
    // The server's answer to a move: both clocks, then the move line.
    void ServeMove(int n, const char *color, const QString &move) {
        Serve(QStringLiteral("15 Game 5 I: opp (0 600 -1) vs me (0 590 -1)\r\n"
                             "15 %1(%2): %3\r\n1 6\r\n")
                  .arg(n, 3)
                  .arg(QLatin1String(color), move));
    }
    QPushButton *Button(int nId) { return qobject_cast<QPushButton *>(Panel().GetDlgItem(nId)); }
};

TEST_F(GameByClicksTest, AGameIsPlayedByClicksToTheEndAndSteppedThrough) {
    Start(0, 1); // one click per move, client clock on
    CSabrelView &v = View();
    Serve("9 Creating match [5] with opp.\r\n1 5\r\n");
    const QByteArray asked = Sent();
    ASSERT_EQ(v.m_boards.GameNo(100), 5);
    EXPECT_EQ(asked, CommandBytes("games"));
    Serve("15 Game 5 I: opp (0 600 -1) vs me (0 600 -1)\r\n1 5\r\n");
    const CBoard &board = *v.m_boards.Board(100);
    ASSERT_EQ(v.m_nShownBoard, 100);

    // Seven seconds of thinking, then a click on D3.
    for (int i = 0; i < 7; ++i)
        v.OnTimer(CSabrelView::kOwnClockTimer);
    const int nSeconds = v.m_nUsedSeconds + v.m_nTurnSeconds;
    EXPECT_GE(nSeconds, 7);
    QTest::mouseClick(&v, Qt::LeftButton, {}, Pt(3, 3));
    EXPECT_EQ(Sent(), CommandBytes(QStringLiteral("D3 %1").arg(nSeconds)));
    ServeMove(0, "B", "D3");
    EXPECT_EQ(StatusText(), QStringLiteral("D3"));
    ServeMove(1, "W", "Q16");
    EXPECT_EQ(NumberText(), QStringLiteral("2"));
    EXPECT_EQ(StatusText(), QStringLiteral("Q16"));

    // Both pass; scoring begins and the user removes the dead white stone.
    QTest::keyClick(Button(IDC_PANEL_PASS), Qt::Key_Space);
    EXPECT_EQ(Sent(), CommandBytes("pass"));
    ServeMove(2, "B", "Pass");
    EXPECT_EQ(StatusText(), QStringLiteral("パス"));
    ServeMove(3, "W", "Pass");
    Serve("9 type 'done' when finished.\r\n1 6\r\n");
    const int nClock = v.m_nUsedSeconds + v.m_nTurnSeconds;
    QTest::mouseClick(&v, Qt::LeftButton, {}, Pt(15, 16));
    EXPECT_EQ(Sent(), CommandBytes(QStringLiteral("Q16 %1").arg(nClock)));
    Serve("9 Removing @ Q16\r\n1 6\r\n");
    ASSERT_EQ(board.m_nMoveCount, 6);
    EXPECT_EQ(board.m_nMoveX[5], CBoard::kScoring);
    EXPECT_EQ(board.m_nMoveX[6], CBoard::kRemoval);

    v.m_fnRunModal = [](QDialog &dlg) {
        FindControl<QPushButton>(&dlg, IDOK)->click();
        return dlg.result();
    };
    Button(IDC_PANEL_DONE)->click();
    EXPECT_EQ(Sent(), CommandBytes("done"));

    // The record, stepped through with the panel.
    const struct {
        int nButton;
        QString number;
        QString status;
        int nViewMove;
    } steps[] = {
        {IDC_PANEL_FIRST, "0", "", 0},
        {IDC_PANEL_FORWARD, "1", "D3", 1},
        {IDC_PANEL_FORWARD, "2", "Q16", 2},
        // Following again: the panel counts the scoring entries too, and the latest entry, the
        // removal, is what the status names.
        {IDC_PANEL_FORWARD10, "6", "終局処理", -1},
        {IDC_PANEL_BACK, "5", "終局処理開始", 5},
        {IDC_PANEL_LAST, "6", "終局処理", -1},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.nButton);
        Button(s.nButton)->click();
        EXPECT_EQ(NumberText(), s.number);
        EXPECT_EQ(StatusText(), s.status);
        EXPECT_EQ(v.m_nViewMove, s.nViewMove);
    }
    // Nothing else went out on the way.
    EXPECT_EQ(Sent(), QByteArray());
}

} // namespace
