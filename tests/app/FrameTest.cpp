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

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_strOldDir = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        m_pDoc = std::make_unique<CSabrelDoc>(&m_store);
        m_pFrame = std::make_unique<CMainFrame>(m_pDoc.get(), nullptr);
        ASSERT_TRUE(m_pFrame->Create());
        View().m_fnRunModal = [this](QDialog &dlg) { return Answer(dlg); };
    }
    void TearDown() override {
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
            ++m_nFileDialogs;
            if (m_strPick.isEmpty())
                return QDialog::Rejected;
            files->selectFile(m_strPick);
            return QDialog::Accepted;
        }
        return QDialog::Rejected;
    }

    QString m_strOldDir;
    QTemporaryDir m_dir;
    CMemoryCredentialStore m_store;
    std::unique_ptr<CSabrelDoc> m_pDoc;
    std::unique_ptr<CMainFrame> m_pFrame;
    QString m_strPick;
    QStringList m_messages;
    int m_nFileDialogs = 0;
};

TEST_F(FrameTest, FixedSizeFromTheWorkAreaEdges) {
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize edges(work.x() + work.width(), work.y() + work.height());
    EXPECT_EQ(m_pFrame->minimumSize(), edges);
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
    const struct {
        const char16_t *pszTitle;
        std::vector<Item> items;
    } menus[] = {
        {u"ファイル(&F)",
         {{u"棋譜を開く...", 32840, true},
          {u"棋譜を保存...", 32841, true},
          {nullptr, 0, true},
          {u"アプリケーションの終了(&X)", 57665, true}}},
        {u"編集(&E)",
         {{u"元に戻す\tCtrl+Z(&U)", 57643, false},
          {u"切り取り\tCtrl+X(&T)", 57635, false},
          {u"コピー\tCtrl+C(&C)", 57634, false},
          {u"貼り付け\tCtrl+V(&P)", 57637, false}}},
        {u"設定(&S)",
         {{u"フォント", 32772, true},
          {u"画面レイアウト", 32773, true},
          {u"接続設定", 32775, true},
          {u"環境設定", 32776, true},
          {nullptr, 0, true},
          {u"オプション...", 32900, true}}},
        {u"表示(&V)", {{u"ツール バー(&T)", 59392, true}}},
        {u"コマンド",
         {{u"棋譜一覧(sgf)", 32780, true},
          {u"取り寄せ(mail me)", 32781, true},
          {nullptr, 0, true},
          {u"棋譜再生(request)", 32795, true},
          {u"再生速度(tempo)", 32796, true},
          {u"再生終了(cancel)", 32797, true},
          {nullptr, 0, true},
          {u"対局結果(record)", 32782, true},
          {u"設定情報(vars)", 32809, true},
          {nullptr, 0, true},
          {u"中断対局一覧(stored)", 32818, true},
          {u"中断対局再開(load)", 32816, true},
          {nullptr, 0, true},
          {u"コマンドヘルプ(help)", 32794, true}}},
        {u"ヘルプ(&H)",
         {{u"はじめての方へ(&F)...", 32901, true}, {u"バージョン情報 Sabrel(&A)...", 57664, true}}},
    };
    const QList<QAction *> bar = m_pFrame->menuBar()->actions();
    ASSERT_EQ(bar.size(), int(std::size(menus)));
    for (int m = 0; m < bar.size(); ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(bar[m]->text(), QString::fromUtf16(menus[m].pszTitle));
        const QList<QAction *> items = bar[m]->menu()->actions();
        ASSERT_EQ(items.size(), int(menus[m].items.size()));
        for (int i = 0; i < items.size(); ++i) {
            SCOPED_TRACE(i);
            const Item &want = menus[m].items[i];
            if (!want.pszText) {
                EXPECT_TRUE(items[i]->isSeparator());
                continue;
            }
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
        ids << (action->isSeparator() ? 0 : action->data().toInt());
        if (!action->isSeparator()) {
            EXPECT_FALSE(action->icon().isNull());
            // The same action as the menu item: the same command.
            EXPECT_EQ(action, m_pFrame->FindAction(action->data().toInt()));
        }
    }
    EXPECT_EQ(ids, (QList<int>{32780, 32781, 32795, 32796, 32797, 0, 32782, 32809, 0, 32794}));
}

TEST_F(FrameTest, HidingTheToolBarGivesTheViewMoreRoom) {
    m_pFrame->show();
    QCoreApplication::processEvents();
    const int before = View().height();
    m_pFrame->OnCommand(59392);
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_pFrame->GetToolBar()->isVisible());
    EXPECT_FALSE(m_pFrame->FindAction(59392)->isChecked());
    EXPECT_GT(View().height(), before);
    m_pFrame->OnCommand(59392);
    QCoreApplication::processEvents();
    EXPECT_EQ(View().height(), before);
}

