/*
 * Arranges games from both sides: requests sent through the match dialog, and request lines from
 * the server that open the incoming dialog. m_fnRunModal stands in for running a modal dialog: the
 * test sets it first, and it then fills the controls, presses a button and returns the result.
 * Sending or accepting a request also prepares board 100 with names and size, and declining leaves
 * it alone. The received bytes pile up in m_server, so tests with several steps clear them in
 * between.
 */
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>

#include "OnlineFixture.h"
#include "boards/Board.h"
#include "platform/DialogIds.h"
#include "platform/ListCtrl.h"
#include "play/BoardCtrlDlg.h"
#include "play/ReceiveMatchDlg.h"
#include "support/Controls.h"

namespace {

const QString kSelf = QStringLiteral("自分");

// kind, color and sizeIndex are positions in the combo boxes: kind 0, 1, 2 sends ematch, fmatch,
// match; color 0 is black and 1 white; sizeIndex 0, 1, 2 is 19, 13, 9. The times are text, as
// typed.
struct MatchAnswer {
    QString opponent;
    int kind;
    int color;
    int sizeIndex;
    QString mainTime, byoyomi, consider;
};

// Fills the match dialog and presses "OK".
std::function<int(QDialog &)> Answer(const MatchAnswer &a) {
    // Takes the answer by value, because the function runs later, when the button opens the
    // dialog.
    return [a](QDialog &dlg) {
        FindControl<QLineEdit>(&dlg, IDC_MATCH_OPPONENT)->setText(a.opponent);
        FindControl<QComboBox>(&dlg, IDC_MATCH_KIND)->setCurrentIndex(a.kind);
        FindControl<QComboBox>(&dlg, IDC_MATCH_COLOR)->setCurrentIndex(a.color);
        FindControl<QComboBox>(&dlg, IDC_MATCH_SIZE)->setCurrentIndex(a.sizeIndex);
        FindControl<QLineEdit>(&dlg, IDC_MATCH_MAIN_TIME)->setText(a.mainTime);
        FindControl<QLineEdit>(&dlg, IDC_MATCH_BYOYOMI_TIME)->setText(a.byoyomi);
        FindControl<QLineEdit>(&dlg, IDC_MATCH_CONSIDER_TIME)->setText(a.consider);
        FindControl<QPushButton>(&dlg, IDOK)->click();
        // Returns what the click on OK left as the result, so a dialog that refused its input
        // would not count as accepted.
        return dlg.result();
    };
}

class MatchTest : public OnlineTest {
protected:
    CBoard &Played() { return *m_pView->m_boards.Board(100); }
    CReceiveMatchDlg &Incoming() { return *m_pView->m_pReceiveMatchDlg; }
    QString Field(int nId) { return FindControl<QLineEdit>(&Incoming(), nId)->text(); }
};

TEST_F(MatchTest, TheMatchDialogSendsEachRequestFormAndPreparesThePlayedBoard) {
    struct Case {
        MatchAnswer answer;
        QString command;
        QString black, white;
        int size;
    };
    // The letter in fmatch and match is the sender's own colour: color 1 sends W and puts alice on
    // black. ematch sends no colour, yet the choice still decides the names on the board. The
    // order differs too: ematch has the size after the two times, the others have it before them.
    const Case cases[] = {
        {{"alice", 0, 1, 0, "10", "12", "0"}, "ematch alice 10 12 19 0", "alice", kSelf, 19},
        {{"alice", 1, 1, 0, "10", "12", "0"}, "fmatch alice W  19 10 12 0", "alice", kSelf, 19},
        {{"alice", 2, 1, 0, "10", "12", "0"}, "match alice W  19 10 12 0", "alice", kSelf, 19},
        {{"bob", 1, 0, 1, "5", "0", "0"}, "fmatch bob B  13 5 0 0", kSelf, "bob", 13},
        {{"bob", 0, 0, 2, "1", "2", "3"}, "ematch bob 1 2 9 3", kSelf, "bob", 9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command.toStdString());
        m_server.m_received.clear();
        // Has to be set before the click, since the dialog runs inside it.
        m_pView->m_fnRunModal = Answer(c.answer);
        m_pView->m_btnMatch->click();
        EXPECT_EQ(WaitForSent(c.command), CommandBytes(c.command));
        EXPECT_EQ(Played().m_strBlackName, c.black);
        EXPECT_EQ(Played().m_strWhiteName, c.white);
        EXPECT_EQ(Played().m_nSize, c.size);
    }
}

TEST_F(MatchTest, TheDialogStartsFromTheSelectedPlayerAndTheSettingsAndCancelSendsNothing) {
    m_pDoc->m_nMainTime = 7;
    m_pDoc->m_nByoyomiTime = 8;
    m_pDoc->m_nConsiderTime = 9;
    // Both go in at row 0, so dave pushes carol down to row 1, the row selected below.
    m_pView->m_listWho->InsertItem(0, QStringLiteral("carol"));
    m_pView->m_listWho->InsertItem(0, QStringLiteral("dave"));
    m_pView->m_listWho->SelectItem(1);
    m_pView->ToggleScreen();
    ASSERT_EQ(m_pView->m_bBoardScreen, 1);
    bool bPanelHidden = false;
    m_pView->m_fnRunModal = [&](QDialog &dlg) {
        // Noted while the dialog is open, because the panel is shown again as soon as it closes.
        bPanelHidden = m_pView->m_pBoardCtrlDlg->isHidden();
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("対局申し込み"));
        EXPECT_EQ(FindControl<QLineEdit>(&dlg, IDC_MATCH_OPPONENT)->text(), QStringLiteral("carol"));
        EXPECT_EQ(FindControl<QComboBox>(&dlg, IDC_MATCH_KIND)->currentText(),
                  QStringLiteral("公式対局（ハンディ自動設定)"));
        EXPECT_EQ(FindControl<QComboBox>(&dlg, IDC_MATCH_COLOR)->currentText(), QStringLiteral("黒"));
        EXPECT_EQ(FindControl<QComboBox>(&dlg, IDC_MATCH_SIZE)->currentText(), QStringLiteral("19"));
        EXPECT_EQ(FindControl<QLineEdit>(&dlg, IDC_MATCH_MAIN_TIME)->text(), QStringLiteral("7"));
        EXPECT_EQ(FindControl<QLineEdit>(&dlg, IDC_MATCH_BYOYOMI_TIME)->text(), QStringLiteral("8"));
        EXPECT_EQ(FindControl<QLineEdit>(&dlg, IDC_MATCH_CONSIDER_TIME)->text(), QStringLiteral("9"));
        FindControl<QPushButton>(&dlg, IDCANCEL)->click();
        return dlg.result();
    };
    m_pView->OnCommand(IDC_MATCH);
    EXPECT_TRUE(bPanelHidden);
    EXPECT_FALSE(m_pView->m_pBoardCtrlDlg->isHidden());
    // Without a selected row the opponent starts empty.
    m_pView->m_listWho->SelectItem(1, false);
    m_pView->m_fnRunModal = [](QDialog &dlg) {
        EXPECT_EQ(FindControl<QLineEdit>(&dlg, IDC_MATCH_OPPONENT)->text(), QString());
        return int(QDialog::Rejected);
    };
    m_pView->OnCommand(IDC_MATCH);
    // Anything sent would have arrived with the round trip of this line.
    Send(QStringLiteral("9 ping\r\n"));
    EXPECT_EQ(m_server.m_received, QByteArray());
    EXPECT_EQ(Played().m_strBlackName, QString());
}

