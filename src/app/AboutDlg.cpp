/*
 * Builds the fixed-size version box: the program's icon, its name with the version, and a default
 * OK button that closes it.
 */
#include "app/AboutDlg.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Version.h"
#include "platform/ControlId.h"
#include "platform/DialogIds.h"

CAboutDlg::CAboutDlg(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("バージョン情報 Sabrel"));

    auto *icon = new QLabel(this);
    icon->setPixmap(QIcon(QStringLiteral(":/icon128.png")).pixmap(32, 32));
    // The version is joined to the text by the compiler, so SABREL_VERSION must be a string
    // literal.
    auto *name = new QLabel(QStringLiteral("さぶれるβ Version " SABREL_VERSION), this);
    name->setTextFormat(Qt::PlainText);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    SetCtrlId(ok, IDOK);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *row = new QHBoxLayout;
    row->addWidget(icon);
    row->addWidget(name, 1);
    row->addWidget(ok, 0, Qt::AlignTop);
    auto *box = new QVBoxLayout(this);
    box->addLayout(row);
    // Must come last: the size hint depends on the filled layout.
    setFixedSize(sizeHint());
}
