// The font, connection and environment dialogs, answered through the view's modal runner.
#include "support/Controls.h"
#include "support/QtPrinters.h"
#include "support/ViewFixture.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFontDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include "SettingsTestData.h"
#include "support/Files.h"

#include "messages/MyEdit.h"
#include "platform/DataExchange.h"
#include "platform/DialogIds.h"
#include "platform/ListCtrl.h"
#include "play/BoardCtrlDlg.h"
#include "settings/FontSetDlg.h"
#include "settings/LogFontQt.h"

namespace {

// Kept at namespace scope because RecordMessage captures nothing and so has nowhere else to put
// what it hears. SetUp empties it, so one test's texts never count in the next.
QStringList g_messages;
void RecordMessage(QWidget *, const QString &strText) {
    g_messages << strText;
}

// The name is relative, so the answer depends on the current directory at the moment of the call.
bool SettingsFileExists() {
    return QFile::exists(QStringLiteral("sabrel.dat"));
}

// click() runs the connected slots before it returns, so a caller can read dlg.result() on the
// next line.
void Press(QDialog &dlg, int nButton) {
    FindControl<QPushButton>(&dlg, nButton)->click();
}

// Each test plays the user by setting m_fnRunModal: OnCommand builds a dialog, the view hands it
// to that lambda, and the lambda fills the controls, presses a button and returns the result. No
// event loop or real input is needed. Most lambdas hold references to locals, so they may run only
// while the OnCommand call that follows them is in progress.
class SettingsDialogTest : public ::testing::Test {
protected:
    // The board screen is a precondition: the tests that look at PanelHidden() expect the panel to
    // be visible before a dialog opens. A failed ASSERT here skips the test body, but TearDown
    // still runs.
    void SetUp() override {
        g_messages.clear();
        SetDdxMessageHook(&RecordMessage);
        ASSERT_TRUE(m_f.Created());
        ASSERT_EQ(View().m_bBoardScreen, 1);
    }
    // The hook is set outside the fixture object and would outlive it, so it has to be taken out
    // after each test.
    void TearDown() override { SetDdxMessageHook(nullptr); }

    CSabrelView &View() { return m_f.View(); }
    CSabrelDoc &Doc() { return m_f.Doc(); }
    // isHidden() reports that the panel itself was hidden, not that a parent is off screen, so the
    // answer holds even if the main window is never shown.
    bool PanelHidden() { return View().m_pBoardCtrlDlg->isHidden(); }

    CViewFixture m_f;
};

// The rows cover both ends of the accepted range and the first value above it. 65535 would fit a
// 16-bit port but is over the dialog's limit. An empty text and 99999999999, too large for a
// 32-bit int, get the "enter an integer" message instead of the range message.
TEST_F(SettingsDialogTest, PortIsCheckedOnOkAndARefusalKeepsTheDialogOpen) {
    struct Case {
        const char *pszPort;
        const char16_t *pszMessage; // null: accepted
        int nStored;
    };
    const Case cases[] = {
        {"10000", nullptr, 10000},
        {"0", nullptr, 0},
        {"10001", u"Please enter an integer between 0 and 10000.", 2525},
        {"65535", u"Please enter an integer between 0 and 10000.", 2525},
        {"", u"Please enter an integer.", 2525},
        {"99999999999", u"Please enter an integer.", 2525},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pszPort);
        g_messages.clear();
        // Put back on each pass because an accepted row changes both values. It also makes 2525 in
        // the refused rows mean "as it was before the dialog".
        Doc().m_nServerPort = 2525;
        Doc().m_strServerName = QStringLiteral("localhost");
        bool bStayedOpen = false;
        View().m_fnRunModal = [&](QDialog &dlg) {
            auto *port = FindControl<QLineEdit>(&dlg, IDC_CONNECTION_PORT);
            EXPECT_EQ(port->text(), QStringLiteral("2525"));
            port->setText(QString::fromLatin1(c.pszPort));
            // A valid change beside the port under test. When the port is refused, this name must
            // not reach the document either, so OK stores both fields or neither.
            FindControl<QLineEdit>(&dlg, IDC_CONNECTION_SERVER_NAME)
                ->setText(QStringLiteral("go.example.org"));
            Press(dlg, IDOK);
            // A refused OK does not set the result to Accepted. The lambda must then cancel, since
            // the view is waiting for the runner to return.
            if (dlg.result() == QDialog::Accepted)
                return dlg.result();
            bStayedOpen = true;
            // The focus goes back to the edit that was refused, so the user can correct it at
            // once.
            EXPECT_EQ(dlg.focusWidget(), port);
            Press(dlg, IDCANCEL);
            return dlg.result();
        };
        View().OnCommand(ID_CONNECT_SETTINGS);
        if (c.pszMessage) {
            EXPECT_TRUE(bStayedOpen);
            EXPECT_EQ(g_messages, QStringList{QString::fromUtf16(c.pszMessage)});
            EXPECT_EQ(Doc().m_strServerName, QStringLiteral("localhost"));
        } else {
            EXPECT_FALSE(bStayedOpen);
            EXPECT_TRUE(g_messages.isEmpty());
            EXPECT_EQ(Doc().m_strServerName, QStringLiteral("go.example.org"));
        }
        EXPECT_EQ(Doc().m_nServerPort, c.nStored);
        // Holds for the accepted rows too, because the save box was never ticked.
        EXPECT_FALSE(SettingsFileExists());
    }
}

