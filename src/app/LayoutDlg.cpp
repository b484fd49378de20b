/*
 * Edits two layout settings and a save flag through public members. The constructor takes the
 * current values, builds the controls and fills them; the caller reads the members back once the
 * dialog is accepted. Applying or writing the settings is left to that caller.
 */
#include "app/LayoutDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ControlId.h"
#include "platform/DialogButtons.h"
#include "platform/DialogIds.h"

CLayout::CLayout(int bAlwaysShowWho, int nBoardArea, QWidget *parent)
    : QDialog(parent), m_bAlwaysShowWho(bAlwaysShowWho), m_nBoardArea(nBoardArea) {
    setWindowTitle(QStringLiteral("画面レイアウト"));

    m_pAlwaysShowWho = new QCheckBox(QStringLiteral("入場者リストを常に表示"), this);
    SetCtrlId(m_pAlwaysShowWho, IDC_LAYOUT_ALWAYS_SHOW_WHO);
    auto *area = new QLabel(QStringLiteral("碁盤領域"), this);
    m_pHalf = new QRadioButton(QStringLiteral("画面の1/2"), this);
    SetCtrlId(m_pHalf, IDC_LAYOUT_HALF);
    m_pTwoThirds = new QRadioButton(QStringLiteral("画面の2/3"), this);
    SetCtrlId(m_pTwoThirds, IDC_LAYOUT_TWO_THIRDS);
    // The caption above the pair names what they choose.
    for (QRadioButton *radio : {m_pHalf, m_pTwoThirds})
        radio->setAccessibleDescription(area->text());
    // These ids equal the values of m_nBoardArea, but UpdateData tests the buttons themselves, so
    // a change of numbering has to be made there too.
    auto *group = new QButtonGroup(this);
    group->addButton(m_pHalf, 0);
    group->addButton(m_pTwoThirds, 1);
    m_pSave = new QCheckBox(QStringLiteral("変更を保存"), this);
    SetCtrlId(m_pSave, IDC_LAYOUT_SAVE);

    auto *radios = new QHBoxLayout;
    radios->addWidget(m_pHalf);
    radios->addWidget(m_pTwoThirds);
    QHBoxLayout *buttons = OkCancelButtons(this);
    auto *box = new QVBoxLayout(this);
    box->addWidget(m_pAlwaysShowWho);
    box->addWidget(area);
    box->addLayout(radios);
    box->addWidget(m_pSave);
    box->addLayout(buttons);

    UpdateData(false);
}

void CLayout::UpdateData(bool bSaveAndValidate) {
    if (bSaveAndValidate) {
        m_bAlwaysShowWho = m_pAlwaysShowWho->isChecked() ? 1 : 0;
        m_nBoardArea = m_pHalf->isChecked() ? 0 : m_pTwoThirds->isChecked() ? 1 : -1;
        m_bSave = m_pSave->isChecked() ? 1 : 0;
    } else {
        // A check box shows any value other than 0 as checked.
        m_pAlwaysShowWho->setChecked(m_bAlwaysShowWho != 0);
        // For a board area other than 0 or 1 neither button is checked, and reading back gives -1
        // unless the user picks one.
        m_pHalf->setChecked(m_nBoardArea == 0);
        m_pTwoThirds->setChecked(m_nBoardArea == 1);
        m_pSave->setChecked(m_bSave != 0);
    }
}

void CLayout::accept() {
    // Read before the base class ends the dialog, as the caller uses the members next; cancelling
    // skips this and leaves them unchanged.
    UpdateData(true);
    QDialog::accept();
}
