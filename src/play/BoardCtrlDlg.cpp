#include "play/BoardCtrlDlg.h"

CBoardCtrlDlg::CBoardCtrlDlg(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    // No close box: the panel comes and goes with the board screen.
    setWindowTitle(QStringLiteral("碁盤コントロール"));
    setModal(false);
}

bool CBoardCtrlDlg::UpdateData(bool) {
    return true;
}