// The pass without the box must come first: the file written by the second pass stays on disk and
// would make the first check fail.
TEST_F(SettingsDialogTest, ConnectionOkStoresForNextStartAndSavesOnlyWithTheBox) {
    // The edit is filled beforehand because OK puts the new name into an empty login edit, which
    // would hide that a filled one is left alone.
    View().m_editLoginName->SetWindowText(QStringLiteral("bob"));
    for (bool bSave : {false, true}) {
        SCOPED_TRACE(bSave);
        View().m_fnRunModal = [&](QDialog &dlg) {
            EXPECT_EQ(dlg.windowTitle(), QStringLiteral("接続設定"));
            EXPECT_FALSE(FindControl<QCheckBox>(&dlg, IDC_CONNECTION_SAVE)->isChecked());
            EXPECT_EQ(FindControl<QLineEdit>(&dlg, IDC_CONNECTION_PASSWORD)->echoMode(), QLineEdit::Password);
            FindControl<QLineEdit>(&dlg, IDC_CONNECTION_LOGIN_NAME)->setText(QStringLiteral("alice"));
            FindControl<QLineEdit>(&dlg, IDC_CONNECTION_PASSWORD)->setText(QStringLiteral("pw2"));
            FindControl<QCheckBox>(&dlg, IDC_CONNECTION_SAVE)->setChecked(bSave);
            Press(dlg, IDOK);
            return dlg.result();
        };
        View().OnCommand(ID_CONNECT_SETTINGS);
        EXPECT_EQ(Doc().m_strStoredLoginName, QStringLiteral("alice"));
        EXPECT_EQ(Doc().m_strStoredPassword, QStringLiteral("pw2"));
        // The login edits keep what they showed until the next start.
        EXPECT_EQ(View().m_editLoginName->GetWindowText(), QStringLiteral("bob"));
        EXPECT_EQ(SettingsFileExists(), bSave);
    }
    // A second document on the same store stands for the next start. It shares no memory with
    // Doc(), so "alice" has to come from what was saved.
    CSabrelDoc reread(&m_f.m_store);
    EXPECT_EQ(reread.m_strStoredLoginName, QStringLiteral("alice"));
}

