#include "play/InputIntDlg.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "platform/ControlId.h"
#include "platform/DataExchange.h"
#include "platform/DialogButtons.h"

CInputIntDlg::CInputIntDlg(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("数値の入力"));
    m_editPrompt = new QLineEdit(this);
    SetCtrlId(m_editPrompt, 1047);
    m_editPrompt->setReadOnly(true);
    m_editPrompt->setFocusPolicy(Qt::NoFocus);
    m_editValue = new QLineEdit(this);
    SetCtrlId(m_editValue, 1033);
    // Digits only, as the edit's style asks.
    m_editValue->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_editValue));
    auto *box = new QVBoxLayout(this);
    box->addWidget(m_editPrompt);
    box->addWidget(m_editValue);
    box->addLayout(OkCancelButtons(this));
    UpdateData(false);
}

bool CInputIntDlg::UpdateData(bool bSaveAndValidate) {
    if (bSaveAndValidate)
        return DdxInt(m_editValue, m_nValue, this);
    m_editPrompt->setText(m_strPrompt);
    // The prompt is the value's caption; a reader announces it with the edit.
    m_editValue->setAccessibleName(m_strPrompt);
    m_editValue->setText(QString::number(m_nValue));
    return true;
}

void CInputIntDlg::accept() {
    if (UpdateData(true))
        QDialog::accept();
}
