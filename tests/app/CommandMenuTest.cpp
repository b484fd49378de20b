// The server commands: what each dialog proposes and what "OK" sends, and the screen afterwards.
#include "support/Controls.h"
#include "support/LoginFixture.h"

#include <QLineEdit>

#include "app/CommandIds.h"
#include "platform/DialogIds.h"
#include "platform/ListCtrl.h"
#include "play/BoardCtrlDlg.h"

namespace {

// One run of a command: the row to select, what the dialog must propose, what is typed, which
// button closes it and the lines the server must then receive.
struct CommandCase {
    const char *pszName;
    int nId;
    const char *pszSelected; // who-list row selected before the command; null: none
    const char *pszProposed; // what the (first) value edit shows when the dialog opens
    const char *pszValue1;   // typed over it; null: left as proposed
    // Null leaves the second edit alone and must be used for one-value dialogs, because the edit
    // is looked up whenever this is not null.
    const char *pszValue2;   // the second edit of the two-value dialog
    bool bOk;
    std::vector<const char *> lines; // sent, in order
};

// In pszValue1 null and "" differ: null accepts the proposal, "" clears it, so "vars" goes out
// without the selected name. Trailing spaces in the lines count, as in "help " and the second
// "load ". The load row sends both orders of the two names, with bob being the login name set up
// below.
const CommandCase kCases[] = {
    {"record with alice selected", ID_RECORD, "alice", "alice", nullptr, nullptr, true, {"record alice"}},
    {"sgf alone", ID_SGF, nullptr, "", nullptr, nullptr, true, {"sgf"}},
    {"sgf with a typed name", ID_SGF, nullptr, "", "carol", nullptr, true, {"sgf carol"}},
    {"vars: the proposal cleared", ID_VARS, "alice", "alice", "", nullptr, true, {"vars"}},
    {"stored from the menu", ID_STORED, "alice", "alice", nullptr, nullptr, true, {"stored alice"}},
    {"tempo 5", ID_TEMPO, nullptr, "", "5", "", true, {"tempo 5"}},
    {"tempo 5 12", ID_TEMPO, nullptr, "", "5", "12", true, {"tempo 5 12"}},
    {"load alice as bob",
     ID_LOAD,
     "alice",
     "alice",
     nullptr,
     nullptr,
     true,
     {"load alice-bob", "load bob-alice"}},
    {"load without a name", ID_LOAD, nullptr, "", nullptr, nullptr, true, {"load", "load "}},
    {"help keeps its trailing space", ID_HELP, "alice", "", nullptr, nullptr, true, {"help "}},
    {"help match", ID_HELP, nullptr, "", "match", nullptr, true, {"help match"}},
    {"mail me 3", ID_MAIL_ME, nullptr, "", "3", nullptr, true, {"mail me 3"}},
    {"request without a number", ID_REQUEST, nullptr, "", nullptr, nullptr, true, {"request "}},
    {"cancel alone", ID_CANCEL, nullptr, "", nullptr, nullptr, true, {"cancel"}},
    {"cancel 7", ID_CANCEL, nullptr, "", "7", nullptr, true, {"cancel 7"}},
    {"キャンセル sends nothing", ID_RECORD, "alice", "alice", nullptr, nullptr, false, {}},
};

class CommandMenuTest : public ConnectionTest {
protected:
    void SetUp() override {
        ConnectionTest::SetUp();
        ConnectAs(QStringLiteral("bob"), QStringLiteral("pw"));
        for (const char *name : {"carol", "alice", "dave"})
            m_pView->m_listWho->InsertItem(0, QString::fromLatin1(name));
    }

    // Sends a marker after the command, so a command that sends nothing is seen to send nothing.
    QByteArray SentBy(const std::function<void()> &action) {
        // The received bytes pile up over the table's rows and the marker is the same each time,
        // so the search has to start behind what was there before this action.
        const qsizetype nBefore = m_server.m_received.size();
        action();
        m_pView->SendCommand(QStringLiteral("--"));
        const QByteArray marker = CommandBytes(QStringLiteral("--"));
        // The connection keeps the order of what is sent, so once the marker has arrived, anything
        // the action sent stands between nBefore and the marker. No fixed wait is needed to prove
        // that nothing came.
        EXPECT_TRUE(PumpUntil([&] { return m_server.m_received.indexOf(marker, nBefore) >= 0; }));
        return m_server.m_received.mid(nBefore, m_server.m_received.indexOf(marker, nBefore) - nBefore);
    }

