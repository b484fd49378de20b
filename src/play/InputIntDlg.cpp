#include "play/InputIntDlg.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "platform/DataExchange.h"

CInputIntDlg::CInputIntDlg(QWidget *parent) : CInputNumberDlg(parent) {
    // Digits only, as the edit's style asks.
    m_editValue->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_editValue));
    UpdateData(false);
}

bool CInputIntDlg::UpdateData(bool bSaveAndValidate) {
    if (bSaveAndValidate)
        return DdxInt(m_editValue, m_nValue, this);
    ShowPrompt(QString::number(m_nValue));
    return true;
}
