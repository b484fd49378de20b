/*
 * Collects the terms of a match request in one form and moves them between controls and members
 * through UpdateData. The constructor builds the rows and fills them from the member defaults; a
 * caller that changes members later calls UpdateData(false) to show them. On OK, accept() calls
 * UpdateData(true), which passes each time edit through ReadInt and keeps the dialog open if one
 * is refused.
 */
#include "play/MatchDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "platform/ControlId.h"
#include "platform/DataExchange.h"
#include "platform/DialogButtons.h"
#include "platform/DialogIds.h"

CMatchDlg::CMatchDlg(std::function<int(QDialog &)> fnRunModal, QWidget *parent)
    : QDialog(parent), m_fnRunModal(std::move(fnRunModal)) {
    setWindowTitle(QStringLiteral("対局申し込み"));

    auto *grid = new QGridLayout;
    auto row = [this, grid](const QString &label, QWidget *control, const QString &unit = QString()) {
        auto *caption = new QLabel(label, this);
        caption->setBuddy(control);
        // Read once, before anything is added: placing the caption makes rowCount() grow, and
        // caption, control and unit must share a row.
        const int r = grid->rowCount();
        grid->addWidget(caption, r, 0);
        grid->addWidget(control, r, 1);
        if (!unit.isEmpty())
            grid->addWidget(new QLabel(unit, this), r, 2);
    };
    auto list = [this](int nId, const QStringList &items) {
        auto *combo = new QComboBox(this);
        combo->addItems(items);
        SetCtrlId(combo, nId);
        return combo;
    };
    auto digits = [this](int nId) {
        auto *edit = new QLineEdit(this);
        DigitsOnly(edit);
        SetCtrlId(edit, nId);
        return edit;
    };

    m_pOpponent = new QLineEdit(this);
    SetCtrlId(m_pOpponent, IDC_MATCH_OPPONENT);
    // Kept as a member because SetKindAvailable rewrites the items' texts and needs the plain ones
    // to restore them. The order is that of m_nKind.
    m_arrKindTexts = {QStringLiteral("公式対局（ハンディ自動設定)"), QStringLiteral("自由対局"),
                      QStringLiteral("対局（ハンディ手動)")};
    m_pKind = list(IDC_MATCH_KIND, m_arrKindTexts);
    m_pColor = list(IDC_MATCH_COLOR, {QStringLiteral("黒"), QStringLiteral("白")});
    // The order must match BoardSize(), which maps the index and not the text: index 1 is 13 in
    // both places.
    m_pSize = list(IDC_MATCH_SIZE, {QStringLiteral("19"), QStringLiteral("13"), QStringLiteral("9")});
    m_pMainTime = digits(IDC_MATCH_MAIN_TIME);
    m_pByoyomiTime = digits(IDC_MATCH_BYOYOMI_TIME);
    m_pConsiderTime = digits(IDC_MATCH_CONSIDER_TIME);

    row(QStringLiteral("相手"), m_pOpponent);
    row(QStringLiteral("種類"), m_pKind);
    row(QStringLiteral("色"), m_pColor);
    row(QStringLiteral("サイズ"), m_pSize);
    row(QStringLiteral("持ち時間"), m_pMainTime, QStringLiteral("分"));
    row(QStringLiteral("秒読み"), m_pByoyomiTime, QStringLiteral("分/２５手"));
    row(QStringLiteral("考慮時間"), m_pConsiderTime, QStringLiteral("分"));

    QHBoxLayout *buttons = OkCancelButtons(this);
    auto *box = new QVBoxLayout(this);
    box->addLayout(grid);
    box->addLayout(buttons);

    UpdateData(false);
}

// Any index other than 1 or 2 gives 19, including the -1 a combo box reports when nothing is
// selected.
int CMatchDlg::BoardSize(int nSizeIndex) {
    switch (nSizeIndex) {
    case 1:
        return 13;
    case 2:
        return 9;
    default:
        return 19;
    }
}

void CMatchDlg::SetKindAvailable(int nKind, bool bAvailable) {
    // Single items can be disabled only through the standard item model, which a QComboBox uses by
    // default. A kind outside the list finds no item and returns before m_arrKindTexts is indexed.
    auto *model = qobject_cast<QStandardItemModel *>(m_pKind->model());
    QStandardItem *item = model ? model->item(nKind) : nullptr;
    if (!item)
        return;
    item->setEnabled(bAvailable);
    // Built from the stored text each time, so repeated calls do not pile up the suffix and
    // enabling the kind removes it.
    item->setText(bAvailable ? m_arrKindTexts[nKind]
                             : m_arrKindTexts[nKind] + QStringLiteral(" （サーバー未対応）"));
}

// Reads an integer edit as the platform's dialog validation does: a text that is not an integer
// is refused with the platform's message, and the edit takes the focus.
bool CMatchDlg::ReadInt(QLineEdit *edit, int &nValue) {
    bool bOk = false;
    // An empty text and a number too large for int fail here as well; spaces around the digits do
    // not matter.
    const int n = edit->text().trimmed().toInt(&bOk);
    if (!bOk) {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("さぶれるβ"),
                        QStringLiteral("Please enter an integer."), QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        // Without a runner no message appears, but the edit still takes the focus and the value is
        // still refused.
        if (m_fnRunModal)
            m_fnRunModal(box);
        edit->setFocus();
        edit->selectAll();
        return false;
    }
    // Written only on success, so a refused text leaves the caller's variable alone.
    nValue = n;
    return true;
}

bool CMatchDlg::UpdateData(bool bSaveAndValidate) {
    if (!bSaveAndValidate) {
        m_pOpponent->setText(m_strOpponent);
        m_pKind->setCurrentIndex(m_nKind);
        m_pColor->setCurrentIndex(m_nColor);
        m_pSize->setCurrentIndex(m_nSizeIndex);
        m_pMainTime->setText(QString::number(m_nMainTime));
        m_pByoyomiTime->setText(QString::number(m_nByoyomiTime));
        m_pConsiderTime->setText(QString::number(m_nConsiderTime));
        return true;
    }
    // Nothing is kept unless every value is valid.
    int nMain = 0, nByoyomi = 0, nConsider = 0;
    // The first bad time stops the chain, so the user gets one message and the focus stays on that
    // edit.
    if (!ReadInt(m_pMainTime, nMain) || !ReadInt(m_pByoyomiTime, nByoyomi) ||
        !ReadInt(m_pConsiderTime, nConsider))
        return false;
    m_strOpponent = m_pOpponent->text();
    m_nKind = m_pKind->currentIndex();
    m_nColor = m_pColor->currentIndex();
    m_nSizeIndex = m_pSize->currentIndex();
    m_nMainTime = nMain;
    m_nByoyomiTime = nByoyomi;
    m_nConsiderTime = nConsider;
    return true;
}

void CMatchDlg::accept() {
    if (UpdateData(true))
        QDialog::accept();
}
