/*
 * Builds the form that shows a received match request and reports the answer by signal. The view
 * sets the text members and calls UpdateData(false), which copies them into the read-only edits;
 * nothing is read back. "OK" ends in QDialog's accepted(), while refusing goes through reject(),
 * which adds declined().
 */
#include "play/ReceiveMatchDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ControlId.h"
#include "platform/DialogIds.h"

CReceiveMatchDlg::CReceiveMatchDlg(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("対局申し込み"));
    // Without modality the main window stays usable while a request waits.
    setModal(false);

    auto *grid = new QGridLayout;
    auto field = [this, grid](int nId, const QString &label) {
        auto *edit = new QLineEdit(this);
        edit->setReadOnly(true);
        SetCtrlId(edit, nId);
        auto *caption = new QLabel(label, this);
        caption->setTextFormat(Qt::PlainText);
        caption->setBuddy(edit);
        // An empty QGridLayout already reports one row, so the first pair lands in row 1 and each
        // later pair in the next new row.
        const int row = grid->rowCount();
        grid->addWidget(caption, row, 0);
        grid->addWidget(edit, row, 1);
        return edit;
    };
    m_pName = field(IDC_RECEIVE_MATCH_NAME, QStringLiteral("名前"));
    m_pColor = field(IDC_RECEIVE_MATCH_COLOR, QStringLiteral("手番"));
    m_pSize = field(IDC_RECEIVE_MATCH_SIZE, QStringLiteral("碁盤サイズ"));
    m_pTime = field(IDC_RECEIVE_MATCH_TIME, QStringLiteral("持ち時間"));
    m_pByoyomi = field(IDC_RECEIVE_MATCH_BYOYOMI, QStringLiteral("秒読み\n(分/25手)"));
    m_pConsiderTime = field(IDC_RECEIVE_MATCH_CONSIDER_TIME, QStringLiteral("考慮時間"));

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    SetCtrlId(ok, IDOK);
    ok->setDefault(true);
    auto *decline = new QPushButton(QStringLiteral("断る"), this);
    SetCtrlId(decline, IDCANCEL);
    connect(ok, &QPushButton::clicked, this, &CReceiveMatchDlg::accept);
    connect(decline, &QPushButton::clicked, this, &CReceiveMatchDlg::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(decline);
    auto *box = new QVBoxLayout(this);
    box->addLayout(grid);
    box->addLayout(buttons);
}

bool CReceiveMatchDlg::UpdateData(bool bSaveAndValidate) {
    if (!bSaveAndValidate) {
        m_pName->setText(m_strName);
        m_pColor->setText(m_strColor);
        m_pSize->setText(m_strSize);
        m_pTime->setText(m_strTime);
        m_pByoyomi->setText(m_strByoyomi);
        m_pConsiderTime->setText(m_strConsiderTime);
    }
    // True for a save as well, since there is nothing to validate.
    return true;
}

void CReceiveMatchDlg::reject() {
    // Sent before the base class hides the dialog and emits rejected(), so a directly connected
    // slot runs while the dialog is still visible.
    emit declined();
    QDialog::reject();
}
