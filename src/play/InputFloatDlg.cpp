#include "play/InputFloatDlg.h"

#include <QLineEdit>

#include "platform/DataExchange.h"

CInputFloatDlg::CInputFloatDlg(QWidget *parent) : CInputNumberDlg(parent) {
    UpdateData(false);
}

bool CInputFloatDlg::UpdateData(bool bSaveAndValidate) {
    if (bSaveAndValidate)
        return DdxFloat(m_editValue, m_fValue, this);
    // The shortest text that reads back as the same value: 0.5, 6.5, 0.
    ShowPrompt(QString::number(double(m_fValue), 'g', 7));
    return true;
}
