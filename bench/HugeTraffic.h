#pragma once
// Message lines of any size: ten 1 MiB tells, says, kibitzes and channel lines each, between
// ordinary lines, then a flood of 256 KiB tells from 200 senders. Encoded in code page 932.
#include <QByteArray>
#include <QString>

#include "text/Cp932.h"

// nChars characters of chat without a line break, a fifth of them Japanese.
inline QString HugeText(qsizetype nChars, int nSeed) {
    const QString piece = QStringLiteral("word%1 and more words, いい手ですね ").arg(nSeed);
    QString s;
    s.reserve(nChars + piece.size());
    while (s.size() < nChars)
        s += piece;
    s.truncate(nChars);
    return s;
}

inline QByteArray MakeHugeLines() {
    QByteArray out;
    auto add = [&out](const QString &s) { out += Utf16ToCp932(s); };
    add(QStringLiteral("9 Adding game to observation list.\r\n15 Game 7 I: kaku (0 600 -1) vs "
                       "rimo (0 600 -1)\r\n15   0(B): D4\r\n1 5\r\n"));
    constexpr qsizetype kMiB = 1 << 20;
    for (int i = 0; i < 10; ++i) {
        add(QStringLiteral("24 *huge%1*: ").arg(i) + HugeText(kMiB, i) + QStringLiteral("\r\n"));
        add(QStringLiteral("9 Setting your 'open' to be True.\r\n"));
        add(QStringLiteral("19 *rimo*: ") + HugeText(kMiB, i) + QStringLiteral("\r\n"));
        add(QStringLiteral("11 Kibitz huge%1 [ 5k]: Game kaku vs rimo [7]\r\n11    ").arg(i) +
            HugeText(kMiB, i) + QStringLiteral("\r\n"));
        add(QStringLiteral("32 1:huge%1: ").arg(i) + HugeText(kMiB, i) + QStringLiteral("\r\n"));
        add(QStringLiteral("21 {huge%1 [ 5k] has connected.}\r\n").arg(i));
    }
    for (int i = 0; i < 200; ++i)
        add(QStringLiteral("24 *flood%1*: ").arg(i) + HugeText(256 * 1024, i) + QStringLiteral("\r\n"));
    add(QStringLiteral("1 5\r\n"));
    return out;
}
