#pragma once
#include <QDialog>
#include <QString>

class QLineEdit;

// Asks for one number under a prompt. A text that is not a number keeps the dialog open with
// the platform's message.
class CInputFloatDlg : public QDialog {
    Q_OBJECT

public:
    explicit CInputFloatDlg(QWidget *parent = nullptr);

    QString m_strPrompt;
    float m_fValue = 0.5f;

    // False when the value box does not hold a number; the value then stays as it was.
    bool UpdateData(bool bSaveAndValidate);

public slots:
    void accept() override;

private:
    QLineEdit *m_editPrompt; // 1047
    QLineEdit *m_editValue;  // 1033
};
