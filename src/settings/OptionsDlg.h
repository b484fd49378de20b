#pragma once
#include <QDialog>

class QCheckBox;

// The program's own options, kept in "sabrel.ini" rather than in the settings file: reconnecting
// by itself after a lost connection, and which events ask for the user's attention while the
// window is in the background. "OK" leaves the values in the members.
class COptionsDlg : public QDialog {
    Q_OBJECT

public:
    explicit COptionsDlg(QWidget *parent = nullptr);

    bool m_bReconnect = false;
    bool m_bNotifyTell = true;
    bool m_bNotifyMatchRequest = true;
    bool m_bNotifyOpponentMove = true;
    bool m_bNotifyGameEnd = true;

    // Reads the check boxes into the members (bSaveAndValidate) or sets them from the members.
    void UpdateData(bool bSaveAndValidate);

public slots:
    void accept() override;

private:
    QCheckBox *m_pReconnect;
    QCheckBox *m_pNotifyTell;
    QCheckBox *m_pNotifyMatchRequest;
    QCheckBox *m_pNotifyOpponentMove;
    QCheckBox *m_pNotifyGameEnd;
};
