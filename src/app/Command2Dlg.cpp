/*
 * Asks for the two arguments of a server command. The constructor only builds the controls; the
 * caller fills the text members and calls UpdateData(false) to show them. OK copies the edits back
 * into the value members before the dialog closes.
 */
#include "app/Command2Dlg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/CommandPrompt.h"
#include "platform/ControlId.h"
#include "platform/DialogButtons.h"
#include "platform/DialogIds.h"

namespace {
// Adding the edits to the row makes the frame their parent, though they were created on the
// dialog. The value edit takes all spare width.
QGroupBox *Field(QWidget *parent, QLineEdit *label, QLineEdit *value) {
    auto *frame = new QGroupBox(parent);
    auto *row = new QHBoxLayout(frame);
    row->addWidget(label);
    row->addWidget(value, 1);
    return frame;
}
} // namespace

CCommand2Dlg::CCommand2Dlg(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("コマンド"));

    m_pPrompt = MakePromptEdit(this, IDC_COMMAND2_PROMPT);
    m_pLabel1 = MakePromptEdit(this, IDC_COMMAND2_LABEL1, false);
    m_pLabel2 = MakePromptEdit(this, IDC_COMMAND2_LABEL2, false);
    m_pValue1 = new QLineEdit(this);
    SetCtrlId(m_pValue1, IDC_COMMAND2_VALUE1);
    m_pValue2 = new QLineEdit(this);
    SetCtrlId(m_pValue2, IDC_COMMAND2_VALUE2);

    QHBoxLayout *buttons = OkCancelButtons(this);
    auto *box = new QVBoxLayout(this);
    box->addWidget(m_pPrompt);
    box->addWidget(Field(this, m_pLabel1, m_pValue1));
    box->addWidget(Field(this, m_pLabel2, m_pValue2));
    box->addLayout(buttons);
    m_pValue1->setFocus();
}

void CCommand2Dlg::UpdateData(bool bSaveAndValidate) {
    // Only the two values are read back; the prompt and labels go one way, from member to control.
    if (bSaveAndValidate) {
        m_strValue1 = m_pValue1->text();
        m_strValue2 = m_pValue2->text();
        return;
    }
    SetPromptText(m_pPrompt, m_strPrompt);
    SetPromptText(m_pLabel1, m_strLabel1);
    SetPromptText(m_pLabel2, m_strLabel2);
    // The two labels take the same width, so the edits line up.
    const int nLabelWidth = std::max(m_pLabel1->minimumWidth(), m_pLabel2->minimumWidth());
    m_pLabel1->setFixedWidth(nLabelWidth);
    m_pLabel2->setFixedWidth(nLabelWidth);
    m_pValue1->setAccessibleName(m_strLabel1);
    m_pValue2->setAccessibleName(m_strLabel2);
    m_pValue1->setText(m_strValue1);
    m_pValue2->setText(m_strValue2);
}

void CCommand2Dlg::accept() {
    // The copy comes before the base call, which ends the dialog, so the values are ready when
    // exec returns. Rejecting the dialog copies nothing.
    UpdateData(true);
    QDialog::accept();
}