    // Sets the state of every row, not just the wanted one, so the selection of the previous case
    // is cleared. Null deselects them all.
    void Select(const char *pszName) {
        for (int row = 0; row < m_pView->m_listWho->GetItemCount(); ++row)
            m_pView->m_listWho->SelectItem(row, pszName && m_pView->m_listWho->GetItemText(row, 0) ==
                                                               QLatin1String(pszName));
    }
};

TEST_F(CommandMenuTest, EachCommandSendsWhatItsDialogHolds) {
    for (const CommandCase &c : kCases) {
        SCOPED_TRACE(c.pszName);
        Select(c.pszSelected);
        // Stands in for the user: it gets the dialog that the command opened, checks and fills it,
        // and presses a button. The hook refers to the current case, so it is set anew on each
        // pass.
        m_pView->m_fnRunModal = [&](QDialog &dlg) {
            // ID_TEMPO is the one command in the table with the two-value dialog, whose edits have
            // ids of their own.
            const bool bTwo = c.nId == ID_TEMPO;
            auto *value1 = FindControl<QLineEdit>(&dlg, bTwo ? IDC_COMMAND2_VALUE1 : IDC_COMMAND_VALUE);
            // The proposal has to be compared before anything is typed over it.
            EXPECT_EQ(value1->text(), QString::fromLatin1(c.pszProposed));
            if (c.pszValue1)
                value1->setText(QString::fromLatin1(c.pszValue1));
            if (c.pszValue2)
                FindControl<QLineEdit>(&dlg, IDC_COMMAND2_VALUE2)->setText(QString::fromLatin1(c.pszValue2));
            FindControl<QPushButton>(&dlg, c.bOk ? IDOK : IDCANCEL)->click();
            return dlg.result();
        };
        QByteArray expected;
        for (const char *line : c.lines)
            expected += CommandBytes(QString::fromLatin1(line));
        // OnCommand must return true for a cancelled dialog too; the button decides just what is
        // sent.
        EXPECT_EQ(SentBy([&] { EXPECT_TRUE(m_pView->OnCommand(c.nId)); }), expected);
    }
}

TEST_F(CommandMenuTest, SgfAndRecordShowTheInformationScreen) {
    struct Case {
        int nId;
        bool bOk;
        int bScreenAfter;
    };
    // ID_VARS shows that an ordinary command stays on the board screen (1), and the cancelled
    // ID_SGF that the switch to the information screen (0) depends on OK.
    const Case cases[] = {{ID_SGF, true, 0}, {ID_RECORD, true, 0}, {ID_VARS, true, 1}, {ID_SGF, false, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.nId << (c.bOk ? " OK" : " cancelled"));
        // An earlier case may have left the information screen up; each case has to start from the
        // board screen.
        if (m_pView->m_bBoardScreen == 0)
            m_pView->ToggleScreen();
        // Set inside the hook, so it stays false, and the check below fails, if no dialog was
        // opened at all.
        bool bPanelHidden = false;
        m_pView->m_fnRunModal = [&](QDialog &dlg) {
            bPanelHidden = m_pView->m_pBoardCtrlDlg->isHidden();
            FindControl<QPushButton>(&dlg, c.bOk ? IDOK : IDCANCEL)->click();
            return dlg.result();
        };
        m_pView->OnCommand(c.nId);
        EXPECT_TRUE(bPanelHidden);
        EXPECT_EQ(m_pView->m_bBoardScreen, c.bScreenAfter);
        // The panel is hidden during the dialog in each case, so this also checks that it comes
        // back when the board screen stays.
        EXPECT_EQ(m_pView->m_pBoardCtrlDlg->isHidden(), c.bScreenAfter == 0);
    }
}

} // namespace
