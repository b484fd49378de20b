#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// The command form of a line, as the client sends it: UTF-16LE units and CR.
inline QByteArray CommandBytes(const QString &text) {
    QByteArray b;
    for (QChar c : text) {
        b.append(char(c.unicode() & 0xFF));
        b.append(char(c.unicode() >> 8));
    }
    b.append("\r\0", 2);
    return b;
}

inline QByteArray Commands(const QStringList &lines) {
    QByteArray b;
    for (const QString &line : lines)
        b += CommandBytes(line);
    return b;
}
