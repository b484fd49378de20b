/*
 * Asks for the one argument of a server command. The caller sets the members and calls
 * UpdateData(false) to show them; OK stores the edit's text before closing.
 */
#include "app/CommandDlg.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/CommandPrompt.h"
#include "platform/ControlId.h"
#include "platform/DialogButtons.h"
#include "platform/DialogIds.h"

CCommandDlg::CCommandDlg(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("コマンド"));

    m_pPrompt = MakePromptEdit(this, IDC_COMMAND_PROMPT);
    m_pValue = new QLineEdit(this);
    SetCtrlId(m_pValue, IDC_COMMAND_VALUE);

    QHBoxLayout *buttons = OkCancelButtons(this);
    auto *box = new QVBoxLayout(this);
    box->addWidget(m_pPrompt);
    box->addWidget(m_pValue);
    box->addLayout(buttons);
    m_pValue->setFocus();
}

void CCommandDlg::UpdateData(bool bSaveAndValidate) {
    if (bSaveAndValidate) {
        m_strValue = m_pValue->text();
        return;
    }
    SetPromptText(m_pPrompt, m_strPrompt);
    // A screen reader names the edit by what it asks for.
    m_pValue->setAccessibleName(m_strPrompt);
    m_pValue->setText(m_strValue);
    // With the old value selected, typing replaces it.
    m_pValue->selectAll();
}

void CCommandDlg::accept() {
    // Must precede the base call, which ends the dialog; rejecting leaves m_strValue as it was.
    UpdateData(true);
    QDialog::accept();
}
