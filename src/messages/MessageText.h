#pragma once
// Cuts of a received line that never fail: a position or length outside the line gives a shorter
// or empty text, as a missing delimiter must not refuse the line.
#include <QString>

#include <algorithm>
#include <climits>

// From p, n characters; empty when n is not positive.
inline QString Cut(const QString &s, qsizetype p, qsizetype n) {
    p = std::max<qsizetype>(p, 0);
    if (n <= 0 || p >= s.size())
        return QString();
    return s.mid(p, std::min(n, s.size() - p));
}

// From p to the end.
inline QString From(const QString &s, qsizetype p) {
    p = std::max<qsizetype>(p, 0);
    return p >= s.size() ? QString() : s.mid(p);
}

// A stored chat text keeps at least its newest kChatKeepChars characters, cut at a line start,
// so a day of traffic stays bounded; it is trimmed only once it holds twice as much.
constexpr qsizetype kChatKeepChars = qsizetype(1) << 20;

inline void AppendBounded(QString &text, const QString &piece) {
    text += piece;
    if (text.size() <= 2 * kChatKeepChars)
        return;
    const qsizetype cut = text.indexOf(QLatin1String("\r\n"), text.size() - kChatKeepChars);
    text.remove(0, cut < 0 ? text.size() - kChatKeepChars : cut + 2);
}

// The number the text starts with: leading blanks skipped, then digits up to the first other
// character; 0 without digits, INT_MAX for a number too large.
inline int LeadingNumber(const QString &s) {
    qsizetype i = 0;
    while (i < s.size() && (s[i] == QLatin1Char(' ') || s[i] == QLatin1Char('\t')))
        ++i;
    long long n = 0;
    for (; i < s.size() && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9'); ++i)
        n = std::min<long long>(n * 10 + (s[i].unicode() - '0'), INT_MAX);
    return static_cast<int>(n);
}
