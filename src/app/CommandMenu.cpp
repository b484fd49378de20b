// The server commands of the "コマンド" menu, the tool bar and the who list's pop-up menu: a
// small dialog for the argument, then the command line.
#include "app/SabrelView.h"

#include <QAction>

#include "app/Command2Dlg.h"
#include "app/CommandDlg.h"
#include "app/CommandIds.h"
#include "messages/MyEdit.h"
#include "platform/ListCtrl.h"

namespace {
// How the value joins the command word.
enum class EValue {
    Optional, // a space and the value, only when there is a value
    Always,   // a space and the value, the space also when the value is empty
    Load,     // two "load" lines, one with each order of the two names
};

struct CServerCommand {
    int nId;
    const char16_t *pszPrompt;
    bool bTakesName; // the name selected in the who list is proposed
    const char16_t *pszCommand;
    EValue value;
};

const CServerCommand kCommands[] = {
    {ID_SGF, u"棋譜一覧を表示するユーザー名を入力してください", true, u"sgf", EValue::Optional},
    {ID_MAIL_ME, u"棋譜一覧(sgf)コマンドで作成した一覧の番号を入力してください", false, u"mail me",
     EValue::Always},
    {ID_REQUEST, u"棋譜一覧(sgf)コマンドで作成した一覧の番号を入力してください", false, u"request",
     EValue::Always},
    {ID_CANCEL, u"ゲーム番号を入力してください", false, u"cancel", EValue::Optional},
    {ID_RECORD, u"結果一覧を表示するユーザー名を入力してください", true, u"record", EValue::Optional},
    {ID_VARS, u"設定情報を表示するユーザー名を入力してください", true, u"vars", EValue::Optional},
    {ID_STORED, u"中断対局一覧を表示するユーザー名を入力してください", true, u"stored", EValue::Optional},
    {ID_LOAD, u"対局を再開する相手のユーザー名を入力してください", true, u"load", EValue::Load},
    {ID_HELP, u"ヘルプを見たいコマンドを入力してください。", false, u"help", EValue::Always},
};

const CServerCommand *FindCommand(int nId) {
    for (const CServerCommand &command : kCommands) {
        if (command.nId == nId)
            return &command;
    }
    return nullptr;
}

// " " and the value, or nothing for an empty value.
QString Optional(const QString &strValue) {
    return strValue.isEmpty() ? QString() : QStringLiteral(" ") + strValue;
}
} // namespace

bool CSabrelView::IsServerCommandAvailable(int nId) const {
    if (nId == ID_TEMPO)
        return !DialectCommandWord(m_eDialect, QStringLiteral("tempo")).isEmpty();
    const CServerCommand *command = FindCommand(nId);
    return !command || !DialectCommandWord(m_eDialect, QString::fromUtf16(command->pszCommand)).isEmpty();
}

void CSabrelView::UpdateServerCommands() {
    // The menu items and tool-bar buttons are the frame's actions, each carrying its command id.
    if (window() == this)
        return;
    for (QAction *action : window()->findChildren<QAction *>()) {
        const int nId = action->data().toInt();
        if (nId == ID_TEMPO || FindCommand(nId))
            action->setEnabled(IsServerCommandAvailable(nId));
    }
}

bool CSabrelView::OnServerCommand(int nId) {
    QStringList lines;
    if (nId != ID_TEMPO && !FindCommand(nId))
        return false;
    // A shortcut or a stale menu must not send what the server does not have.
    if (!IsServerCommandAvailable(nId))
        return true;
    if (nId == ID_TEMPO) {
        CCommand2Dlg dlg(this);
        dlg.m_strPrompt = QStringLiteral("棋譜再生速度を入力してください。");
        dlg.m_strLabel1 = QStringLiteral("再生速度（秒）");
        dlg.m_strLabel2 = QStringLiteral("ゲーム番号");
        dlg.UpdateData(false);
        if (RunModal(dlg) != QDialog::Accepted)
            return true;
        lines << QStringLiteral("tempo ") + dlg.m_strValue1 + Optional(dlg.m_strValue2);
    } else {
        const CServerCommand *command = FindCommand(nId);
        if (!command)
            return false;
        CCommandDlg dlg(this);
        if (command->bTakesName && m_listWho) {
            const int nRow = m_listWho->GetFirstSelectedItem();
            if (nRow >= 0)
                dlg.m_strValue = m_listWho->GetItemText(nRow, 0);
        }
        dlg.m_strPrompt = QString::fromUtf16(command->pszPrompt);
        dlg.UpdateData(false);
        if (RunModal(dlg) != QDialog::Accepted)
            return true;
        const QString strCommand = DialectCommandWord(m_eDialect, QString::fromUtf16(command->pszCommand));
        const QString &v = dlg.m_strValue;
        switch (command->value) {
        case EValue::Optional:
            lines << strCommand + Optional(v);
            break;
        case EValue::Always:
            lines << strCommand + QStringLiteral(" ") + v;
            break;
        case EValue::Load: {
            // Whichever of the two players stored the game, one of the two orders names it.
            const QString strLogin = m_editLoginName ? m_editLoginName->GetWindowText() : QString();
            lines << strCommand +
                         (v.isEmpty() ? QString() : QStringLiteral(" ") + v + QStringLiteral("-") + strLogin);
            lines << strCommand + QStringLiteral(" ") +
                         (v.isEmpty() ? QString() : strLogin + QStringLiteral("-") + v);
            break;
        }
        }
    }
    for (const QString &line : lines)
        SendCommand(line);
    // The answer is a listing, shown on the information screen.
    if ((nId == ID_SGF || nId == ID_RECORD) && m_bBoardScreen == 1)
        ToggleScreen();
    return true;
}
