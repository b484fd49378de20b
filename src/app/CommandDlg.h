#pragma once
#include <QDialog>
#include <QString>

class QLineEdit;

// One server command's argument: a prompt across the top and one edit. "OK" leaves the edit's
// text in m_strValue.
class CCommandDlg : public QDialog {
    Q_OBJECT

public:
    explicit CCommandDlg(QWidget *parent = nullptr);

    QString m_strPrompt;
    QString m_strValue;

    // Reads the value into the member (bSaveAndValidate) or shows the members.
    void UpdateData(bool bSaveAndValidate);

public slots:
    void accept() override;

private:
    QLineEdit *m_pPrompt;
    QLineEdit *m_pValue;
};
