#include "platform/DataExchange.h"

#include <QLineEdit>
#include <QMessageBox>

#include <cmath>

namespace {
// The box is modal to the dialog but does not block: the caller returns at once and the dialog
// stays open under the box. The edit gets the focus back when the box is closed.
bool Fail(QLineEdit *edit, const QString &text, QWidget *dlg) {
    auto *box = new QMessageBox(QMessageBox::Warning, dlg ? dlg->windowTitle() : QString(), text,
                                QMessageBox::Ok, dlg ? dlg : edit->window());
    box->setObjectName(QStringLiteral("ddxMessage"));
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QDialog::finished, edit, [edit] {
        edit->setFocus();
        edit->selectAll();
    });
    box->open();
    return false;
}
} // namespace

bool DdxInt(QLineEdit *edit, int &value, QWidget *dlg) {
    bool ok = false;
    const int n = edit->text().trimmed().toInt(&ok);
    if (!ok)
        return Fail(edit, QStringLiteral("Please enter an integer."), dlg);
    value = n;
    return true;
}

bool DdxIntRange(QLineEdit *edit, int &value, int min, int max, QWidget *dlg) {
    int n = value;
    if (!DdxInt(edit, n, dlg))
        return false;
    if (n < min || n > max)
        return Fail(edit, QStringLiteral("Please enter an integer between %1 and %2.").arg(min).arg(max),
                    dlg);
    value = n;
    return true;
}

bool DdxFloat(QLineEdit *edit, float &value, QWidget *dlg) {
    bool ok = false;
    const float f = edit->text().trimmed().toFloat(&ok);
    if (!ok || !std::isfinite(f))
        return Fail(edit, QStringLiteral("Please enter a number."), dlg);
    value = f;
    return true;
}
