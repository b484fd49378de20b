#pragma once
#include <QByteArray>
#include <QString>

#include <ostream>

// Readable failure output for Qt strings in test assertions.
inline void PrintTo(const QString &s, std::ostream *os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QByteArray &b, std::ostream *os) {
    *os << "bytes " << b.toHex(' ').toStdString();
}
