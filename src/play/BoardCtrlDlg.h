#pragma once
#include <QDialog>
#include <QString>

class CSabrelView;
class QLineEdit;
class QPushButton;

// The board control panel: a small floating window that accompanies the board screen. Created
// once, hidden, by the view; the screen toggle shows and hides it. It steps through the record
// of the shown board and sends the game commands of the played game.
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
    // False when a control does not hold a valid value; the member then keeps its value.
    bool UpdateData(bool bSaveAndValidate);

    // Routes a button of the panel (ids 1019 to 1046) to its handler; false when it has none.
    bool OnCommand(int nId);
    // Shows move m_nMoveNo on the board: following the latest move when it is the last one.
    void ApplyMoveNumber();

    void OnNavigate(int nId);
    void OnMoveNoChanged();
    void OnDone();
    void OnHandicap();
    void OnKomi();

    // The control with the given id, or null.
    QWidget *GetDlgItem(int nId) const;

protected:
    // Enter hides the panel as Esc does; no button is pressed by it.
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLineEdit *m_editMoveNo = nullptr; // 1025
    QLineEdit *m_editStatus = nullptr; // 1033
    QLineEdit *m_editCursor = nullptr; // 1067
};
