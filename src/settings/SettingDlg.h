#pragma once
#include <QDialog>

class QCheckBox;
class QLineEdit;

// The environment settings: clock, two-click moves, sounds, the default times of a match
// request and the input-method flag. "OK" leaves the nine values in the members; a bad number
// keeps the dialog open.
class CSettingDlg : public QDialog {
    Q_OBJECT

public:
    explicit CSettingDlg(QWidget *parent = nullptr);

    int m_bClientClock = 0;
    int m_bTwoClickMove = 0;
    int m_bSoundOnMove = 0;
    int m_bSoundOnMessage = 0;
    int m_bSoundOnTimeWarning = 0;
    int m_nMainTime = 0;
    int m_nByoyomiTime = 0;
    int m_nConsiderTime = 0;
    int m_bNoImeControl = 0;

    // Reads the controls into the members (bSaveAndValidate) or fills them from the members.
    // False, with the message shown and the focus on the edit, at the first refused number.
    bool UpdateData(bool bSaveAndValidate);

public slots:
    void accept() override;

private:
    QCheckBox *m_pClientClock;
    QCheckBox *m_pTwoClickMove;
    QCheckBox *m_pSoundOnMove;
    QCheckBox *m_pSoundOnMessage;
    QCheckBox *m_pSoundOnTimeWarning;
    QLineEdit *m_pMainTime;
    QLineEdit *m_pByoyomiTime;
    QLineEdit *m_pConsiderTime;
    QCheckBox *m_pNoImeControl;
};