TEST_F(MatchTest, ATimeThatIsNotAnIntegerKeepsTheDialogOpen) {
    // With the other two times at 0, the byo-yomi field is the only one that can be refused.
    m_pDoc->m_nMainTime = 0;
    m_pDoc->m_nConsiderTime = 0;
    QStringList messages;
    bool bStillOpen = false;
    m_pView->m_fnRunModal = [&](QDialog &dlg) {
        // The error message is run through the same function, so it is called again from inside
        // the click on OK. Answering the box here lets that click return.
        if (auto *box = qobject_cast<QMessageBox *>(&dlg)) {
            messages << box->text();
            return int(QDialog::Accepted);
        }
        FindControl<QLineEdit>(&dlg, IDC_MATCH_OPPONENT)->setText(QStringLiteral("alice"));
        FindControl<QLineEdit>(&dlg, IDC_MATCH_BYOYOMI_TIME)->setText(QString());
        FindControl<QPushButton>(&dlg, IDOK)->click();
        bStillOpen = dlg.result() != QDialog::Accepted;
        // A whole number, but too large for a 32-bit int, so it is refused with the same message
        // as the empty field.
        FindControl<QLineEdit>(&dlg, IDC_MATCH_BYOYOMI_TIME)->setText(QStringLiteral("99999999999"));
        FindControl<QPushButton>(&dlg, IDOK)->click();
        FindControl<QLineEdit>(&dlg, IDC_MATCH_BYOYOMI_TIME)->setText(QStringLiteral("3"));
        FindControl<QPushButton>(&dlg, IDOK)->click();
        return dlg.result();
    };
    m_pView->OnMatch();
    EXPECT_TRUE(bStillOpen);
    // One message for the empty text and one for the large number; the third OK, with 3, passes.
    EXPECT_EQ(messages, QStringList(2, QStringLiteral("Please enter an integer.")));
    const QString command = QStringLiteral("ematch alice 0 3 19 0");
    EXPECT_EQ(WaitForSent(command), CommandBytes(command));
}

