#include "messages/ChannelDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "platform/ControlId.h"

namespace {
constexpr int kMinChannel = 1;
constexpr int kMaxChannel = 99;

// The integer in the field, or the message that refuses it.
bool ReadInteger(const QString &strText, int nMin, int nMax, int &nValue, QString &strMessage) {
    bool bOk = false;
    const int n = strText.trimmed().toInt(&bOk);
    if (!bOk) {
        strMessage = QStringLiteral("Please enter an integer.");
        return false;
    }
    if (n < nMin || n > nMax) {
        strMessage = QStringLiteral("Please enter an integer between %1 and %2.").arg(nMin).arg(nMax);
        return false;
    }
    nValue = n;
    return true;
}
} // namespace

CChannelDlg::CChannelDlg(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QString());

    auto *caption = new QLabel(QStringLiteral("チャンネル番号"), this);
    m_pNumber = new QLineEdit(this);
    SetCtrlId(m_pNumber, 1033);
    m_pNumber->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_pNumber));
    caption->setBuddy(m_pNumber);

    auto button = [this](int nId, const QString &strText) {
        auto *b = new QPushButton(strText, this);
        SetCtrlId(b, nId);
        connect(b, &QPushButton::clicked, this, [this, nId] { EndWith(nId); });
        return b;
    };
    QPushButton *partner = button(kSetPartner, QStringLiteral("会話相手に設定"));
    QPushButton *enterLeave = button(kEnterLeave, QStringLiteral("入退室"));
    QPushButton *list = button(kListChannels, QStringLiteral("一覧表示"));
    // The default button is there but hidden and disabled, so Enter in the field closes nothing.
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    SetCtrlId(ok, 1);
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

    UpdateData(false);
}

bool CChannelDlg::UpdateData(bool bSaveAndValidate) {
    if (!bSaveAndValidate) {
        m_pNumber->setText(QString::number(m_nChannel));
        return true;
    }
    QString strMessage;
    if (ReadInteger(m_pNumber->text(), kMinChannel, kMaxChannel, m_nChannel, strMessage))
        return true;
    // The dialog stays open with the message over it; afterwards the field is ready for a new try.
    auto *box =
        new QMessageBox(QMessageBox::Warning, QStringLiteral("さぶれるβ"), strMessage, QMessageBox::Ok, this);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QMessageBox::finished, this, [this] {
        m_pNumber->setFocus();
        m_pNumber->selectAll();
    });
    box->open();
    return false;
}

void CChannelDlg::accept() {}

void CChannelDlg::EndWith(int nId) {
    if (UpdateData(true))
        done(nId);
}
