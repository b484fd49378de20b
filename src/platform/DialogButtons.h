#pragma once
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

#include "platform/ControlId.h"
#include "platform/DialogIds.h"

// The row every dialog ends with: "OK" (IDOK, the default) and "キャンセル" (IDCANCEL) at the right.
inline QHBoxLayout *OkCancelButtons(QDialog *dlg) {
    auto *ok = new QPushButton(QStringLiteral("OK"), dlg);
    SetCtrlId(ok, IDOK);
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("キャンセル"), dlg);
    SetCtrlId(cancel, IDCANCEL);
    QObject::connect(ok, &QPushButton::clicked, dlg, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dlg, &QDialog::reject);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}
