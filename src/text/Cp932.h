#pragma once
#include <QByteArray>
#include <QString>

// Code page 932 (Shift_JIS as extended on Windows) to and from UTF-16.
// Bytes that are not valid code page 932 become U+FFFD; nothing is dropped.
QString Cp932ToUtf16(const char *pData, qsizetype nLen);
inline QString Cp932ToUtf16(const QByteArray &bytes) {
    return Cp932ToUtf16(bytes.constData(), bytes.size());
}
// Characters that code page 932 cannot hold become '?'.
QByteArray Utf16ToCp932(const QString &text);
