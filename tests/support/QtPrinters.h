/*
 * Overloads PrintTo for Qt types. GoogleTest finds them by argument-dependent lookup, so they must
 * stay in the global namespace, where Qt declares these types, and be visible before the
 * assertions that use them.
 */
#pragma once
#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QString>

#include <ostream>

// Readable failure output for Qt strings and geometry in test assertions.
inline void PrintTo(const QString &s, std::ostream *os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QByteArray &b, std::ostream *os) {
    *os << "bytes " << b.toHex(' ').toStdString();
}
inline void PrintTo(const QPoint &pt, std::ostream *os) {
    *os << '(' << pt.x() << ", " << pt.y() << ')';
}
inline void PrintTo(const QRect &rc, std::ostream *os) {
    *os << rc.width() << 'x' << rc.height() << " at (" << rc.x() << ", " << rc.y() << ')';
}
