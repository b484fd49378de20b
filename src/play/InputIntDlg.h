#pragma once
#include <QDialog>
#include <QString>

class QLineEdit;

// Asks for one whole number under a prompt. A text that is not a whole number keeps the dialog open with
// the platform's message.
class CInputIntDlg : public QDialog {
    Q_OBJECT

public:
    explicit CInputIntDlg(QWidget *parent = nullptr);

    QString m_strPrompt;
    int m_nValue = 0;

    // False when the value box does not hold a whole number; the value then stays as it was.
    bool UpdateData(bool bSaveAndValidate);

public slots:
    void accept() override;

private:
    QLineEdit *m_editPrompt; // 1047
    QLineEdit *m_editValue;  // 1033
};
