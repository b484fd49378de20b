// Every item of the settings and command menus opens its dialog with its texts.
#include "support/Controls.h"
#include "support/MemoryCredentialStore.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/MainFrame.h"
#include "app/SabrelView.h"
#include "platform/DialogIds.h"
#include "settings/SabrelDoc.h"

namespace {

// Triggers each listed menu command and compares the dialog it opens with a table of titles and
// control texts. The test builds a document and a frame inside a temporary directory, then puts a
// lambda in place of the view's modal runner, so the dialog is inspected instead of waiting for a
// user. The lambda reads the controls through TextOf and answers Rejected, as a cancelled dialog
// would.
struct MenuDialog {
    int nId;
    const char16_t *pszTitle;
    // Control id and text: the prompt and labels of the command dialogs, captions elsewhere.
    std::vector<std::pair<int, const char16_t *>> texts;
};

const MenuDialog kDialogs[] = {
    {ID_FONT_SETTINGS,
     u"フォントの設定",
     {{IDC_FONT_TEXT, u"ターミナル"},
      {IDC_FONT_WHO, u"入場者"},
      {IDC_FONT_GAMES, u"対局一覧"},
      {IDC_FONT_BOARD, u"碁盤"},
      {IDC_FONT_BUTTONS, u"ボタン"},
      {IDC_FONT_SAVE, u"変更を保存する"},
      {IDOK, u"OK"},
      {IDCANCEL, u"キャンセル"}}},
    {ID_CONNECT_SETTINGS, u"接続設定", {{IDC_CONNECTION_SAVE, u"変更を保存"}}},
    {ID_ENVIRONMENT_SETTINGS,
     u"環境設定",
     {{IDC_SETTING_CLIENT_CLOCK, u"クライアントクロックを使う"},
      {IDC_SETTING_TWO_CLICK_MOVE, u"着手時、２回クリックする"},
      {IDC_SETTING_SOUND_ON_MOVE, u"着手時に音を鳴らす"},
      {IDC_SETTING_SOUND_ON_MESSAGE, u"メッセージ受信時に音を鳴らす"},
      {IDC_SETTING_SOUND_ON_TIME_WARNING, u"サーバーからの時間切れ警告時に音を鳴らす"},
      {IDC_SETTING_NO_IME_CONTROL, u"IMEを自動制御しない"}}},
    {ID_SGF, u"コマンド", {{IDC_COMMAND_PROMPT, u"棋譜一覧を表示するユーザー名を入力してください"}}},
    {ID_MAIL_ME,
     u"コマンド",
     {{IDC_COMMAND_PROMPT, u"棋譜一覧(sgf)コマンドで作成した一覧の番号を入力してください"}}},
    {ID_REQUEST,
     u"コマンド",
     {{IDC_COMMAND_PROMPT, u"棋譜一覧(sgf)コマンドで作成した一覧の番号を入力してください"}}},
    {ID_TEMPO,
     u"コマンド",
     {{IDC_COMMAND2_PROMPT, u"棋譜再生速度を入力してください。"},
      {IDC_COMMAND2_LABEL1, u"再生速度（秒）"},
      {IDC_COMMAND2_LABEL2, u"ゲーム番号"}}},
    {ID_CANCEL, u"コマンド", {{IDC_COMMAND_PROMPT, u"ゲーム番号を入力してください"}}},
    {ID_RECORD, u"コマンド", {{IDC_COMMAND_PROMPT, u"結果一覧を表示するユーザー名を入力してください"}}},
    {ID_VARS, u"コマンド", {{IDC_COMMAND_PROMPT, u"設定情報を表示するユーザー名を入力してください"}}},
    {ID_STORED, u"コマンド", {{IDC_COMMAND_PROMPT, u"中断対局一覧を表示するユーザー名を入力してください"}}},
    {ID_LOAD, u"コマンド", {{IDC_COMMAND_PROMPT, u"対局を再開する相手のユーザー名を入力してください"}}},
    {ID_HELP,
     u"コマンド",
     {{IDC_COMMAND_PROMPT, u"ヘルプを見たいコマンドを入力してください。"}, {IDCANCEL, u"キャンセル"}}},
};

// Returns a marker for a null pointer as well, since qobject_cast of null gives null: a missing
// control becomes a failed comparison with its id, not a crash.
QString TextOf(QWidget *w) {
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    // QAbstractButton covers push buttons, check boxes and radio buttons alike.
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return button->text();
    return QStringLiteral("<no control>");
}

TEST(CommandTexts, EveryMenuItemOpensItsDialogWithItsTexts) {
    // The current directory belongs to the whole process, so it is put back at the end for the
    // tests that follow.
    const QString strOldDir = QDir::currentPath();
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    CMemoryCredentialStore store;
    auto doc = std::make_unique<CSabrelDoc>(&store);
    auto frame = std::make_unique<CMainFrame>(doc.get(), nullptr);
    ASSERT_TRUE(frame->Create());
    for (const MenuDialog &d : kDialogs) {
        SCOPED_TRACE(d.nId);
        // Counted per entry: a command that opens nothing would otherwise pass, because the
        // expectations inside the lambda would not run.
        int nOpened = 0;
        // Captures this round's d and nOpened by reference, so it must be installed anew for each
        // entry.
        frame->GetView()->m_fnRunModal = [&](QDialog &dlg) {
            ++nOpened;
            EXPECT_EQ(dlg.windowTitle(), QString::fromUtf16(d.pszTitle));
            for (const auto &[nCtrl, pszText] : d.texts)
                EXPECT_EQ(TextOf(FindControl(&dlg, nCtrl)), QString::fromUtf16(pszText))
                    << "control " << nCtrl;
            return int(QDialog::Rejected);
        };
        QAction *action = frame->FindAction(d.nId);
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(action->isEnabled());
        action->trigger();
        EXPECT_EQ(nOpened, 1);
    }
    // The frame was given a raw pointer to the document, so it goes first. The directory is left
    // before QTemporaryDir deletes it.
    frame.reset();
    doc.reset();
    QDir::setCurrent(strOldDir);
}

} // namespace
