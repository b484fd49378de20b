/*
 * Makes the shared number dialog hold an integer: digits are typed, and DdxInt reads them back
 * into m_nValue on OK.
 */
#include "play/InputIntDlg.h"

#include <QLineEdit>

#include "platform/DataExchange.h"

CInputIntDlg::CInputIntDlg(QWidget *parent) : CInputNumberDlg(parent) {
    DigitsOnly(m_editValue);
    UpdateData(false);
}

bool CInputIntDlg::UpdateData(bool bSaveAndValidate) {
    if (bSaveAndValidate)
        return DdxInt(m_editValue, m_nValue, this);
    ShowPrompt(QString::number(m_nValue));
    return true;
}
