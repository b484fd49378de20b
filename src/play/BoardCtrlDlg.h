#pragma once
#include <QDialog>
#include <QPoint>
#include <QString>

#include <functional>

class QLineEdit;
class QPushButton;

// The board control panel: a small floating window that accompanies the board screen. Created
// once, hidden, by the view; the screen toggle shows and hides it. It steps through the record
// of the shown board and asks for the game commands of the played game: it emits what the user
// chose, and the view shows the move or sends the command.
class CBoardCtrlDlg : public QDialog {
    Q_OBJECT

public:
    // fnRunModal runs the done, handicap and komi dialogs modally (the view's runner).
    explicit CBoardCtrlDlg(std::function<int(QDialog &)> fnRunModal = {}, QWidget *parent = nullptr);

    int m_nMoveNo = 0;   // move number shown; 0 the empty board, m_nMoveMax the latest
    int m_nMoveMax = 0;  // the shown board's move count
    QString m_strStatus; // what the move shown was
    QString m_strCursor; // coordinate of the point under the mouse

    // Reads the controls into the members (bSaveAndValidate) or refreshes them from the members.
    // False when a control does not hold a valid value; the member then keeps its value.
    bool UpdateData(bool bSaveAndValidate);

    // Routes a panel button (IDC_PANEL_FIRST to IDC_PANEL_KOMI) to its handler; false when it has none.
    bool OnCommand(int nId);
    // Asks for move m_nMoveNo on the board: following the latest move (-1) when it is the last one.
    void ApplyMoveNumber();

    void OnNavigate(int nId);
    void OnMoveNoChanged();
    void OnDone();
    void OnResign();
    void OnHandicap();
    void OnKomi();

    // The control with the given id, or null.
    QWidget *GetDlgItem(int nId) const;

    // Puts the panel's frame at pt as the program's choice: no movedByUser follows.
    void PlaceAt(QPoint pt);

signals:
    // The move to show: a move number, or -1 to follow the latest move.
    void moveChosen(int nViewMove);
    // A command line for the server ("pass", "done 12", "komi 6.5" ...).
    void commandRequested(const QString &strCommand);
    // The user has moved the shown panel; pt is where its frame now is.
    void movedByUser(QPoint pt);

protected:
    // Enter in the number box shows that move; Esc hides the panel. Enter presses no button.
    void keyPressEvent(QKeyEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    int RunModal(QDialog &dlg);

    std::function<int(QDialog &)> m_fnRunModal;
    QPoint m_ptPlaced;                 // where PlaceAt last put the panel
    QLineEdit *m_editMoveNo = nullptr; // IDC_PANEL_MOVE_NO
    QLineEdit *m_editStatus = nullptr; // IDC_PANEL_STATUS
    QLineEdit *m_editCursor = nullptr; // IDC_PANEL_CURSOR
};
