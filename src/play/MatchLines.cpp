/*
 * Cuts two kinds of server line into fields: the match command the server suggests, and the offer
 * another player makes. The first is split into words by position, the second is found by the
 * fixed phrases around its values.
 */
#include "play/MatchLines.h"

#include "text/LineCut.h"

#include <QList>

SMatchRequestLine ParseMatchRequest(const QString &line) {
    constexpr qsizetype kStart = 13; // just after "9 Use <match "
    SMatchRequestLine r;
    QStringView body = QStringView(line).mid(std::min(kStart, line.size()));
    const qsizetype nClose = body.indexOf(QLatin1Char('>'));
    if (nClose >= 0)
        body.truncate(nClose);
    body = body.trimmed(); // without a ">", the CR LF ends the last word
    const QList<QStringView> words = body.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A line with fewer words leaves the remaining fields empty.
    auto word = [&words](int i) { return i < words.size() ? words[i].toString() : QString(); };
    r.strName = word(0);
    r.strColor = word(1);
    r.strSize = word(2);
    r.strTime = word(3);
    r.strByoyomi = word(4);
    const qsizetype nOpen = line.indexOf(QLatin1Char('<'));
    // nClose counts from kStart and nOpen from the line's start. For "9 Use <match bob W 19 10 5>"
    // they are 13 and 6, so 13 + 13 - 6 - 1 = 19 characters are cut: "match bob W 19 10 5".
    if (nOpen >= 0 && nClose >= 0 && StartsWith(line, "9 Use <match "))
        r.strProposal = Cut(line, nOpen + 1, kStart + nClose - nOpen - 1).trimmed();
    return r;
}

SMatchOffer ParseMatchOffer(const QString &line) {
    SMatchOffer o;
    if (!StartsWith(line, "9 Match [") || !line.contains(QLatin1String(" requested with ")))
        return o;
    o.bOffer = true;
    o.nSize = ReadNumber(Cut(line, 9, 4)).Unsigned();
    const qsizetype nIn = line.indexOf(QLatin1String("] in "));
    o.nMinutes = nIn < 0 ? 0 : ReadNumber(CutFrom(line, nIn + 5)).Unsigned();
    const qsizetype nWith = line.indexOf(QLatin1String(" requested with "));
    const qsizetype nName = nWith + 16;
    // Searched from the name onwards, so an earlier " as " cannot match.
    const qsizetype nAs = line.indexOf(QLatin1String(" as "), nName);
    o.strName = nAs < 0 ? QString() : Cut(line, nName, nAs - nName);
    if (nAs >= 0) {
        QString strColor = CutFrom(line, nAs + 4).trimmed();
        if (strColor.endsWith(QLatin1Char('.')))
            strColor.chop(1);
        o.strColor = strColor;
    }
    return o;
}
