#include "play/ReceiveMatchDlg.h"

CReceiveMatchDlg::CReceiveMatchDlg(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("対局申し込み"));
    setModal(false);
}
