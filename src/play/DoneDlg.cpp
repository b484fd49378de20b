/*
 * Takes the position number as plain text and hands it back as typed in m_strBoardNo when the
 * dialog is accepted.
 */
#include "play/DoneDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/ControlId.h"
#include "platform/DialogButtons.h"
#include "platform/DialogIds.h"

CDoneDlg::CDoneDlg(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("整地終了"));
    auto *text = new QLabel(
        QStringLiteral("終局処理の盤面の番号を入力してください。\n何も入力しないと、最終の盤面になります。"),
        this);
    text->setTextFormat(Qt::PlainText);
    m_editBoardNo = new QLineEdit(this);
    SetCtrlId(m_editBoardNo, IDC_INPUT_VALUE);
    m_editBoardNo->setMaxLength(3);
    text->setBuddy(m_editBoardNo);
    auto *box = new QVBoxLayout(this);
    box->addWidget(text);
    box->addWidget(m_editBoardNo);
    box->addLayout(OkCancelButtons(this));
    UpdateData(false);
}

// True copies the edit into the member and false copies the member into the edit, so a caller that
// sets m_strBoardNo after construction must call this with false to show it.
void CDoneDlg::UpdateData(bool bSaveAndValidate) {
    if (bSaveAndValidate)
        m_strBoardNo = m_editBoardNo->text();
    else
        m_editBoardNo->setText(m_strBoardNo);
}

void CDoneDlg::accept() {
    UpdateData(true);
    QDialog::accept();
}
