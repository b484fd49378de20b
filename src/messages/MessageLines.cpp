/*
 * Cuts chat lines at fixed offsets and at their colons, leaving any space after a delimiter in the
 * part that follows.
 */
#include "messages/MessageLines.h"

#include "text/LineCut.h"

STell ParseTell(const QString &line) {
    // In "24 *alice*: hello" k is 10, so the k - 5 = 5 characters from 4 are "alice".
    const qsizetype k = line.indexOf(QLatin1Char(':'));
    return {Cut(line, 4, k - 5), CutFrom(line, k + 1)};
}

SChannelMessage ParseChannelMessage(const QString &line) {
    const qsizetype g = line.indexOf(QLatin1Char(':'));
    const qsizetype k = line.indexOf(QLatin1Char(':'), g + 1);
    return {Cut(line, 3, g - 3), Cut(line, g + 1, k - g - 1), CutFrom(line, k + 1)};
}

QString ParseSay(const QString &line) {
    return CutFrom(line, 3);
}

SKibitzHeader ParseKibitzHeader(const QString &line) {
    const qsizetype h = line.indexOf(QLatin1Char(':'));
    // The search starts past the colon, so the bracket in "alice [ 5k]:" is not taken for the game
    // number's.
    const qsizetype o = line.indexOf(QLatin1Char('['), h + 1);
    return {Cut(line, 10, h - 9), o >= 0 ? ReadNumber(CutFrom(line, o + 1)).Unsigned() : 0};
}

QString ParseKibitzText(const QString &line) {
    return CutFrom(line, 3);
}
