/*
 * Reads numbers out of line edits, writing the caller's value only when the text is accepted. A
 * refusal goes through Fail, which reports it by the installed hook or a message box and returns
 * false, so each reader can hand that result straight back.
 */
#include "platform/DataExchange.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpressionValidator>

#include <cmath>

namespace {
DdxMessageFn g_pfnDdxMessage = nullptr;

bool Fail(QLineEdit *edit, QWidget *dlg, const QString &strText) {
    if (g_pfnDdxMessage) {
        g_pfnDdxMessage(dlg, strText);
        edit->setFocus();
        edit->selectAll();
        return false;
    }
    auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("さぶれるβ"), strText, QMessageBox::Ok,
                                dlg ? dlg : edit->window());
    box->setObjectName(QStringLiteral("ddxMessage"));
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The edit is the connection's context, so nothing is called if it is destroyed before the box
    // closes.
    QObject::connect(box, &QDialog::finished, edit, [edit] {
        edit->setFocus();
        edit->selectAll();
    });
    box->open();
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
    g_pfnDdxMessage = fn;
    return previous;
}

bool DdxInt(QLineEdit *edit, int &value, QWidget *dlg) {
    if (!ParseInt(edit->text(), value))
        return Fail(edit, dlg, kDdxIntMessage);
    return true;
}

bool DdxIntRange(QLineEdit *edit, int &value, int min, int max, QWidget *dlg) {
    // A separate variable keeps value untouched when the number parses but lies outside the range.
    int n = 0;
    if (!ParseInt(edit->text(), n))
        return Fail(edit, dlg, kDdxIntMessage);
    if (n < min || n > max)
        return Fail(edit, dlg, kDdxIntRangeMessage.arg(min).arg(max));
    value = n;
    return true;
}

void DigitsOnly(QLineEdit *edit) {
    // The pattern also matches empty text and sets no length limit, so both can still reach the
    // check made on reading.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
}

bool DdxFloat(QLineEdit *edit, float &value, QWidget *dlg) {
    bool bOk = false;
    const float f = edit->text().trimmed().toFloat(&bOk);
    // toFloat accepts "inf" and "nan" as numbers, hence the second test.
    if (!bOk || !std::isfinite(f))
        return Fail(edit, dlg, QStringLiteral("Please enter a number."));
    value = f;
    return true;
}
