/*
 * Builds a button box owned by the given dialog and returns it; the caller still has to add it to
 * a layout.
 */
#pragma once
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

#include "platform/ControlId.h"

// The "OK" and "キャンセル" buttons of the small dialogs, with the ids 1 and 2.
inline QDialogButtonBox *OkCancelButtons(QDialog *dlg) {
    auto *buttons = new QDialogButtonBox(dlg);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    SetCtrlId(ok, 1);
    ok->setDefault(true);
    QPushButton *cancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    SetCtrlId(cancel, 2);
    // The slots are virtual, so a dialog's own accept() or reject() override runs.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dlg, &QDialog::reject);
    return buttons;
}
