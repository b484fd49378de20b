#pragma once
#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;

// The connection settings: server, port, and the login name and password stored for the next
// start. "OK" leaves the values in the members; a bad port keeps the dialog open.
class CConnectSetDlg : public QDialog {
    Q_OBJECT

public:
    explicit CConnectSetDlg(QWidget *parent = nullptr);

    QString m_strServerName;
    int m_nServerPort = 0;
    QString m_strStoredLoginName;
    QString m_strStoredPassword;
    int m_bSave = 0; // write the settings file; unchecked every time

    // Reads the controls into the members (bSaveAndValidate) or fills them from the members.
    // False, with the message shown and the focus on the control, when the port is refused.
    bool UpdateData(bool bSaveAndValidate);

public slots:
    void accept() override;

private:
    QLineEdit *m_pServerName;
    QLineEdit *m_pPort;
    QLineEdit *m_pLoginName;
    QLineEdit *m_pPassword;
    QCheckBox *m_pSave;
};
