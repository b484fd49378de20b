// The main window: size, title, menus, tool bar and the document commands on the settings file.
#include "support/MemoryCredentialStore.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>

#include "app/Command2Dlg.h"
#include "app/MainFrame.h"
#include "app/SabrelApp.h"
#include "app/SabrelView.h"
#include "play/DoneDlg.h"
#include "settings/SabrelDoc.h"

namespace {

// Runs the main window against a real document in a temporary directory and checks its size,
// menus, tool bar and file commands. SetUp builds the document, then the frame, and routes the
// view's modal dialogs to Answer, which plays the user: it picks m_strPick in file dialogs,
// records message boxes and rejects the rest. Tests set m_strPick, issue a command and then read
// m_messages, m_nFileDialogs, the title and the document. The Qt translation test stands apart
// from the fixture and installs its own translator.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_strOldDir = QDir::currentPath();
        // Done before the document is built, so relative file names resolve inside the temporary
        // directory from the start.
        QDir::setCurrent(m_dir.path());
        m_pDoc = std::make_unique<CSabrelDoc>(&m_store);
        m_pFrame = std::make_unique<CMainFrame>(m_pDoc.get(), nullptr);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test works on a
        // frame that was not created.
        ASSERT_TRUE(m_pFrame->Create());
        View().m_fnRunModal = [this](QDialog &dlg) { return Answer(dlg); };
    }
    void TearDown() override {
        // The frame holds the raw document pointer it was built with and must go first. m_dir is a
        // member and is deleted after TearDown, when the process has already left it.
        m_pFrame.reset();
        m_pDoc.reset();
        QDir::setCurrent(m_strOldDir);
    }
    CSabrelView &View() { return *m_pFrame->GetView(); }

    // File dialogs pick m_strPick (or are cancelled when it is empty); message boxes are recorded.
    int Answer(QDialog &dlg) {
        if (auto *box = qobject_cast<QMessageBox *>(&dlg)) {
            m_messages << box->text();
            return QDialog::Accepted;
        }
        if (auto *files = qobject_cast<QFileDialog *>(&dlg)) {
            // Counts cancelled dialogs too, so a test can tell a command that asked from one that
            // did not ask.
            ++m_nFileDialogs;
            if (m_strPick.isEmpty())
                return QDialog::Rejected;
            // The dialog is never run; selectFile alone makes it report this file as the chosen
            // one.
            files->selectFile(m_strPick);
            return QDialog::Accepted;
        }
        // Any other dialog, such as the layout dialog, counts as cancelled.
        return QDialog::Rejected;
    }

    QString m_strOldDir;
    QTemporaryDir m_dir;
    // Declared before the document, which keeps a pointer to it, so it is destroyed after it.
    CMemoryCredentialStore m_store;
    std::unique_ptr<CSabrelDoc> m_pDoc;
    std::unique_ptr<CMainFrame> m_pFrame;
    QString m_strPick;
    QStringList m_messages;
    int m_nFileDialogs = 0;
};

