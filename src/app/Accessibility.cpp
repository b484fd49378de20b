// Names of the view's controls for screen readers and the Tab order of both screens.
#include "app/SabrelView.h"

#include <QComboBox>
#include <QPushButton>

#include "messages/MyEdit.h"
#include "platform/ListCtrl.h"
#include "platform/TextPane.h"

namespace {
// The widget that takes the focus: an input edit is read through its inner editor.
QWidget *Focusable(QWidget *w) {
    if (auto *edit = qobject_cast<CMyEdit *>(w))
        return edit->Editor();
    return w;
}

void Name(QWidget *w, const QString &strName, const QString &strDescription = QString()) {
    w = Focusable(w);
    w->setAccessibleName(strName);
    if (!strDescription.isEmpty())
        w->setAccessibleDescription(strDescription);
}
} // namespace

void CSabrelView::SetUpAccessibility() {
    // The captions the view paints above or beside each control.
    Name(m_editLoginName, QStringLiteral("ログイン名"));
    Name(m_editPassword, QStringLiteral("パスワード"));
    Name(m_listGames, QStringLiteral("対局一覧"));
    Name(m_editInfo, QStringLiteral("情報欄"));
    Name(m_listWho, QStringLiteral("入場者リスト"));
    Name(m_editSearch, QStringLiteral("サーチ"));
    Name(m_comboRankLow, QStringLiteral("ランクの下限"), QStringLiteral("入場者リストに出す一番弱いランク"));
    Name(m_comboRankHigh, QStringLiteral("ランクの上限"), QStringLiteral("入場者リストに出す一番強いランク"));
    Name(m_listMessages, QStringLiteral("会話欄"));
    Name(m_editConversation, QStringLiteral("相手："));
    // Controls without a caption of their own.
    Name(m_editOutput, QStringLiteral("サーバー出力"), QStringLiteral("サーバーから受け取った文字"));
    Name(m_editCommand, QStringLiteral("コマンド"),
         QStringLiteral("サーバー出力の下の入力欄。サーバーへ送るコマンドを入力し、Enterで送ります"));
    Name(m_editTellInput, QStringLiteral("発言"),
         QStringLiteral("会話の相手へ送る文を入力し、Enterで送ります"));
    Name(m_editBoardChat, QStringLiteral("碁盤の会話"));
    Name(m_editBoardInput, QStringLiteral("碁盤の発言"),
         QStringLiteral("碁盤の下の入力欄。対局相手や観戦中の碁盤へ送る文を入力し、Enterで送ります"));

    // Top left to bottom right; the controls hidden on a screen are skipped by Tab, so one chain
    // serves both screens.
    const QWidget *const order[] = {
        m_editLoginName,    m_editPassword,      m_btnConnect,       m_btnScreen,     m_btnPlayBoard,
        m_btnObservedBoard, m_btnChooseObserved, m_btnGamesRefresh,  m_btnObserve,    m_listGames,
        m_editBoardChat,    m_editBoardInput,    m_editInfo,         m_btnWhoRefresh, m_btnStats,
        m_btnMatch,         m_editSearch,        m_comboRankLow,     m_comboRankHigh, m_listWho,
        m_listMessages,     m_btnChannel,        m_editConversation, m_editTellInput, m_editOutput,
        m_editCommand};
    QWidget *previous = nullptr;
    for (const QWidget *w : order) {
        QWidget *next = Focusable(const_cast<QWidget *>(w));
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    }
}
