/*
 * Maps rank texts to numbers on one scale, so that kyu, dan and professional ranks compare as
 * plain integers, and lists the texts offered as the ends of a range.
 */
#include "lobby/Ranks.h"

#include <QStringList>

int Ranks::Strength(const QString &strRank) {
    QString text = strRank.trimmed();
    while (!text.isEmpty() && (text.endsWith(QLatin1Char('*')) || text.endsWith(QLatin1Char('?')) ||
                               text.endsWith(QLatin1Char('+'))))
        text.chop(1);
    if (text.size() < 2 || text.size() > 3)
        return kNone;
    bool ok = false;
    const int n = text.left(text.size() - 1).toInt(&ok);
    // toInt accepts a sign too, so without the digit test "+5k" would count as 5k.
    if (!ok || n < 1 || n > 99 || !text.at(0).isDigit())
        return kNone;
    switch (text.back().toLower().unicode()) {
    case 'k':
        return 101 - n;
    case 'd':
        return 100 + n;
    case 'p':
        return 200 + n;
    default:
        return kNone;
    }
}

QStringList Ranks::Choices() {
    QStringList choices{QStringLiteral("NR")};
    for (int n = 30; n >= 1; --n)
        choices << QStringLiteral("%1k").arg(n);
    for (int n = 1; n <= 9; ++n)
        choices << QStringLiteral("%1d").arg(n);
    for (int n = 1; n <= 9; ++n)
        choices << QStringLiteral("%1p").arg(n);
    return choices;
}