// After OK, a login edit that is still empty takes the name or password just entered, so the first
// 接続 sends them; one the user has filled keeps its text.
TEST_F(SettingsDialogTest, ConnectionOkFillsOnlyEmptyLoginEdits) {
    // Name and password are decided separately. With "bob" and an empty password, the name stays
    // "bob" while the password becomes "pw2".
    const struct {
        const char *login, *password; // in the edits before
        const char *loginAfter, *passwordAfter;
    } cases[] = {
        {"", "", "alice", "pw2"},
        {"bob", "", "bob", "pw2"},
        {"", "typed", "alice", "typed"},
        {"bob", "typed", "bob", "typed"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.login << "/" << c.password);
        View().m_editLoginName->SetWindowText(QString::fromLatin1(c.login));
        View().m_editPassword->SetWindowText(QString::fromLatin1(c.password));
        View().m_fnRunModal = [&](QDialog &dlg) {
            FindControl<QLineEdit>(&dlg, IDC_CONNECTION_LOGIN_NAME)->setText(QStringLiteral("alice"));
            FindControl<QLineEdit>(&dlg, IDC_CONNECTION_PASSWORD)->setText(QStringLiteral("pw2"));
            Press(dlg, IDOK);
            return dlg.result();
        };
        View().OnCommand(ID_CONNECT_SETTINGS);
        EXPECT_EQ(View().m_editLoginName->GetWindowText(), QString::fromLatin1(c.loginAfter));
        EXPECT_EQ(View().m_editPassword->GetWindowText(), QString::fromLatin1(c.passwordAfter));
    }
    // Cancel fills nothing.
    View().m_editLoginName->SetWindowText(QString());
    // By now the document has "alice" stored from the passes above, so an edit that stays empty
    // shows that Cancel brings in neither the typed "carol" nor the stored name.
    View().m_fnRunModal = [&](QDialog &dlg) {
        FindControl<QLineEdit>(&dlg, IDC_CONNECTION_LOGIN_NAME)->setText(QStringLiteral("carol"));
        Press(dlg, IDCANCEL);
        return dlg.result();
    };
    View().OnCommand(ID_CONNECT_SETTINGS);
    EXPECT_EQ(View().m_editLoginName->GetWindowText(), QString());
}

TEST_F(SettingsDialogTest, FontOkWithoutChoosingRecreatesEveryFontAndSavesOnlyWithTheBox) {
    for (bool bSave : {false, true}) {
        SCOPED_TRACE(bSave);
        // Only the addresses are compared later. The old fonts may be gone after OK, so these
        // pointers must not be read through.
        const QFont *before[] = {View().m_pFontWho.get(), View().m_pFontGames.get(), View().m_pFontText.get(),
                                 View().m_pFontButtons.get(), View().m_pFontBoard.get()};
        // A copy of the value, not of the pointer, so it still holds the old description if the
        // document's own is changed.
        const LOGFONTW who = *Doc().m_pLogFontWho;
        View().m_fnRunModal = [&](QDialog &dlg) {
            EXPECT_EQ(dlg.windowTitle(), QStringLiteral("フォントの設定"));
            EXPECT_FALSE(FindControl<QCheckBox>(&dlg, IDC_FONT_SAVE)->isChecked());
            FindControl<QCheckBox>(&dlg, IDC_FONT_SAVE)->setChecked(bSave);
            Press(dlg, IDOK);
            return dlg.result();
        };
        View().OnCommand(ID_FONT_SETTINGS);
        const QFont *after[] = {View().m_pFontWho.get(), View().m_pFontGames.get(), View().m_pFontText.get(),
                                View().m_pFontButtons.get(), View().m_pFontBoard.get()};
        // OK builds new font objects even when no font button was pressed, while the description
        // they are built from stays equal, as the check after the loop shows.
        for (int i = 0; i < 5; ++i)
            EXPECT_NE(after[i], before[i]) << "font " << i;
        EXPECT_EQ(*Doc().m_pLogFontWho, who);
        EXPECT_EQ(SettingsFileExists(), bSave);
    }
}

// Answers the font dialog: button nFontButton opens the chooser, which is given a 20-pixel font
// and closed with nChooserButton; then the font dialog is closed with nButton.
struct FontAnswer {
    int nFontButton;
    QDialog::DialogCode chooserResult;
    int nButton;
};

