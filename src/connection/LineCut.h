#pragma once
#include <QString>

#include <algorithm>
#include <climits>

// Cuts of received lines by position that never fail: a cut that starts or runs past the end of the
// line gives a shorter or empty text, and a negative count gives nothing, as a missing delimiter
// must not refuse the line.
inline QString Cut(const QString &s, qsizetype nFrom, qsizetype nCount) {
    nFrom = std::max<qsizetype>(nFrom, 0);
    if (nCount <= 0 || nFrom >= s.size())
        return QString();
    return s.mid(nFrom, std::min(nCount, s.size() - nFrom));
}

inline QString CutFrom(const QString &s, qsizetype nFrom) {
    return Cut(s, nFrom, s.size());
}

// An ASCII digit: server text counts in these only.
inline bool IsDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

inline bool StartsWith(const QString &s, const char *prefix) {
    return s.startsWith(QLatin1String(prefix));
}

// Removes any of the characters in strSet from both ends, as many as stand there.
inline QString TrimChars(const QString &s, QStringView strSet) {
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && strSet.contains(s[b]))
        ++b;
    while (e > b && strSet.contains(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

// The value of the digits after leading blanks, up to the first other character; 0 without digits,
// INT_MAX for a number too large. No sign is read, so no text gives -1, the number of no game.
inline int LeadingNumber(const QString &s) {
    qsizetype i = 0;
    while (i < s.size() && (s[i] == QLatin1Char(' ') || s[i] == QLatin1Char('\t')))
        ++i;
    long long n = 0;
    while (i < s.size() && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9')) {
        n = std::min<long long>(n * 10 + (s[i].unicode() - '0'), INT_MAX);
        ++i;
    }
    return static_cast<int>(n);
}
