#pragma once
// Small text helpers shared by the practice server's sources.
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace practice {

constexpr int kMaxMessageLength = 1000;
constexpr char kColourLetter[] = {'B', 'W'};

// The text cut or padded with blanks to exactly nWidth characters.
inline QString Fit(const QString &text, int nWidth, bool bRight = false) {
    const QString t = text.left(nWidth);
    return bRight ? t.rightJustified(nWidth, u' ') : t.leftJustified(nWidth, u' ');
}

// Client text goes into our line format: control characters would break the framing. A name
// drops blanks too, as they separate the words of a line.
inline QString Clean(const QString &text, int nMaxLength = kMaxMessageLength, bool bDropBlanks = false) {
    QString out;
    for (QChar c : text) {
        if (out.size() >= nMaxLength)
            break;
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F && !(bDropBlanks && c.isSpace()))
            out += c;
    }
    return out;
}

// The text up to the first blank, and what follows the blanks after it.
inline void SplitWord(const QString &text, QString &word, QString &rest) {
    qsizetype i = 0;
    while (i < text.size() && !text[i].isSpace())
        ++i;
    word = text.left(i);
    while (i < text.size() && text[i].isSpace())
        ++i;
    rest = text.mid(i);
}

inline QStringList Words(const QString &text) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.split(blanks, Qt::SkipEmptyParts);
}

} // namespace practice