// Choosing a font takes two confirmations, one in the chooser and one in the font dialog. The rows
// break each in turn and then give both.
TEST_F(SettingsDialogTest, AChosenFontReachesItsControlsOnlyOnOk) {
    // The case that takes the font comes last, so the others start from the stored fonts.
    const FontAnswer answers[] = {{IDC_FONT_WHO, QDialog::Rejected, IDOK},     // chooser cancelled
                                  {IDC_FONT_WHO, QDialog::Accepted, IDCANCEL}, // font dialog cancelled
                                  {IDC_FONT_WHO, QDialog::Accepted, IDOK}};    // who font taken
    for (const FontAnswer &a : answers) {
        SCOPED_TRACE(testing::Message() << int(a.chooserResult) << " then " << a.nButton);
        const LOGFONTW who = *Doc().m_pLogFontWho;
        const LOGFONTW text = *Doc().m_pLogFontText;
        const QFont *pFontWho = View().m_pFontWho.get();
        // QFontInfo gives the size of the font really in use, which can differ from the one
        // requested.
        const int nListPixels = QFontInfo(View().m_listWho->font()).pixelSize();
        bool bHiddenInChooser = false;
        bool bHiddenAfterChooser = false;
        View().m_fnRunModal = [&](QDialog &dlg) {
            // The same runner serves both dialogs. Clicking the font button below opens the
            // chooser from inside this lambda, which is then entered a second time, and the cast
            // tells the two calls apart.
            if (auto *chooser = qobject_cast<QFontDialog *>(&dlg)) {
                bHiddenInChooser = PanelHidden();
                QFont font = chooser->currentFont();
                font.setPointSizeF(15); // 20 pixels at 96 dots per inch
                chooser->setCurrentFont(font);
                if (a.chooserResult == QDialog::Accepted)
                    chooser->accept();
                else
                    chooser->reject();
                return chooser->result();
            }
            FindControl<QPushButton>(&dlg, a.nFontButton)->click();
            // Read after the chooser has closed but with the font dialog still open: the end of
            // the inner dialog must not bring the panel back early.
            bHiddenAfterChooser = PanelHidden();
            Press(dlg, a.nButton);
            return dlg.result();
        };
        View().OnCommand(ID_FONT_SETTINGS);
        EXPECT_TRUE(bHiddenInChooser);
        EXPECT_TRUE(bHiddenAfterChooser);
        EXPECT_FALSE(PanelHidden());
        // Only the who font was chosen, so the text font's description stays equal in every row,
        // including the one that takes the font.
        EXPECT_EQ(*Doc().m_pLogFontText, text);
        const bool bTaken = a.chooserResult == QDialog::Accepted && a.nButton == IDOK;
        if (bTaken) {
            // A negative lfHeight means character height in pixels. At 96 dots per inch this is
            // -qRound(15 * 96 / 72.0) = -20, and at 120 it is -25, so the check does not depend on
            // the screen.
            const int nPixels = -qRound(15 * ScreenDpiY() / 72.0);
            EXPECT_EQ(Doc().m_pLogFontWho->lfHeight, nPixels);
            EXPECT_EQ(QFontInfo(View().m_listWho->font()).pixelSize(), -nPixels);
            // The message list uses the who font as well, so one choice must reach both lists.
            EXPECT_EQ(QFontInfo(View().m_listMessages->font()).pixelSize(), -nPixels);
        } else {
            EXPECT_EQ(*Doc().m_pLogFontWho, who);
            EXPECT_EQ(QFontInfo(View().m_listWho->font()).pixelSize(), nListPixels);
            // The pointer is compared only for Cancel, because OK makes new fonts even when the
            // chooser was cancelled.
            if (a.nButton == IDCANCEL) {
                EXPECT_EQ(View().m_pFontWho.get(), pFontWho);
            }
        }
    }
    EXPECT_FALSE(SettingsFileExists());
}

