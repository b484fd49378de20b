#include "platform/DataExchange.h"

#include <QLineEdit>
#include <QMessageBox>

namespace {
void ShowDdxMessageBox(QWidget *dlg, const QString &strText) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("さぶれるβ"), strText, QMessageBox::Ok, dlg);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

DdxMessageFn g_pfnDdxMessage = &ShowDdxMessageBox;

bool Fail(QLineEdit *edit, QWidget *dlg, const QString &strText) {
    g_pfnDdxMessage(dlg, strText);
    edit->setFocus();
    edit->selectAll();
    return false;
}

bool ParseInt(const QString &strText, int &value) {
    bool bOk = false;
    const int n = strText.trimmed().toInt(&bOk, 10);
    if (bOk)
        value = n;
    return bOk;
}
} // namespace

DdxMessageFn SetDdxMessageHook(DdxMessageFn fn) {
    DdxMessageFn previous = g_pfnDdxMessage;
    g_pfnDdxMessage = fn ? fn : &ShowDdxMessageBox;
    return previous == &ShowDdxMessageBox ? nullptr : previous;
}

bool DdxInt(QLineEdit *edit, int &value, QWidget *dlg) {
    if (!ParseInt(edit->text(), value))
        return Fail(edit, dlg, kDdxIntMessage);
    return true;
}

bool DdxIntRange(QLineEdit *edit, int &value, int min, int max, QWidget *dlg) {
    int n = 0;
    if (!ParseInt(edit->text(), n))
        return Fail(edit, dlg, kDdxIntMessage);
    if (n < min || n > max)
        return Fail(edit, dlg, kDdxIntRangeMessage.arg(min).arg(max));
    value = n;
    return true;
}
