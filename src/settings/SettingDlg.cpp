/*
 * Builds the environment settings dialog and moves nine settings between its controls and its
 * public members. The owner sets the members, calls UpdateData(false) to show them, runs the
 * dialog and reads the members back once it was accepted. OK ends in accept(), which lets the
 * dialog close only when UpdateData(true) has taken all three numbers. Nothing is stored here:
 * saving is the caller's part.
 */
#include "settings/SettingDlg.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ControlId.h"
#include "platform/DataExchange.h"
#include "platform/DialogButtons.h"
#include "platform/DialogIds.h"

namespace {
// The parent owns the box, so the caller never deletes it.
QCheckBox *CheckBox(QWidget *parent, int nId, const QString &strCaption) {
    auto *box = new QCheckBox(strCaption, parent);
    SetCtrlId(box, nId);
    return box;
}

// DigitsOnly() bears on the typing; DdxInt() still decides at OK whether the number is taken.
QLineEdit *NumberEdit(QWidget *parent, int nId) {
    auto *edit = new QLineEdit(parent);
    SetCtrlId(edit, nId);
    DigitsOnly(edit);
    edit->setMaximumWidth(80);
    return edit;
}
} // namespace

CSettingDlg::CSettingDlg(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("環境設定"));

    // Qt's default Tab order follows the order of creation, so the controls are made in the order
    // in which they are laid out below.
    m_pClientClock = CheckBox(this, IDC_SETTING_CLIENT_CLOCK, QStringLiteral("クライアントクロックを使う"));
    m_pTwoClickMove = CheckBox(this, IDC_SETTING_TWO_CLICK_MOVE, QStringLiteral("着手時、２回クリックする"));
    m_pSoundOnMove = CheckBox(this, IDC_SETTING_SOUND_ON_MOVE, QStringLiteral("着手時に音を鳴らす"));
    m_pSoundOnMessage =
        CheckBox(this, IDC_SETTING_SOUND_ON_MESSAGE, QStringLiteral("メッセージ受信時に音を鳴らす"));
    m_pSoundOnTimeWarning = CheckBox(this, IDC_SETTING_SOUND_ON_TIME_WARNING,
                                     QStringLiteral("サーバーからの時間切れ警告時に音を鳴らす"));
    m_pMainTime = NumberEdit(this, IDC_SETTING_MAIN_TIME);
    m_pByoyomiTime = NumberEdit(this, IDC_SETTING_BYOYOMI_TIME);
    m_pConsiderTime = NumberEdit(this, IDC_SETTING_CONSIDER_TIME);
    m_pNoImeControl = CheckBox(this, IDC_SETTING_NO_IME_CONTROL, QStringLiteral("IMEを自動制御しない"));

    // Made without a parent; box takes ownership in addLayout().
    auto *times = new QFormLayout;
    times->addRow(QStringLiteral("持ち時間"), m_pMainTime);
    // The label counts this time in minutes for 25 moves, not in seconds for one move.
    times->addRow(QStringLiteral("秒読み(分/25手)"), m_pByoyomiTime);
    times->addRow(QStringLiteral("考慮時間"), m_pConsiderTime);
    QHBoxLayout *buttons = OkCancelButtons(this);
    auto *box = new QVBoxLayout(this);
    for (QCheckBox *check :
         {m_pClientClock, m_pTwoClickMove, m_pSoundOnMove, m_pSoundOnMessage, m_pSoundOnTimeWarning})
        box->addWidget(check);
    box->addLayout(times);
    box->addWidget(m_pNoImeControl);
    box->addLayout(buttons);
}

bool CSettingDlg::UpdateData(bool bSaveAndValidate) {
    if (!bSaveAndValidate) {
        // A check box shows any value other than 0 as checked.
        m_pClientClock->setChecked(m_bClientClock != 0);
        m_pTwoClickMove->setChecked(m_bTwoClickMove != 0);
        m_pSoundOnMove->setChecked(m_bSoundOnMove != 0);
        m_pSoundOnMessage->setChecked(m_bSoundOnMessage != 0);
        m_pSoundOnTimeWarning->setChecked(m_bSoundOnTimeWarning != 0);
        m_pMainTime->setText(QString::number(m_nMainTime));
        m_pByoyomiTime->setText(QString::number(m_nByoyomiTime));
        m_pConsiderTime->setText(QString::number(m_nConsiderTime));
        m_pNoImeControl->setChecked(m_bNoImeControl != 0);
        return true;
    }
    // The numbers first, in the order of the controls, so a refusal changes no member.
    int nMainTime = m_nMainTime;
    int nByoyomiTime = m_nByoyomiTime;
    int nConsiderTime = m_nConsiderTime;
    // The chain stops at the first refused number, so one message appears at a time. If the main
    // time passes and the byoyomi time is refused, the new main time is dropped with the locals.
    if (!DdxInt(m_pMainTime, nMainTime, this) || !DdxInt(m_pByoyomiTime, nByoyomiTime, this) ||
        !DdxInt(m_pConsiderTime, nConsiderTime, this))
        return false;
    // Flags leave as exactly 0 or 1, the values MendOutOfRange() accepts: a 5 that was shown as
    // checked comes back as 1.
    m_bClientClock = m_pClientClock->isChecked() ? 1 : 0;
    m_bTwoClickMove = m_pTwoClickMove->isChecked() ? 1 : 0;
    m_bSoundOnMove = m_pSoundOnMove->isChecked() ? 1 : 0;
    m_bSoundOnMessage = m_pSoundOnMessage->isChecked() ? 1 : 0;
    m_bSoundOnTimeWarning = m_pSoundOnTimeWarning->isChecked() ? 1 : 0;
    m_nMainTime = nMainTime;
    m_nByoyomiTime = nByoyomiTime;
    m_nConsiderTime = nConsiderTime;
    m_bNoImeControl = m_pNoImeControl->isChecked() ? 1 : 0;
    return true;
}

void CSettingDlg::accept() {
    // Skipping the base call is what keeps the dialog open after a refused number.
    if (UpdateData(true))
        QDialog::accept();
}
