/*
 * Lets the user edit the server name, port, login name and password, with a box for saving the
 * change. UpdateData(false) copies the members into the controls; UpdateData(true) copies them
 * back once the port has passed its range check. accept() closes the dialog only when that copy
 * succeeds.
 */
#include "settings/ConnectSetDlg.h"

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
constexpr int kMinPort = 0;
constexpr int kMaxPort = 10000;
} // namespace

// The controls start empty: the stored values appear after UpdateData(false).
CConnectSetDlg::CConnectSetDlg(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("接続設定"));

    m_pServerName = new QLineEdit(this);
    SetCtrlId(m_pServerName, IDC_CONNECTION_SERVER_NAME);
    m_pPort = new QLineEdit(this);
    SetCtrlId(m_pPort, IDC_CONNECTION_PORT);
    // Digits only, as typed; the range is checked on "OK".
    DigitsOnly(m_pPort);
    m_pLoginName = new QLineEdit(this);
    SetCtrlId(m_pLoginName, IDC_CONNECTION_LOGIN_NAME);
    m_pPassword = new QLineEdit(this);
    SetCtrlId(m_pPassword, IDC_CONNECTION_PASSWORD);
    m_pPassword->setEchoMode(QLineEdit::Password);
    m_pSave = new QCheckBox(QStringLiteral("変更を保存"), this);
    SetCtrlId(m_pSave, IDC_CONNECTION_SAVE);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("サーバー名"), m_pServerName);
    form->addRow(QStringLiteral("ポート"), m_pPort);
    form->addRow(QStringLiteral("ログイン名"), m_pLoginName);
    form->addRow(QStringLiteral("パスワード"), m_pPassword);
    m_pServerName->setMinimumWidth(200);
    // Yields a layout, unlike the function of the same name in play/OkCancelButtons.h, which
    // yields a widget.
    QHBoxLayout *buttons = OkCancelButtons(this);
    auto *box = new QVBoxLayout(this);
    box->addLayout(form);
    box->addWidget(m_pSave);
    box->addLayout(buttons);
}

bool CConnectSetDlg::UpdateData(bool bSaveAndValidate) {
    if (!bSaveAndValidate) {
        m_pServerName->setText(m_strServerName);
        m_pPort->setText(QString::number(m_nServerPort));
        m_pLoginName->setText(m_strStoredLoginName);
        m_pPassword->setText(m_strStoredPassword);
        m_pSave->setChecked(m_bSave != 0);
        return true;
    }
    // A local copy checked before anything is stored, so a refused port leaves m_nServerPort and
    // the other members as they were.
    int nPort = m_nServerPort;
    if (!DdxIntRange(m_pPort, nPort, kMinPort, kMaxPort, this))
        return false;
    m_strServerName = m_pServerName->text();
    m_nServerPort = nPort;
    m_strStoredLoginName = m_pLoginName->text();
    m_strStoredPassword = m_pPassword->text();
    m_bSave = m_pSave->isChecked() ? 1 : 0;
    return true;
}

void CConnectSetDlg::accept() {
    // A refused port keeps the dialog open for correction.
    if (UpdateData(true))
        QDialog::accept();
}
