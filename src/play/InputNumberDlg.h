#pragma once
#include <QDialog>
#include <QString>

class QLineEdit;

// The face the number dialogs share: a read-only prompt above one value edit, then OK and
// Cancel. A text that the dialog cannot take keeps it open with the platform's message.
class CInputNumberDlg : public QDialog {
    Q_OBJECT

public:
    QString m_strPrompt;

    // False when the value box does not hold a value of the dialog's kind; the value then stays
    // as it was.
    virtual bool UpdateData(bool bSaveAndValidate) = 0;

public slots:
    void accept() override;

protected:
    explicit CInputNumberDlg(QWidget *parent);
    // Shows the prompt, which is the value's caption for a reader too, and the value's text.
    void ShowPrompt(const QString &strValue);

    QLineEdit *m_editPrompt; // IDC_INPUT_PROMPT
    QLineEdit *m_editValue;  // IDC_INPUT_VALUE
};
