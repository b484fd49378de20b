#pragma once
#include "play/InputNumberDlg.h"

// Asks for one whole number under a prompt.
class CInputIntDlg : public CInputNumberDlg {
    Q_OBJECT

public:
    explicit CInputIntDlg(QWidget *parent = nullptr);

    int m_nValue = 0;

    bool UpdateData(bool bSaveAndValidate) override;
};
