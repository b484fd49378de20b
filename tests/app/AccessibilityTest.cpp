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

// A CMyEdit wraps the editor that takes the focus, so names and Tab order are looked up on that
// inner widget. Other controls stand for themselves, and a null pointer comes back as null.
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
        {IDC_LOGIN_NAME, u"ログイン名"}, {IDC_PASSWORD, u"パスワード"},   {IDC_GAMES_LIST, u"対局一覧"},
        {IDC_MESSAGE_LIST, u"会話欄"},   {IDC_WHO_LIST, u"入場者リスト"}, {IDC_INFO, u"情報欄"},
        {IDC_SEARCH, u"サーチ"},         {IDC_CONVERSATION, u"相手："},   {IDC_OUTPUT, u"サーバー出力"},
        {IDC_COMMAND, u"コマンド"},      {IDC_TELL_INPUT, u"発言"},       {IDC_BOARD_INPUT, u"碁盤の発言"},
        {IDC_BOARD_CHAT, u"碁盤の会話"},
    };
    for (const auto &c : cases) {
        // The ids go into the trace because a failed comparison prints just the two names, not
        // which control was asked.
        SCOPED_TRACE(c.nId);
        EXPECT_EQ(AccessibleName(fx.View().GetDlgItem(c.nId)), QString::fromUtf16(c.pszName));
    }
    // The edits whose name alone says little tell what they are for.
    for (int nId : {IDC_COMMAND, IDC_BOARD_INPUT}) {
        SCOPED_TRACE(nId);
        QAccessibleInterface *iface =
            QAccessible::queryAccessibleInterface(Focusable(fx.View().GetDlgItem(nId)));
        // ASSERT rather than EXPECT: the next line uses the pointer, so the test has to stop here
        // when it is null.
        ASSERT_NE(iface, nullptr);
        EXPECT_FALSE(iface->text(QAccessible::Description).isEmpty());
    }
    // A pane's text is readable under its name.
    QAccessibleInterface *info = QAccessible::queryAccessibleInterface(fx.View().GetDlgItem(IDC_INFO));
    ASSERT_NE(info, nullptr);
    // A name alone would let a reader announce the pane but not read it; the text interface is
    // what exposes the content.
    ASSERT_NE(info->textInterface(), nullptr);
}

// The ids Tab visits from the login edit, in order, until it comes back to it.
std::vector<int> TabCycle(CSabrelView &view) {
    QWidget *start = Focusable(view.GetDlgItem(IDC_LOGIN_NAME));
    std::vector<int> ids;
    QWidget *w = start;
    // The focus chain is a ring, so the walk normally ends on reaching start again. The limit
    // keeps the test from hanging if the ring never leads back there.
    for (int guard = 0; guard < 1000; ++guard) {
        w = w->nextInFocusChain();
        if (w == start)
            break;
        // The chain also holds widgets that Tab passes over: hidden, disabled or without Tab
        // focus. isVisibleTo asks whether the widget would show if the view did, so the walk works
        // even while the view itself is not on screen.
        if (!w->isVisibleTo(&view) || !(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled())
            continue;
        // Finds the id of a widget by trying the numbers from IDC_COMMAND to IDC_SEARCH. A control
        // with an id outside that range would be left out of the result without notice, so new ids
        // must fall inside it. Both sides are compared through Focusable, since the chain holds
        // the inner editor and not its wrapper.
        for (int nId = IDC_COMMAND; nId <= IDC_SEARCH; ++nId) {
            if (view.GetDlgItem(nId) && Focusable(view.GetDlgItem(nId)) == w)
                ids.push_back(nId);
        }
    }
    return ids;
}

// The login edit is missing from the expected lists because the walk starts there and stops on its
// return before recording it. The comparison is exact, so a control that is added, hidden or moved
// in the Tab order needs a change here.
TEST(Accessibility, TabVisitsEachScreenInReadingOrder) {
    CViewFixture fx;
    ASSERT_TRUE(fx.Created());
    CSabrelView &view = fx.View();
    // Created on the board screen, with the who group in its column.
    EXPECT_EQ(TabCycle(view),
              (std::vector<int>{IDC_PASSWORD, IDC_CONNECT, IDC_SCREEN, IDC_PLAY_BOARD, IDC_BOARD_CHAT,
                                IDC_BOARD_INPUT, IDC_WHO_REFRESH, IDC_STATS, IDC_MATCH, IDC_SEARCH,
                                IDC_WHO_LIST, IDC_MESSAGE_LIST, IDC_CHANNEL, IDC_CONVERSATION, IDC_TELL_INPUT,
                                IDC_OUTPUT, IDC_COMMAND}));
    // On the other screen the games controls and the information pane take the place of the three
    // board entries, between IDC_SCREEN and IDC_WHO_REFRESH. What comes before and after keeps its
    // order.
    view.ToggleScreen();
    EXPECT_EQ(TabCycle(view),
              (std::vector<int>{IDC_PASSWORD, IDC_CONNECT, IDC_SCREEN, IDC_GAMES_REFRESH, IDC_OBSERVE,
                                IDC_GAMES_LIST, IDC_INFO, IDC_WHO_REFRESH, IDC_STATS, IDC_MATCH, IDC_SEARCH,
                                IDC_WHO_LIST, IDC_MESSAGE_LIST, IDC_CHANNEL, IDC_CONVERSATION, IDC_TELL_INPUT,
                                IDC_OUTPUT, IDC_COMMAND}));
}

// Every control that Tab reaches in every dialog and the board control panel is read with a name.
TEST(Accessibility, EveryDialogControlHasAName) {
    // The table holds factories, not widgets, so a dialog is built when its turn comes and
    // destroyed before the next one. Dialogs whose prompt or labels come from the caller get them
    // here, followed by UpdateData(false), which carries members into the controls as in MFC.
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
            // Skips children that belong to another window, those Tab does not stop at, and those
            // with a focus proxy, since the focus then goes to the proxy instead.
            if (w->window() != dlg.get() || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
                continue;
            // One dialog can hold many controls, so the class name is added to the dialog's name
            // in a failure message.
            SCOPED_TRACE(w->metaObject()->className());
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
            ASSERT_NE(iface, nullptr);
            EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty());
        }
    }
}

} // namespace
