#pragma once
#include <QDialog>
#include <QString>

class CSabrelView;

// A match request received from another player, shown until it is accepted or declined. Created
// once, hidden, by the view.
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
};
