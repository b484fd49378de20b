#pragma once
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

#include "platform/ControlId.h"

// The row every dialog ends with: "OK" (id 1, the default) and "キャンセル" (id 2) at the right.
inline QHBoxLayout *OkCancelButtons(QDialog *dlg) {
    auto *ok = new QPushButton(QStringLiteral("OK"), dlg);
    SetCtrlId(ok, 1);
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("キャンセル"), dlg);
    SetCtrlId(cancel, 2);
    QObject::connect(ok, &QPushButton::clicked, dlg, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dlg, &QDialog::reject);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}
