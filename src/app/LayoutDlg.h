#pragma once
#include <QDialog>

class QCheckBox;
class QRadioButton;

// The layout dialog: whether the who list is always shown, and how much of the width the board
// takes. The choice is kept in the members when "OK" is pressed.
class CLayout : public QDialog {
    Q_OBJECT

public:
    CLayout(int bAlwaysShowWho, int nBoardArea, QWidget *parent = nullptr);

    int m_bAlwaysShowWho;
    int m_nBoardArea; // 0 half, 1 two thirds, -1 neither chosen
    int m_bSave = 0;  // write the settings file; unchecked every time

    // Reads the controls into the members (bSaveAndValidate) or fills them from the members.
    void UpdateData(bool bSaveAndValidate);

public slots:
    void accept() override;

private:
    QCheckBox *m_pAlwaysShowWho;
    QRadioButton *m_pHalf;
    QRadioButton *m_pTwoThirds;
    QCheckBox *m_pSave;
};
