#pragma once
#include "play/InputNumberDlg.h"

// Asks for one number under a prompt.
class CInputFloatDlg : public CInputNumberDlg {
    Q_OBJECT

public:
    explicit CInputFloatDlg(QWidget *parent = nullptr);

    float m_fValue = 0.5f;

    bool UpdateData(bool bSaveAndValidate) override;
};
