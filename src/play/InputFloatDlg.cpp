#include "play/InputFloatDlg.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/ControlId.h"
#include "platform/DataExchange.h"
#include "platform/DialogButtons.h"

CInputFloatDlg::CInputFloatDlg(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("数値の入力"));
    m_editPrompt = new QLineEdit(this);
    SetCtrlId(m_editPrompt, 1047);
    m_editPrompt->setReadOnly(true);
    m_editPrompt->setFocusPolicy(Qt::NoFocus);
    m_editValue = new QLineEdit(this);
    SetCtrlId(m_editValue, 1033);
    auto *box = new QVBoxLayout(this);
    box->addWidget(m_editPrompt);
    box->addWidget(m_editValue);
    box->addLayout(OkCancelButtons(this));
    UpdateData(false);
}

bool CInputFloatDlg::UpdateData(bool bSaveAndValidate) {
    if (bSaveAndValidate)
        return DdxFloat(m_editValue, m_fValue, this);
    m_editPrompt->setText(m_strPrompt);
    // The prompt is the value's caption; a reader announces it with the edit.
    m_editValue->setAccessibleName(m_strPrompt);
    // The shortest text that reads back as the same value: 0.5, 6.5, 0.
    m_editValue->setText(QString::number(double(m_fValue), 'g', 7));
    return true;
}

void CInputFloatDlg::accept() {
    if (UpdateData(true))
        QDialog::accept();
}
