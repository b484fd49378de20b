/*
 * Builds the prompt and value edits and leaves the kind of value to the derived class. Its
 * UpdateData(false) fills both edits through ShowPrompt, and accept() closes the dialog only when
 * its UpdateData(true) succeeds.
 */
#include "play/InputNumberDlg.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/ControlId.h"
#include "platform/DialogButtons.h"
#include "platform/DialogIds.h"

// UpdateData is still pure virtual while this constructor runs, so the first fill is left to the
// derived constructors.
CInputNumberDlg::CInputNumberDlg(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("数値の入力"));
    m_editPrompt = new QLineEdit(this);
    SetCtrlId(m_editPrompt, IDC_INPUT_PROMPT);
    m_editPrompt->setReadOnly(true);
    m_editPrompt->setFocusPolicy(Qt::NoFocus);
    m_editValue = new QLineEdit(this);
    SetCtrlId(m_editValue, IDC_INPUT_VALUE);
    auto *box = new QVBoxLayout(this);
    box->addWidget(m_editPrompt);
    box->addWidget(m_editValue);
    box->addLayout(OkCancelButtons(this));
}

void CInputNumberDlg::ShowPrompt(const QString &strValue) {
    // The prompt is copied at this moment: after changing m_strPrompt, call UpdateData(false)
    // again.
    m_editPrompt->setText(m_strPrompt);
    // The prompt is the value's caption; a reader announces it with the edit.
    m_editValue->setAccessibleName(m_strPrompt);
    m_editValue->setText(strValue);
}

void CInputNumberDlg::accept() {
    if (UpdateData(true))
        QDialog::accept();
}
