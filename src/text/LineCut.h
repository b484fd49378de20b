#pragma once
#include <QString>
#include <QStringView>

#include <algorithm>

// The one set of cuts and number readers for received lines. Server text may be cut short,
// padded or hostile anywhere, so nothing here fails: a cut past the end gives less, a missing
// number gives 0.

// Far beyond any game, move, time or row number in server text; longer digit runs saturate here
// (either sign) instead of overflowing.
constexpr int kNumberCap = 1000000;

// The text of nCount characters from nFrom. A start before the line counts from position 0 (a
// missing delimiter searched for gives -1, and the cut then starts at the line's start); a start
// past the end, or a count of 0 or less, gives nothing; a count past the end gives the rest.
inline QString Cut(QStringView s, qsizetype nFrom, qsizetype nCount) {
    nFrom = std::max<qsizetype>(nFrom, 0);
    if (nCount <= 0 || nFrom >= s.size())
        return QString();
    return s.mid(nFrom, std::min(nCount, s.size() - nFrom)).toString();
}

// The rest of the line from nFrom, CR LF included; the start is taken as by Cut.
inline QString CutFrom(QStringView s, qsizetype nFrom) {
    return Cut(s, nFrom, s.size());
}

// An ASCII digit: server text counts in these only.
inline bool IsDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The length of a line's message code with its space: one or two digits and a space at the start;
// else 0, so an ordinary first word such as "To" is no code.
inline qsizetype MessageCodeLength(QStringView l) {
    if (l.size() < 2 || !IsDigit(l[0]))
        return 0;
    if (l[1] == QLatin1Char(' '))
        return 2;
    return l.size() > 2 && IsDigit(l[1]) && l[2] == QLatin1Char(' ') ? 3 : 0;
}

inline bool StartsWith(QStringView s, const char *prefix) {
    return s.startsWith(QLatin1String(prefix));
}

// Removes any of the characters in strSet from both ends, as many as stand there.
inline QString TrimChars(QStringView s, QStringView strSet) {
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && strSet.contains(s[b]))
        ++b;
    while (e > b && strSet.contains(s[e - 1]))
        --e;
    return s.mid(b, e - b).toString();
}

// A number at the start of a text.
struct SNumber {
    int nValue = 0;       // with its sign; 0 without digits; within -kNumberCap to kNumberCap
    bool bDigits = false; // a digit stood there
    bool bSigned = false; // a "+" or "-" stood before the digits

    // A count or a game number, which has no sign: a signed text gives 0, so -1 (no game) and
    // other negative values can never be read from the server.
    int Unsigned() const { return bSigned ? 0 : nValue; }
};

// Blanks (space, tab, CR, LF, vertical tab, form feed) are skipped; then one optional "+" or
// "-"; then ASCII digits up to the first other character. Full-width digits are not digits.
inline SNumber ReadNumber(QStringView s) {
    SNumber n;
    qsizetype i = 0;
    while (i < s.size() && (s[i] == u' ' || (s[i] >= u'\t' && s[i] <= u'\r')))
        ++i;
    bool bNegative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        n.bSigned = true;
        bNegative = s[i] == u'-';
        ++i;
    }
    for (; i < s.size() && IsDigit(s[i]); ++i) {
        n.bDigits = true;
        n.nValue = std::min(n.nValue * 10 + (s[i].unicode() - u'0'), kNumberCap);
    }
    if (bNegative)
        n.nValue = -n.nValue;
    return n;
}
