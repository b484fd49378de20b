#pragma once
#include <QDialog>

class QLineEdit;

// The channel dialog: a channel number and three actions. Each action button closes the dialog
// with its own id as the result; Enter in the number field does not close it.
class CChannelDlg : public QDialog {
    Q_OBJECT

public:
    explicit CChannelDlg(QWidget *parent = nullptr);

    int m_nChannel = 1;

    // Fills the field from m_nChannel, or reads it back and checks the range; false (with the
    // message shown and the field focused) when the field holds no number from 1 to 99.
    bool UpdateData(bool bSaveAndValidate);

public slots:
    void accept() override;

private:
    // Ends the dialog with nId when the field is valid.
    void EndWith(int nId);

    QLineEdit *m_pNumber;
};
