#pragma once
#include <QDialog>
#include <QString>

class QLineEdit;

// A server command with two arguments: a prompt across the top and two labelled edits, each in
// a frame of its own. "OK" leaves the edits' texts in m_strValue1 and m_strValue2.
class CCommand2Dlg : public QDialog {
    Q_OBJECT

public:
    explicit CCommand2Dlg(QWidget *parent = nullptr);

    QString m_strPrompt;
    QString m_strLabel1;
    QString m_strLabel2;
    QString m_strValue1;
    QString m_strValue2;

    // Reads the values into the members (bSaveAndValidate) or shows the members.
    void UpdateData(bool bSaveAndValidate);

public slots:
    void accept() override;

private:
    QLineEdit *m_pPrompt;
    QLineEdit *m_pLabel1;
    QLineEdit *m_pLabel2;
    QLineEdit *m_pValue1;
    QLineEdit *m_pValue2;
};
