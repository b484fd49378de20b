#pragma once
#include <QDialog>
#include <QString>

class QLineEdit;

// A match request received from another player, shown until it is accepted or declined. Created
// once, hidden, by the view. "OK" emits accepted() (QDialog's own); "断る", the close box and Esc
// emit declined(). What is sent is the view's business.
class CReceiveMatchDlg : public QDialog {
    Q_OBJECT

public:
    explicit CReceiveMatchDlg(QWidget *parent = nullptr);

    QString m_strName;
    QString m_strColor;
    QString m_strSize;
    QString m_strTime;
    QString m_strByoyomi;
    QString m_strConsiderTime;

    // Every edit is read-only, so only the refresh from the members does anything.
    bool UpdateData(bool bSaveAndValidate);

signals:
    void declined();

public slots:
    void reject() override;

private:
    QLineEdit *m_pName;
    QLineEdit *m_pColor;
    QLineEdit *m_pSize;
    QLineEdit *m_pTime;
    QLineEdit *m_pByoyomi;
    QLineEdit *m_pConsiderTime;
};
