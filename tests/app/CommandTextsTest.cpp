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
#include "settings/SabrelDoc.h"

namespace {

struct MenuDialog {
    int nId;
    const char16_t *pszTitle;
    // Control id and text: the prompt and labels of the command dialogs, captions elsewhere.
    std::vector<std::pair<int, const char16_t *>> texts;
};

const MenuDialog kDialogs[] = {
    {ID_FONT_SETTINGS,
     u"フォントの設定",
     {{1000, u"ターミナル"},
      {1001, u"入場者"},
      {1002, u"対局一覧"},
      {1003, u"碁盤"},
      {1004, u"ボタン"},
      {1005, u"変更を保存する"},
      {1, u"OK"},
      {2, u"キャンセル"}}},
    {ID_CONNECT_SETTINGS, u"接続設定", {{1014, u"変更を保存"}}},
    {ID_ENVIRONMENT_SETTINGS,
     u"環境設定",
     {{1053, u"クライアントクロックを使う"},
      {1054, u"着手時、２回クリックする"},
      {1055, u"着手時に音を鳴らす"},
      {1056, u"メッセージ受信時に音を鳴らす"},
      {1057, u"サーバーからの時間切れ警告時に音を鳴らす"},
      {1066, u"IMEを自動制御しない"}}},
    {ID_SGF, u"コマンド", {{1033, u"棋譜一覧を表示するユーザー名を入力してください"}}},
    {ID_MAIL_ME, u"コマンド", {{1033, u"棋譜一覧(sgf)コマンドで作成した一覧の番号を入力してください"}}},
    {ID_REQUEST, u"コマンド", {{1033, u"棋譜一覧(sgf)コマンドで作成した一覧の番号を入力してください"}}},
    {ID_TEMPO,
     u"コマンド",
     {{1033, u"棋譜再生速度を入力してください。"}, {1063, u"再生速度（秒）"}, {1064, u"ゲーム番号"}}},
    {ID_CANCEL, u"コマンド", {{1033, u"ゲーム番号を入力してください"}}},
    {ID_RECORD, u"コマンド", {{1033, u"結果一覧を表示するユーザー名を入力してください"}}},
    {ID_VARS, u"コマンド", {{1033, u"設定情報を表示するユーザー名を入力してください"}}},
    {ID_STORED, u"コマンド", {{1033, u"中断対局一覧を表示するユーザー名を入力してください"}}},
    {ID_LOAD, u"コマンド", {{1033, u"対局を再開する相手のユーザー名を入力してください"}}},
    {ID_HELP, u"コマンド", {{1033, u"ヘルプを見たいコマンドを入力してください。"}, {2, u"キャンセル"}}},
};

QString TextOf(QWidget *w) {
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return button->text();
    return QStringLiteral("<no control>");
}

TEST(CommandTexts, EveryMenuItemOpensItsDialogWithItsTexts) {
    const QString strOldDir = QDir::currentPath();
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    CMemoryCredentialStore store;
    auto doc = std::make_unique<CSabrelDoc>(&store);
    auto frame = std::make_unique<CMainFrame>(doc.get(), nullptr);
    ASSERT_TRUE(frame->Create());
    for (const MenuDialog &d : kDialogs) {
        SCOPED_TRACE(d.nId);
        int nOpened = 0;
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
    frame.reset();
    doc.reset();
    QDir::setCurrent(strOldDir);
}

} // namespace