TEST_F(FrameTest, FixedSizeFromTheWorkAreaEdges) {
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    // The far edges counted from the origin, not the size of the work area: with a 60 pixel panel
    // on the left, x = 60 and width = 1860 give 1920.
    const QSize edges(work.x() + work.width(), work.y() + work.height());
    EXPECT_EQ(m_pFrame->minimumSize(), edges);
    // Equal minimum and maximum sizes are what keep the window from being resized.
    EXPECT_EQ(m_pFrame->maximumSize(), edges);
    EXPECT_FALSE(m_pFrame->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(m_pFrame->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(m_pFrame->centralWidget(), &View());
    EXPECT_EQ(m_pFrame->windowTitle(), QStringLiteral("さぶれるβ - 無題"));
}

TEST_F(FrameTest, MenusHoldEveryItemInOrder) {
    struct Item {
        const char16_t *pszText; // null: separator
        int nId;
        bool bEnabled;
    };
    // Titles, items and separators are matched by position, so a new menu item needs its row here
    // at the same place.
    const struct {
        const char16_t *pszTitle;
        std::vector<Item> items;
    } menus[] = {
        {u"ファイル(&F)",
         {{u"棋譜を開く...", ID_OPEN_RECORD, true},
          {u"棋譜を保存...", ID_SAVE_RECORD, true},
          {nullptr, 0, true},
          {u"アプリケーションの終了(&X)", ID_APP_EXIT, true}}},
        {u"編集(&E)",
         {{u"元に戻す\tCtrl+Z(&U)", ID_EDIT_UNDO, false},
          {u"切り取り\tCtrl+X(&T)", ID_EDIT_CUT, false},
          {u"コピー\tCtrl+C(&C)", ID_EDIT_COPY, false},
          {u"貼り付け\tCtrl+V(&P)", ID_EDIT_PASTE, false}}},
        {u"設定(&S)",
         {{u"フォント", ID_FONT_SETTINGS, true},
          {u"画面レイアウト", ID_LAYOUT, true},
          {u"接続設定", ID_CONNECT_SETTINGS, true},
          {u"環境設定", ID_ENVIRONMENT_SETTINGS, true},
          {nullptr, 0, true},
          {u"オプション...", ID_OPTIONS, true}}},
        {u"表示(&V)", {{u"ツール バー(&T)", ID_VIEW_TOOLBAR, true}}},
        {u"コマンド",
         {{u"棋譜一覧(sgf)", ID_SGF, true},
          {u"取り寄せ(mail me)", ID_MAIL_ME, true},
          {nullptr, 0, true},
          {u"棋譜再生(request)", ID_REQUEST, true},
          {u"再生速度(tempo)", ID_TEMPO, true},
          {u"再生終了(cancel)", ID_CANCEL, true},
          {nullptr, 0, true},
          {u"対局結果(record)", ID_RECORD, true},
          {u"設定情報(vars)", ID_VARS, true},
          {nullptr, 0, true},
          {u"中断対局一覧(stored)", ID_STORED, true},
          {u"中断対局再開(load)", ID_LOAD, true},
          {nullptr, 0, true},
          {u"コマンドヘルプ(help)", ID_HELP, true}}},
        {u"ヘルプ(&H)",
         {{u"はじめての方へ(&F)...", ID_FIRST_STEPS, true},
          {u"バージョン情報 Sabrel(&A)...", ID_APP_ABOUT, true}}},
    };
    const QList<QAction *> bar = m_pFrame->menuBar()->actions();
    // Fatal, because the loop uses the same index for the menu bar and the table; the item count
    // below is fatal for the same reason.
    ASSERT_EQ(bar.size(), int(std::size(menus)));
    for (int m = 0; m < bar.size(); ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(bar[m]->text(), QString::fromUtf16(menus[m].pszTitle));
        const QList<QAction *> items = bar[m]->menu()->actions();
        ASSERT_EQ(items.size(), int(menus[m].items.size()));
        for (int i = 0; i < items.size(); ++i) {
            SCOPED_TRACE(i);
            const Item &want = menus[m].items[i];
            // Only the separator flag is checked here; the id and enabled state in such a row are
            // fillers.
            if (!want.pszText) {
                EXPECT_TRUE(items[i]->isSeparator());
                continue;
            }
            // The raw text is compared, including the ampersand mnemonic and the tab before the
            // shortcut.
            EXPECT_EQ(items[i]->text(), QString::fromUtf16(want.pszText));
            EXPECT_EQ(items[i]->data().toInt(), want.nId);
            EXPECT_EQ(items[i]->isEnabled(), want.bEnabled);
        }
    }
}

TEST_F(FrameTest, ToolBarHasEightButtonsAndTwoSeparators) {
    QToolBar *bar = m_pFrame->GetToolBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->iconSize(), QSize(24, 12));
    QList<int> ids;
    for (QAction *action : bar->actions()) {
        // Separators become 0, so a single list comparison covers the buttons, their order and the
        // places of the gaps.
        ids << (action->isSeparator() ? 0 : action->data().toInt());
        if (!action->isSeparator()) {
            EXPECT_FALSE(action->icon().isNull());
            // The same action as the menu item: the same command.
            EXPECT_EQ(action, m_pFrame->FindAction(action->data().toInt()));
        }
    }
    EXPECT_EQ(ids, (QList<int>{ID_SGF, ID_MAIL_ME, ID_REQUEST, ID_TEMPO, ID_CANCEL, 0, ID_RECORD, ID_VARS, 0,
                               ID_HELP}));
}

TEST_F(FrameTest, HidingTheToolBarGivesTheViewMoreRoom) {
    m_pFrame->show();
    // Showing and laying out finish in the event loop; without this the height read next could be
    // the one from before the layout.
    QCoreApplication::processEvents();
    const int before = View().height();
    m_pFrame->OnCommand(ID_VIEW_TOOLBAR);
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_pFrame->GetToolBar()->isVisible());
    // The menu item's check mark has to follow the bar, also when the command does not come from a
    // click on the item.
    EXPECT_FALSE(m_pFrame->FindAction(ID_VIEW_TOOLBAR)->isChecked());
    EXPECT_GT(View().height(), before);
    m_pFrame->OnCommand(ID_VIEW_TOOLBAR);
    QCoreApplication::processEvents();
    EXPECT_EQ(View().height(), before);
}

