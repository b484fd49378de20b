/*
 * Tests only prefix and ending word, so any remaining time matches.
 */
#include "boards/ClockLines.h"

bool IsTimeWarning(const QString &line) {
    return line.startsWith(QStringView(u"9 残り")) && line.contains(QStringView(u"なりました"));
}
