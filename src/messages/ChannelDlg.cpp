/*
 * Asks for a channel number and reports which of three actions was chosen. m_nChannel carries the
 * number both ways: UpdateData(false) writes it into the field and UpdateData(true) reads it back.
 * The action buttons all go through EndWith, so the dialog's result is a button's id only once the
 * field has passed the range check.
 */
#include "messages/ChannelDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ControlId.h"
#include "platform/DataExchange.h"
#include "platform/DialogIds.h"

namespace {
constexpr int kMinChannel = 1;
constexpr int kMaxChannel = 99;
} // namespace

CChannelDlg::CChannelDlg(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QString());

    auto *caption = new QLabel(QStringLiteral("チャンネル番号"), this);
    m_pNumber = new QLineEdit(this);
    SetCtrlId(m_pNumber, IDC_CHANNEL_NUMBER);
    DigitsOnly(m_pNumber);
    caption->setBuddy(m_pNumber);

    auto button = [this](int nId, const QString &strText) {
        auto *b = new QPushButton(strText, this);
        SetCtrlId(b, nId);
        // nId is captured by value, since the click comes after this lambda has returned.
        connect(b, &QPushButton::clicked, this, [this, nId] { EndWith(nId); });
        return b;
    };
    QPushButton *partner = button(IDC_CHANNEL_SET_PARTNER, QStringLiteral("会話相手に設定"));
    QPushButton *enterLeave = button(IDC_CHANNEL_ENTER_LEAVE, QStringLiteral("入退室"));
    QPushButton *list = button(IDC_CHANNEL_LIST, QStringLiteral("一覧表示"));
    // The default button is there but hidden and disabled, so Enter in the field closes nothing.
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    SetCtrlId(ok, IDOK);
    ok->setDefault(true);
    ok->setEnabled(false);
    ok->hide();

    auto *number = new QHBoxLayout;
    number->addWidget(caption);
    number->addWidget(m_pNumber);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(partner);
    buttons->addWidget(enterLeave);
    buttons->addWidget(list);
    auto *box = new QVBoxLayout(this);
    box->addLayout(number);
    box->addLayout(buttons);

    // Needs m_pNumber to exist. A caller that sets m_nChannel later has to call UpdateData(false)
    // again to show it.
    UpdateData(false);
}

bool CChannelDlg::UpdateData(bool bSaveAndValidate) {
    if (!bSaveAndValidate) {
        m_pNumber->setText(QString::number(m_nChannel));
        return true;
    }
    // The dialog stays open with the message over it; afterwards the field is ready for a new try.
    return DdxIntRange(m_pNumber, m_nChannel, kMinChannel, kMaxChannel, this);
}

// Left empty because QDialog's own accept would close the dialog with a result that names none of
// the three actions.
void CChannelDlg::accept() {}

void CChannelDlg::EndWith(int nId) {
    if (UpdateData(true))
        done(nId);
}
