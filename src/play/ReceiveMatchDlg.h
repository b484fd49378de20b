#pragma once
#include <QDialog>
#include <QString>

class CSabrelView;
class QLineEdit;

// A match request received from another player, shown until it is accepted or declined. Created
// once, hidden, by the view. The close box and Esc decline, like the "断る" button.
class CReceiveMatchDlg : public QDialog {
    Q_OBJECT

public:
    explicit CReceiveMatchDlg(QWidget *parent = nullptr);

    QString m_strName;
    QString m_strColor;
    QString m_strSize;
    QString m_strTime;
    QString m_strByoyomi;
    CSabrelView *m_pView = nullptr;
    QString m_strConsiderTime;

    // Every edit is read-only, so only the refresh from the members does anything.
    bool UpdateData(bool bSaveAndValidate);

public slots:
    void accept() override;
    void reject() override;

private:
    QLineEdit *m_pName;
    QLineEdit *m_pColor;
    QLineEdit *m_pSize;
    QLineEdit *m_pTime;
    QLineEdit *m_pByoyomi;
    QLineEdit *m_pConsiderTime;
};