// Unlike the font and connection dialogs, this one has no save box in play: OK alone writes the
// file.
TEST_F(SettingsDialogTest, EnvironmentOkAlwaysWritesAndCopiesTheImeFlag) {
    View().m_fnRunModal = [&](QDialog &dlg) {
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("環境設定"));
        FindControl<QLineEdit>(&dlg, IDC_SETTING_MAIN_TIME)->setText(QStringLiteral("30"));
        FindControl<QCheckBox>(&dlg, IDC_SETTING_NO_IME_CONTROL)->setChecked(true);
        FindControl<QCheckBox>(&dlg, IDC_SETTING_SOUND_ON_MOVE)->setChecked(true);
        Press(dlg, IDOK);
        return dlg.result();
    };
    View().OnCommand(ID_ENVIRONMENT_SETTINGS);
    EXPECT_EQ(Doc().m_nMainTime, 30);
    EXPECT_EQ(Doc().m_bSoundOnMove, 1);
    EXPECT_EQ(Doc().m_bNoImeControl, 1);
    EXPECT_EQ(View().m_editTellInput->m_bNoImeControl, 1);
    EXPECT_EQ(View().m_editBoardInput->m_bNoImeControl, 1);
    // The flag goes to the tell and board inputs only. The command edit keeps 0 although the
    // document now holds 1.
    EXPECT_EQ(View().m_editCommand->m_bNoImeControl, 0);
    ASSERT_TRUE(SettingsFileExists());
    // Without this removal, the check after the second OK would pass on the file left by the
    // first.
    ASSERT_TRUE(QFile::remove(QStringLiteral("sabrel.dat")));

    // Nothing changed: written all the same.
    View().m_fnRunModal = [](QDialog &dlg) {
        Press(dlg, IDOK);
        return dlg.result();
    };
    View().OnCommand(ID_ENVIRONMENT_SETTINGS);
    EXPECT_TRUE(SettingsFileExists());
    CSabrelDoc reread(&m_f.m_store);
    EXPECT_EQ(reread.m_nMainTime, 30);
    EXPECT_EQ(reread.m_bNoImeControl, 1);
}

