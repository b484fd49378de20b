#pragma once
#include <QDialog>
#include <QString>

class QLineEdit;

// Asks which position of the scoring phase the user agrees to; empty means the last one.
class CDoneDlg : public QDialog {
    Q_OBJECT

public:
    explicit CDoneDlg(QWidget *parent = nullptr);

    QString m_strBoardNo; // at most 3 characters

    void UpdateData(bool bSaveAndValidate);

public slots:
    void accept() override;

private:
    QLineEdit *m_editBoardNo; // IDC_INPUT_VALUE
};
