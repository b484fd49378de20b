#pragma once
#include <QDialog>
#include <QStringList>

class QListWidget;

// Lets the user pick one of the observed boards from a list, one row per board in slot order.
class CBoardSelectDlg : public QDialog {
    Q_OBJECT

public:
    explicit CBoardSelectDlg(QWidget *parent = nullptr);

    QListWidget *m_listBoards; // IDC_BOARD_SELECT_LIST
    QStringList m_arrRows;     // filled by the caller before OnInitDialog
    int m_nSelected = 0;       // the slot chosen: row k stands for slot k + 1; 0 = none

    // Puts the rows into the list.
    void OnInitDialog();

public slots:
    void accept() override;
};
