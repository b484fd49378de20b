#pragma once
#include <QDialog>
#include <QString>

class CSabrelView;

// The board control panel: a small floating window that accompanies the board screen. Created
// once, hidden, by the view; the screen toggle shows and hides it.
class CBoardCtrlDlg : public QDialog {
    Q_OBJECT

public:
    explicit CBoardCtrlDlg(QWidget *parent = nullptr);

    int m_nMoveNo = 0;  // move number shown; 0 the empty board, m_nMoveMax the latest
    int m_nMoveMax = 0; // the shown board's move count
    CSabrelView *m_pView = nullptr;
    QString m_strStatus; // what the move shown was
    QString m_strCursor; // coordinate of the point under the mouse

    // Reads the controls into the members (bSaveAndValidate) or refreshes them from the members.
    // False when a control does not hold a valid value.
    bool UpdateData(bool bSaveAndValidate);
};
