/*
 * Makes the line edits that serve as dialog labels and fits them to their text.
 */
#include "app/CommandPrompt.h"

#include <QLineEdit>

#include "platform/ControlId.h"

QLineEdit *MakePromptEdit(QWidget *parent, int nId, bool bFramed) {
    auto *edit = new QLineEdit(parent);
    SetCtrlId(edit, nId);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setFrame(bFramed);
    if (!bFramed)
        edit->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    return edit;
}

void SetPromptText(QLineEdit *edit, const QString &strText) {
    edit->setText(strText);
    // setText leaves the cursor at the end, which could scroll the start of a long text out of
    // view.
    edit->setCursorPosition(0);
    // Room for the text, the frame and the text margins.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(strText) + 16);
}
