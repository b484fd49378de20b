// The view's controls as a screen reader finds them: each edit, list and pane named by the
// caption painted for it, and Tab visiting the controls of each screen in reading order.
#include "support/ViewFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "app/AboutDlg.h"
#include "app/Command2Dlg.h"
#include "app/CommandDlg.h"
#include "app/LayoutDlg.h"
#include "messages/ChannelDlg.h"
#include "messages/MyEdit.h"
#include "play/BoardCtrlDlg.h"
#include "play/BoardSelectDlg.h"
#include "play/DoneDlg.h"
#include "play/InputFloatDlg.h"
#include "play/InputIntDlg.h"
#include "play/MatchDlg.h"
#include "play/ReceiveMatchDlg.h"
#include "settings/ConnectSetDlg.h"
#include "settings/FontSetDlg.h"
#include "settings/SettingDlg.h"

namespace {

QWidget *Focusable(QWidget *w) {
    auto *edit = qobject_cast<CMyEdit *>(w);
    return edit ? edit->Editor() : w;
}

QString AccessibleName(QWidget *w) {
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(Focusable(w));
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("<none>");
}

TEST(Accessibility, EditsListsAndPanesAreNamedByTheirCaptions) {
    CViewFixture fx;
    ASSERT_TRUE(fx.Created());
    const struct {
        int nId;
        const char16_t *pszName;
    } cases[] = {
        {102, u"ログイン名"},   {103, u"パスワード"}, {113, u"対局一覧"}, {123, u"会話欄"},
        {106, u"入場者リスト"}, {116, u"情報欄"},     {127, u"サーチ"},   {109, u"相手："},
        {105, u"サーバー出力"}, {101, u"コマンド"},   {107, u"発言"},     {121, u"碁盤の発言"},
        {122, u"碁盤の会話"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nId);
        EXPECT_EQ(AccessibleName(fx.View().GetDlgItem(c.nId)), QString::fromUtf16(c.pszName));
    }
    // The edits whose name alone says little tell what they are for.
    for (int nId : {101, 121}) {
        SCOPED_TRACE(nId);
        QAccessibleInterface *iface =
            QAccessible::queryAccessibleInterface(Focusable(fx.View().GetDlgItem(nId)));
        ASSERT_NE(iface, nullptr);
        EXPECT_FALSE(iface->text(QAccessible::Description).isEmpty());
    }
    // A pane's text is readable under its name.
    QAccessibleInterface *info = QAccessible::queryAccessibleInterface(fx.View().GetDlgItem(116));
    ASSERT_NE(info, nullptr);
    ASSERT_NE(info->textInterface(), nullptr);
}

// The ids Tab visits from the login edit, in order, until it comes back to it.
std::vector<int> TabCycle(CSabrelView &view) {
    QWidget *start = Focusable(view.GetDlgItem(102));
    std::vector<int> ids;
    QWidget *w = start;
    for (int guard = 0; guard < 1000; ++guard) {
        w = w->nextInFocusChain();
        if (w == start)
            break;
        if (!w->isVisibleTo(&view) || !(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled())
            continue;
        for (int nId = 101; nId <= 127; ++nId) {
            if (view.GetDlgItem(nId) && Focusable(view.GetDlgItem(nId)) == w)
                ids.push_back(nId);
        }
    }
    return ids;
}

TEST(Accessibility, TabVisitsEachScreenInReadingOrder) {
    CViewFixture fx;
    ASSERT_TRUE(fx.Created());
    CSabrelView &view = fx.View();
    // Created on the board screen, with the who group in its column.
    EXPECT_EQ(TabCycle(view), (std::vector<int>{103, 104, 117, 118, 122, 121, 110, 111, 112, 127, 106, 123,
                                                125, 109, 107, 105, 101}));
    view.ToggleScreen();
    EXPECT_EQ(TabCycle(view), (std::vector<int>{103, 104, 117, 114, 115, 113, 116, 110, 111, 112, 127, 106,
                                                123, 125, 109, 107, 105, 101}));
}

// Every control that Tab reaches in every dialog and the board control panel is read with a name.
TEST(Accessibility, EveryDialogControlHasAName) {
    const std::vector<std::pair<const char *, std::function<std::unique_ptr<QWidget>()>>> dialogs = {
        {"board control", [] { return std::make_unique<CBoardCtrlDlg>(); }},
        {"board select", [] { return std::make_unique<CBoardSelectDlg>(); }},
        {"done", [] { return std::make_unique<CDoneDlg>(); }},
        {"float",
         [] {
             auto dlg = std::make_unique<CInputFloatDlg>();
             dlg->m_strPrompt = QStringLiteral("コミ");
             dlg->UpdateData(false);
             return dlg;
         }},
        {"int",
         [] {
             auto dlg = std::make_unique<CInputIntDlg>();
             dlg->m_strPrompt = QStringLiteral("置石");
             dlg->UpdateData(false);
             return dlg;
         }},
        {"match", [] { return std::make_unique<CMatchDlg>(nullptr); }},
        {"receive match", [] { return std::make_unique<CReceiveMatchDlg>(); }},
        {"connect", [] { return std::make_unique<CConnectSetDlg>(); }},
        {"font", [] { return std::make_unique<CFontSetDlg>(nullptr); }},
        {"setting", [] { return std::make_unique<CSettingDlg>(); }},
        {"about", [] { return std::make_unique<CAboutDlg>(); }},
        {"layout", [] { return std::make_unique<CLayout>(1, 0); }},
        {"channel", [] { return std::make_unique<CChannelDlg>(); }},
        {"command",
         [] {
             auto dlg = std::make_unique<CCommandDlg>();
             dlg->m_strPrompt = QStringLiteral("ユーザー名を入力してください");
             dlg->UpdateData(false);
             return dlg;
         }},
        {"command 2",
         [] {
             auto dlg = std::make_unique<CCommand2Dlg>();
             dlg->m_strLabel1 = QStringLiteral("名前");
             dlg->m_strLabel2 = QStringLiteral("文");
             dlg->UpdateData(false);
             return dlg;
         }},
    };
    for (const auto &[pszName, make] : dialogs) {
        SCOPED_TRACE(pszName);
        const std::unique_ptr<QWidget> dlg = make();
        for (QWidget *w : dlg->findChildren<QWidget *>()) {
            if (w->window() != dlg.get() || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
                continue;
            SCOPED_TRACE(w->metaObject()->className());
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
            ASSERT_NE(iface, nullptr);
            EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty());
        }
    }
}

} // namespace