TEST_F(FrameTest, SaveAsksForAFileOnceThenSavesThere) {
    m_pDoc->m_nBoardArea = 1;
    m_strPick = m_dir.filePath(QStringLiteral("mine.dat"));
    m_pFrame->OnCommand(ID_FILE_SAVE);
    EXPECT_EQ(m_nFileDialogs, 1);
    EXPECT_TRUE(QFile::exists(m_strPick));
    EXPECT_EQ(m_pFrame->windowTitle(), QStringLiteral("さぶれるβ - mine.dat"));

    // With the file gone, its existence after the second save proves that it was written again.
    QFile::remove(m_strPick);
    m_pFrame->OnCommand(ID_FILE_SAVE);
    EXPECT_EQ(m_nFileDialogs, 1); // the file last written
    EXPECT_TRUE(QFile::exists(m_strPick));
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(FrameTest, NewKeepsTheSettingsAndOpenReadsAFile) {
    m_pDoc->m_nBoardArea = 1;
    m_pDoc->m_strServerName = QStringLiteral("go.example");
    m_strPick = m_dir.filePath(QStringLiteral("club.dat"));
    m_pFrame->OnCommand(ID_FILE_SAVE);

    // New drops the file name, as the title shows, but leaves the settings and the current screen
    // alone.
    m_pFrame->OnCommand(ID_FILE_NEW);
    EXPECT_EQ(m_pFrame->windowTitle(), QStringLiteral("さぶれるβ - 無題"));
    EXPECT_EQ(m_pDoc->m_nBoardArea, 1);
    EXPECT_EQ(View().m_bBoardScreen, 1);

    // Both values are overwritten in memory, so only reading club.dat can bring back 1 and
    // go.example. m_strPick still names that file, so the open dialog picks it.
    m_pDoc->m_nBoardArea = 0;
    m_pDoc->m_strServerName = QStringLiteral("other");
    m_pFrame->OnCommand(ID_FILE_OPEN);
    EXPECT_EQ(m_pDoc->m_nBoardArea, 1);
    EXPECT_EQ(m_pDoc->m_strServerName, QStringLiteral("go.example"));
    EXPECT_EQ(m_pFrame->windowTitle(), QStringLiteral("さぶれるβ - club.dat"));
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(FrameTest, OpenOfAnUnreadableFileSaysSoAndKeepsTheTitle) {
    m_strPick = m_dir.filePath(QStringLiteral("nowhere.dat"));
    // Called directly, so no file dialog is involved and the single message comes from the failed
    // read.
    EXPECT_FALSE(m_pFrame->OpenSettingsFile(m_strPick));
    EXPECT_EQ(m_messages.size(), 1);
    EXPECT_EQ(m_pFrame->windowTitle(), QStringLiteral("さぶれるβ - 無題"));

    m_strPick.clear(); // cancelled
    m_pFrame->OnCommand(ID_FILE_OPEN);
    // Still one message: cancelling the dialog is not reported as an error.
    EXPECT_EQ(m_messages.size(), 1);
}

TEST_F(FrameTest, AFailedSaveIsReported) {
    // The parent directories do not exist, so the file cannot be created. The title must stay
    // untitled: a name that could not be written is not taken over.
    m_strPick = m_dir.filePath(QStringLiteral("no/such/dir/x.dat"));
    m_pFrame->OnCommand(ID_FILE_SAVE);
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_EQ(m_pFrame->windowTitle(), QStringLiteral("さぶれるβ - 無題"));
}

TEST_F(FrameTest, ViewCommandsArriveFromTheMenu) {
    m_pFrame->FindAction(ID_LAYOUT)->trigger(); // layout dialog, cancelled by the answer
    // A cancelled layout dialog leaves the view on the board screen.
    EXPECT_EQ(View().m_bBoardScreen, 1);
    const QString before = View().m_btnScreen->text();
    View().m_btnScreen->click();
    // The caption names the screen the button leads to, so it changes with each click.
    EXPECT_NE(View().m_btnScreen->text(), before);
}

// Qt's own texts (the font chooser, the edits' context menus) come in Japanese once the program has
// installed Qt's translation; the program's own dialogs carry no placeholder titles.
TEST(QtTranslation, QtsOwnDialogsAndMenusAreJapanese) {
    QTranslator translator;
    ASSERT_TRUE(CSabrelApp::InstallQtTranslation(translator)) << "qt6-translations-l10n missing?";
    // Takes the translator out on every way out of the test, a failed ASSERT included, so later
    // tests do not run with Japanese texts. Declared after the translator, it is destroyed before
    // it.
    struct CRemove {
        QTranslator &t;
        ~CRemove() { QCoreApplication::removeTranslator(&t); }
    } remove{translator};

    // Built after the translator is installed, because Qt looks these texts up while it creates
    // the widgets and menus.
    QLineEdit edit;
    // The caller owns the menu that createStandardContextMenu returns.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList items;
    for (QAction *action : menu->actions())
        items << action->text();
    // Searches for a part of the text, since the items also carry mnemonics and shortcuts; the
    // button check below needs the whole caption.
    EXPECT_TRUE(items.join(u' ').contains(QStringLiteral("コピー"))) << items.join(u' ').toStdString();

    QFontDialog chooser;
    // A native font dialog has no QPushButton children to look through.
    chooser.setOption(QFontDialog::DontUseNativeDialog);
    QStringList buttons;
    for (QPushButton *button : chooser.findChildren<QPushButton *>())
        buttons << button->text();
    EXPECT_TRUE(buttons.contains(QStringLiteral("キャンセル"))) << buttons.join(u' ').toStdString();

    CDoneDlg done;
    CCommand2Dlg command2;
    for (const QDialog *dlg :
         {static_cast<const QDialog *>(&done), static_cast<const QDialog *>(&command2)}) {
        EXPECT_NE(dlg->windowTitle(), QStringLiteral("Dialog"));
        EXPECT_NE(dlg->windowTitle(), QStringLiteral("done"));
    }
}

TEST_F(FrameTest, TheCommandsAServerLacksAreDisabledInTheMenuAndTheToolBar) {
    // record, request, tempo and cancel: NNGS has none of them.
    const int lacking[] = {ID_RECORD, ID_REQUEST, ID_TEMPO, ID_CANCEL};
    const int kept[] = {ID_SGF, ID_MAIL_ME, ID_VARS, ID_LOAD, ID_STORED, ID_HELP};
    // NNGS comes first, so the second pass also proves that the commands are enabled again after a
    // change of server.
    for (EServerDialect dialect : {EServerDialect::Nngs, EServerDialect::Classic}) {
        const bool bNngs = dialect == EServerDialect::Nngs;
        SCOPED_TRACE(bNngs ? "NNGS" : "other");
        View().SetDialect(dialect);
        // Menu and tool bar share one QAction per command, so looking at the action covers both.
        for (int nId : lacking)
            EXPECT_EQ(m_pFrame->FindAction(nId)->isEnabled(), !bNngs) << nId;
        for (int nId : kept)
            EXPECT_TRUE(m_pFrame->FindAction(nId)->isEnabled()) << nId;
    }
}

// The help menu tells a newcomer how to play the engine, watch a game and step through a record.
TEST_F(FrameTest, FirstStepsAreInTheHelpMenu) {
    QString shown;
    // Replaces the fixture's Answer for this test. If no message box opens, shown stays empty and
    // the checks below fail.
    View().m_fnRunModal = [&shown](QDialog &d) {
        if (auto *box = qobject_cast<QMessageBox *>(&d))
            shown = box->text();
        return int(QDialog::Accepted);
    };
    m_pFrame->FindAction(ID_FIRST_STEPS)->trigger();
    EXPECT_TRUE(shown.contains(u"gnugo")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(u"観戦開始＆中止"));
    EXPECT_TRUE(shown.contains(u"|<"));
}

} // namespace