TEST_F(FrameTest, SaveAsksForAFileOnceThenSavesThere) {
    m_pDoc->m_nBoardArea = 1;
    m_strPick = m_dir.filePath(QStringLiteral("mine.dat"));
    m_pFrame->OnCommand(57603);
    EXPECT_EQ(m_nFileDialogs, 1);
    EXPECT_TRUE(QFile::exists(m_strPick));
    EXPECT_EQ(m_pFrame->windowTitle(), QStringLiteral("さぶれるβ - mine.dat"));

    QFile::remove(m_strPick);
    m_pFrame->OnCommand(57603);
    EXPECT_EQ(m_nFileDialogs, 1); // the file last written
    EXPECT_TRUE(QFile::exists(m_strPick));
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(FrameTest, NewKeepsTheSettingsAndOpenReadsAFile) {
    m_pDoc->m_nBoardArea = 1;
    m_pDoc->m_strServerName = QStringLiteral("go.example");
    m_strPick = m_dir.filePath(QStringLiteral("club.dat"));
    m_pFrame->OnCommand(57603);

    m_pFrame->OnCommand(57600);
    EXPECT_EQ(m_pFrame->windowTitle(), QStringLiteral("さぶれるβ - 無題"));
    EXPECT_EQ(m_pDoc->m_nBoardArea, 1);
    EXPECT_EQ(View().m_bBoardScreen, 1);

    m_pDoc->m_nBoardArea = 0;
    m_pDoc->m_strServerName = QStringLiteral("other");
    m_pFrame->OnCommand(57601);
    EXPECT_EQ(m_pDoc->m_nBoardArea, 1);
    EXPECT_EQ(m_pDoc->m_strServerName, QStringLiteral("go.example"));
    EXPECT_EQ(m_pFrame->windowTitle(), QStringLiteral("さぶれるβ - club.dat"));
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(FrameTest, OpenOfAnUnreadableFileSaysSoAndKeepsTheTitle) {
    m_strPick = m_dir.filePath(QStringLiteral("nowhere.dat"));
    EXPECT_FALSE(m_pFrame->OpenSettingsFile(m_strPick));
    EXPECT_EQ(m_messages.size(), 1);
    EXPECT_EQ(m_pFrame->windowTitle(), QStringLiteral("さぶれるβ - 無題"));

    m_strPick.clear(); // cancelled
    m_pFrame->OnCommand(57601);
    EXPECT_EQ(m_messages.size(), 1);
}

TEST_F(FrameTest, AFailedSaveIsReported) {
    m_strPick = m_dir.filePath(QStringLiteral("no/such/dir/x.dat"));
    m_pFrame->OnCommand(57603);
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_EQ(m_pFrame->windowTitle(), QStringLiteral("さぶれるβ - 無題"));
}

TEST_F(FrameTest, ViewCommandsArriveFromTheMenu) {
    m_pFrame->FindAction(32773)->trigger(); // layout dialog, cancelled by the answer
    EXPECT_EQ(View().m_bBoardScreen, 1);
    const QString before = View().m_btnScreen->text();
    View().m_btnScreen->click();
    EXPECT_NE(View().m_btnScreen->text(), before);
}

// Qt's own texts (the font chooser, the edits' context menus) come in Japanese once the program has
// installed Qt's translation; the program's own dialogs carry no placeholder titles.
TEST(QtTranslation, QtsOwnDialogsAndMenusAreJapanese) {
    QTranslator translator;
    ASSERT_TRUE(CSabrelApp::InstallQtTranslation(translator)) << "qt6-translations-l10n missing?";
    struct CRemove {
        QTranslator &t;
        ~CRemove() { QCoreApplication::removeTranslator(&t); }
    } remove{translator};

    QLineEdit edit;
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList items;
    for (QAction *action : menu->actions())
        items << action->text();
    EXPECT_TRUE(items.join(u' ').contains(QStringLiteral("コピー"))) << items.join(u' ').toStdString();

    QFontDialog chooser;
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
    // record 32782, request 32795, tempo 32796, cancel 32797: NNGS has none of them.
    const int lacking[] = {32782, 32795, 32796, 32797};
    const int kept[] = {32780, 32781, 32809, 32816, 32818, 32794};
    for (EServerDialect dialect : {EServerDialect::Nngs, EServerDialect::Classic}) {
        const bool bNngs = dialect == EServerDialect::Nngs;
        SCOPED_TRACE(bNngs ? "NNGS" : "other");
        View().SetDialect(dialect);
        for (int nId : lacking)
            EXPECT_EQ(m_pFrame->FindAction(nId)->isEnabled(), !bNngs) << nId;
        for (int nId : kept)
            EXPECT_TRUE(m_pFrame->FindAction(nId)->isEnabled()) << nId;
    }
}

// The help menu tells a newcomer how to play the engine, watch a game and step through a record.
TEST_F(FrameTest, FirstStepsAreInTheHelpMenu) {
    QString shown;
    View().m_fnRunModal = [&shown](QDialog &d) {
        if (auto *box = qobject_cast<QMessageBox *>(&d))
            shown = box->text();
        return int(QDialog::Accepted);
    };
    m_pFrame->FindAction(32901)->trigger();
    EXPECT_TRUE(shown.contains(u"gnugo")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(u"観戦開始＆中止"));
    EXPECT_TRUE(shown.contains(u"|<"));
}

} // namespace