// Two edits are emptied, yet exactly one message is expected and the focus is on the byoyomi edit,
// so checking stops at the first bad one.
TEST_F(SettingsDialogTest, EnvironmentRefusesAnEmptyNumberAtTheFirstBadEdit) {
    const int nByoyomi = Doc().m_nByoyomiTime;
    View().m_fnRunModal = [&](QDialog &dlg) {
        // A valid change made together with the bad ones. The document must still hold 1
        // afterwards, so a refused OK stores nothing, not even the good fields.
        FindControl<QCheckBox>(&dlg, IDC_SETTING_CLIENT_CLOCK)->setChecked(false);
        FindControl<QLineEdit>(&dlg, IDC_SETTING_BYOYOMI_TIME)->setText(QString());
        FindControl<QLineEdit>(&dlg, IDC_SETTING_CONSIDER_TIME)->setText(QString());
        Press(dlg, IDOK);
        EXPECT_NE(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(dlg.focusWidget(), FindControl<QLineEdit>(&dlg, IDC_SETTING_BYOYOMI_TIME));
        Press(dlg, IDCANCEL);
        return dlg.result();
    };
    View().OnCommand(ID_ENVIRONMENT_SETTINGS);
    EXPECT_EQ(g_messages, QStringList{QStringLiteral("Please enter an integer.")});
    EXPECT_EQ(Doc().m_nByoyomiTime, nByoyomi);
    EXPECT_EQ(Doc().m_bClientClock, 1);
    EXPECT_FALSE(SettingsFileExists());
}

TEST_F(SettingsDialogTest, PanelHiddenWhileADialogIsOpenAndShownAfterEitherButton) {
    for (int nCommand : {ID_FONT_SETTINGS, ID_CONNECT_SETTINGS, ID_ENVIRONMENT_SETTINGS}) {
        for (int nButton : {IDOK, IDCANCEL}) {
            SCOPED_TRACE(testing::Message() << nCommand << " button " << nButton);
            // Starts as false, so the test also fails if the command never opens a dialog.
            bool bHidden = false;
            View().m_fnRunModal = [&](QDialog &dlg) {
                bHidden = PanelHidden();
                Press(dlg, nButton);
                return dlg.result();
            };
            View().OnCommand(nCommand);
            EXPECT_TRUE(bHidden);
            EXPECT_FALSE(PanelHidden());
        }
    }
    // On the information screen the panel stays hidden throughout.
    View().ToggleScreen();
    // Closing a dialog must therefore restore the panel's earlier state and not simply show it.
    View().m_fnRunModal = [](QDialog &dlg) {
        Press(dlg, IDCANCEL);
        return dlg.result();
    };
    View().OnCommand(ID_CONNECT_SETTINGS);
    EXPECT_TRUE(PanelHidden());
}

// The options dialog shows what "sabrel.ini" holds (reconnect off, every notification on, by
// default), writes the boxes there on OK, and leaves the file alone on Cancel.
TEST_F(SettingsDialogTest, OptionsDialogEditsTheOptionsFile) {
    // The order is shared with the boxes and expected vectors and with the list read back below. A
    // new box has to be added at the same place in all of them.
    const int kBoxes[] = {IDC_OPTIONS_RECONNECT, IDC_OPTIONS_NOTIFY_TELL, IDC_OPTIONS_NOTIFY_MATCH_REQUEST,
                          IDC_OPTIONS_NOTIFY_OPPONENT_MOVE, IDC_OPTIONS_NOTIFY_GAME_END};
    // The steps build on one another through the one file. Cancel leaves the defaults, so the
    // second step must open on them, and the third must open on the {true, false, true, false,
    // true} saved by the second.
    const struct {
        int nButton;
        std::vector<bool> boxes;    // what the user leaves checked
        std::vector<bool> expected; // what a fresh reader of the file then finds
    } steps[] = {
        {IDCANCEL, {true, false, false, false, false}, {false, true, true, true, true}},
        {IDOK, {true, false, true, false, true}, {true, false, true, false, true}},
        {IDOK, {false, true, true, true, false}, {false, true, true, true, false}},
    };
    // What the dialog must show when it opens: first the defaults, then whatever the previous step
    // left in the file.
    std::vector<bool> shown = {false, true, true, true, true};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.nButton);
        bool bPanelHidden = false;
        View().m_fnRunModal = [&](QDialog &dlg) {
            EXPECT_EQ(dlg.windowTitle(), QStringLiteral("オプション"));
            bPanelHidden = PanelHidden();
            for (size_t i = 0; i < std::size(kBoxes); ++i) {
                auto *box = FindControl<QCheckBox>(&dlg, kBoxes[i]);
                EXPECT_EQ(box->isChecked(), shown[i]) << kBoxes[i];
                box->setChecked(step.boxes[i]);
            }
            Press(dlg, step.nButton);
            return dlg.result();
        };
        View().OnCommand(ID_OPTIONS);
        EXPECT_TRUE(bPanelHidden);
        // Built anew on each pass so that the values come from the file and not from the options
        // object the view holds.
        const COptions reread(QStringLiteral("sabrel.ini"));
        using K = COptions::ENotify;
        EXPECT_EQ(
            (std::vector<bool>{reread.ReconnectEnabled(), reread.NotifyEnabled(K::Tell),
                               reread.NotifyEnabled(K::MatchRequest), reread.NotifyEnabled(K::OpponentMove),
                               reread.NotifyEnabled(K::GameEnd)}),
            step.expected);
        shown = step.expected;
    }
    // The last step turned reconnect off. The file must say so in words, although off is also the
    // default when nothing is written.
    EXPECT_TRUE(ReadAll(QStringLiteral("sabrel.ini")).contains("[Reconnect]\nEnabled=false"));
    EXPECT_FALSE(SettingsFileExists()) << "sabrel.dat is not touched";
    EXPECT_TRUE(g_messages.isEmpty());
}

// Where the full-disk test, run again in a child process under a file-size limit, finds its folder.
constexpr char kFullDiskDirVariable[] = "SABREL_TEST_FULL_DISK_DIR";

// Mounts a small file system on path and fills it; false when this process may not mount.
bool MountFullFileSystem(const QString &path) {
    // Mounting needs root, and even root can be refused, for instance in a container. Either way
    // the caller falls back to the file-size limit.
    if (::geteuid() != 0 ||
        ::mount("tmpfs", QFile::encodeName(path).constData(), "tmpfs", 0, "size=16k") != 0)
        return false;
    // Written first, while there is still room for it.
    WriteAll(path + QStringLiteral("/sabrel.dat"), DistinctFile(2).Bytes());
    QFile fill(path + QStringLiteral("/fill"));
    if (!fill.open(QIODevice::WriteOnly))
        return false;
    const QByteArray block(512, 'x');
    // flush() pushes each block out to the file system. A write alone could succeed into QFile's
    // buffer and hide that the disk is full.
    while (fill.write(block) == block.size() && fill.flush()) {
    }
    return true;
}