TEST_F(MatchTest, ARequestLineFillsTheIncomingDialogByItsWords) {
    struct Case {
        QString line;
        QStringList fields; // name, colour, size, time, byo-yomi
    };
    // A colour word starting with B shows as black and other words, even x, as white, while a
    // missing word leaves the field empty. Words after the byo-yomi are ignored: 7 and 8 do not
    // reach the consider time, which stays 0. The closing bracket is not part of a word, so
    // "frank>" gives frank.
    const Case cases[] = {
        {"9 Use <match bob B 9 0 5> or <decline bob> to respond.\r\n", {"bob", "黒番", "9", "0", "5"}},
        {"9 Use <match alice W 19 10 10> or <decline alice> to respond.\r\n",
         {"alice", "白番", "19", "10", "10"}},
        {"9 Use <match carol x 13 1 10>\r\n", {"carol", "白番", "13", "1", "10"}},
        {"9 Use <match dave Black 13 1 10 7 8>\r\n", {"dave", "黒番", "13", "1", "10"}},
        {"9 Use <match erin B 19\r\n", {"erin", "黒番", "19", "", ""}},
        {"9 Use <match frank>\r\n", {"frank", "", "", "", ""}},
        {"9 Use <match \r\n", {"", "", "", "", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        // Hidden and emptied first, so that each line has to open the dialog and produce its
        // output by itself.
        Incoming().hide();
        m_pView->m_editOutput->SetWindowText(QString());
        Send(c.line);
        EXPECT_TRUE(Incoming().isVisible());
        const QStringList shown = {Field(IDC_RECEIVE_MATCH_NAME), Field(IDC_RECEIVE_MATCH_COLOR),
                                   Field(IDC_RECEIVE_MATCH_SIZE), Field(IDC_RECEIVE_MATCH_TIME),
                                   Field(IDC_RECEIVE_MATCH_BYOYOMI)};
        EXPECT_EQ(shown, c.fields);
        EXPECT_EQ(Field(IDC_RECEIVE_MATCH_CONSIDER_TIME), QStringLiteral("0"));
        // Only the code and its space, two characters, are missing from the output; the line end
        // is kept.
        EXPECT_EQ(Output(), c.line.mid(2)); // still shown
    }
}

TEST_F(MatchTest, AcceptingAnswersTheLatestRequestAndPreparesThePlayedBoard) {
    m_pView->ToggleScreen();
    Send(QStringLiteral("9 Use <match alice W 19 10 10> or <decline alice> to respond.\r\n"));
    EXPECT_TRUE(m_pView->m_pBoardCtrlDlg->isHidden());
    // Arrives while alice's request is still open and replaces it, so OK must answer bob.
    Send(QStringLiteral("9 Use <match bob B 9 0 5> or <decline bob> to respond.\r\n"));
    FindControl<QPushButton>(&Incoming(), IDOK)->click();
    // The server's own proposal goes back, so any server can start the game.
    EXPECT_EQ(WaitForSent(QStringLiteral("match bob B 9 0 5")),
              CommandBytes(QStringLiteral("match bob B 9 0 5")));
    EXPECT_FALSE(Incoming().isVisible());
    EXPECT_FALSE(m_pView->m_pBoardCtrlDlg->isHidden());
    // The letter in a request is the colour of the one who receives it: B from bob makes this
    // player black and bob white.
    EXPECT_EQ(Played().m_strBlackName, kSelf);
    EXPECT_EQ(Played().m_strWhiteName, QStringLiteral("bob"));
    EXPECT_EQ(Played().m_nSize, 9);

    m_server.m_received.clear();
    Send(QStringLiteral("9 Use <match alice W 19 10 10> or <decline alice> to respond.\r\n"));
    // Calls accept() directly, which must send and prepare the same things as the OK button.
    Incoming().accept();
    EXPECT_EQ(WaitForSent(QStringLiteral("match alice W 19 10 10")),
              CommandBytes(QStringLiteral("match alice W 19 10 10")));
    EXPECT_EQ(Played().m_strBlackName, QStringLiteral("alice"));
    EXPECT_EQ(Played().m_strWhiteName, kSelf);
    EXPECT_EQ(Played().m_nSize, 19);
}

TEST_F(MatchTest, TheDeclineButtonTheCloseBoxAndEscEachDecline) {
    // Three ways out that reach the dialog by different events, and each must send the decline
    // exactly once it is used, or the other player would wait for an answer.
    const std::pair<const char *, std::function<void(CReceiveMatchDlg &)>> ways[] = {
        {"button", [](CReceiveMatchDlg &dlg) { FindControl<QPushButton>(&dlg, IDCANCEL)->click(); }},
        {"close box", [](CReceiveMatchDlg &dlg) { dlg.close(); }},
        {"Esc",
         [](CReceiveMatchDlg &dlg) {
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&dlg, &esc);
         }},
    };
    for (const auto &[name, press] : ways) {
        SCOPED_TRACE(name);
        // Without this the decline of the round before would satisfy the wait below.
        m_server.m_received.clear();
        Send(QStringLiteral("9 Use <match bob B 9 0 5> or <decline bob> to respond.\r\n"));
        ASSERT_TRUE(Incoming().isVisible());
        press(Incoming());
        EXPECT_EQ(WaitForSent(QStringLiteral("decline bob")), CommandBytes(QStringLiteral("decline bob")));
        EXPECT_FALSE(Incoming().isVisible());
    }
    // Names are set on the played board when a request is accepted, so after three declines it is
    // still empty.
    EXPECT_EQ(Played().m_strBlackName, QString());
}

} // namespace
