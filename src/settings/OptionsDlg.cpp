/*
 * Shows five check boxes and copies their states to and from public bool members. The constructor
 * only builds the controls and does not read the members, so a caller sets the members, calls
 * UpdateData(false) to show them, and reads them back once the dialog is accepted.
 */
#include "settings/OptionsDlg.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

#include "platform/ControlId.h"
#include "platform/DialogButtons.h"
#include "platform/DialogIds.h"

namespace {
// The parent owns the returned box, so nobody deletes it by hand.
QCheckBox *CheckBox(QWidget *parent, int nId, const QString &strCaption) {
    auto *box = new QCheckBox(strCaption, parent);
    SetCtrlId(box, nId);
    return box;
}
} // namespace

COptionsDlg::COptionsDlg(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("オプション"));

    m_pReconnect = CheckBox(this, IDC_OPTIONS_RECONNECT, QStringLiteral("接続が切れたら自動で再接続する"));
    auto *notify = new QGroupBox(QStringLiteral("ウィンドウが後ろにあるときに知らせる"), this);
    m_pNotifyTell =
        CheckBox(notify, IDC_OPTIONS_NOTIFY_TELL, QStringLiteral("個人メッセージ(tell)を受け取ったとき"));
    m_pNotifyMatchRequest =
        CheckBox(notify, IDC_OPTIONS_NOTIFY_MATCH_REQUEST, QStringLiteral("対局の申し込みを受けたとき"));
    m_pNotifyOpponentMove =
        CheckBox(notify, IDC_OPTIONS_NOTIFY_OPPONENT_MOVE, QStringLiteral("自分の対局で相手が着手したとき"));
    m_pNotifyGameEnd =
        CheckBox(notify, IDC_OPTIONS_NOTIFY_GAME_END, QStringLiteral("自分の対局が終わったとき"));
    // The group box is the parent of these four and carries their layout, so they sit inside its
    // frame, apart from the reconnect box.
    auto *kinds = new QVBoxLayout(notify);
    for (QCheckBox *check : {m_pNotifyTell, m_pNotifyMatchRequest, m_pNotifyOpponentMove, m_pNotifyGameEnd})
        kinds->addWidget(check);

    auto *box = new QVBoxLayout(this);
    box->addWidget(m_pReconnect);
    box->addWidget(notify);
    box->addLayout(OkCancelButtons(this));
}

void COptionsDlg::UpdateData(bool bSaveAndValidate) {
    // One table serves both directions; an option left out of it would be neither shown nor read
    // back.
    const std::pair<QCheckBox *, bool *> pairs[] = {{m_pReconnect, &m_bReconnect},
                                                    {m_pNotifyTell, &m_bNotifyTell},
                                                    {m_pNotifyMatchRequest, &m_bNotifyMatchRequest},
                                                    {m_pNotifyOpponentMove, &m_bNotifyOpponentMove},
                                                    {m_pNotifyGameEnd, &m_bNotifyGameEnd}};
    for (const auto &[check, value] : pairs) {
        if (bSaveAndValidate)
            *value = check->isChecked();
        else
            check->setChecked(*value);
    }
}

// The members must be filled before the base call, which closes the dialog and emits accepted(),
// after which callers may read them.
void COptionsDlg::accept() {
    UpdateData(true);
    QDialog::accept();
}