// 環境設定 -> OK on a disk with no room: the old file keeps every byte, and the user is told why.
TEST_F(SettingsDialogTest, SaveOnAFullDiskKeepsTheOldFileAndSaysWhy) {
    const QByteArray old = DistinctFile(2).Bytes();
    // Set only by the parent run further down, so a value means this is the child and the folder
    // with the old file is ready.
    QString dir = qEnvironmentVariable(kFullDiskDirVariable);
    const bool bChild = !dir.isEmpty();
    bool bMounted = false;
    if (!bChild) {
        dir = m_f.Dir() + QStringLiteral("/full");
        ASSERT_TRUE(QDir().mkpath(dir));
        bMounted = MountFullFileSystem(dir);
        if (!bMounted) {
            // No mount allowed: the same test in a child whose files may not grow past 256 bytes.
            WriteAll(dir + QStringLiteral("/sabrel.dat"), old);
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QString::fromLatin1(kFullDiskDirVariable), dir);
            child.setProcessEnvironment(env);
            child.setChildProcessModifier([] {
                // This runs in the child between fork and exec, so it may make only simple system
                // calls. The limit and the ignored signal both survive exec. SIGXFSZ would
                // otherwise kill the process at the limit, but when it is ignored the write fails
                // with an error, as on a full disk. The settings file must be longer than 256
                // bytes for this to take effect.
                const rlimit limit{256, 256};
                ::setrlimit(RLIMIT_FSIZE, &limit);
                ::signal(SIGXFSZ, SIG_IGN);
            });
            child.setProcessChannelMode(QProcess::ForwardedChannels);
            const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
            // The filter is made from the running test's own names, so it stays right if the test
            // is renamed.
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--gtest_filter=%1.%2").arg(info->test_suite_name(), info->name())});
            ASSERT_TRUE(child.waitForFinished(120000));
            EXPECT_EQ(child.exitCode(), 0) << "the test failed in the child";
            // Checked again from outside the child, and then the parent is done: the rest of the
            // body is for the child or for a real mount.
            EXPECT_EQ(ReadAll(dir + QStringLiteral("/sabrel.dat")), old);
            return;
        }
    }
    // Undone also when an assertion ends the test early.
    struct CLeave {
        // The destructor goes back to the old folder before it unmounts, because a file system
        // that holds the current directory is busy and cannot be unmounted. strMount is empty in
        // the child, which has nothing to unmount. As a local, this object is destroyed before the
        // fixture.
        QString strOldDir = QDir::currentPath();
        QString strMount;
        ~CLeave() {
            QDir::setCurrent(strOldDir);
            if (!strMount.isEmpty())
                ::umount(QFile::encodeName(strMount).constData());
        }
    } leave{QDir::currentPath(), bMounted ? dir : QString()};
    // The settings file is opened by a relative name, so changing the folder is what sends the
    // save to the full disk.
    QDir::setCurrent(dir);
    QStringList shown;
    View().m_fnRunModal = [&](QDialog &dlg) {
        // The failure message comes through the same runner as the environment dialog. Its text is
        // recorded and no button is pressed, which is why a fixed result is returned in place of
        // dlg.result().
        if (auto *box = qobject_cast<QMessageBox *>(&dlg))
            shown << box->text();
        else
            Press(dlg, IDOK);
        return int(QDialog::Accepted);
    };
    View().OnCommand(ID_ENVIRONMENT_SETTINGS);
    EXPECT_EQ(ReadAll(QStringLiteral("sabrel.dat")), old) << "the old file is whole";
    // An ASSERT because shown[0] is read next and must exist.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(QStringLiteral("保存できませんでした"))) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains(Doc().SaveError()));
    // Needed beside the check above, since every string contains an empty one.
    EXPECT_FALSE(Doc().SaveError().isEmpty());
    QStringList files = QDir().entryList(QDir::Files);
    // The filler exists only on the mounted file system. In the child this removes nothing, so
    // both ways end with the same expected list.
    files.removeAll(QStringLiteral("fill"));
    EXPECT_EQ(files.join(u' ').toStdString(), "sabrel.dat") << "no temporary file is left behind";
}

} // namespace
