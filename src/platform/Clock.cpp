/*
 * Gives the pinned time while that is zero or more, else the system clock.
 */
#include "platform/Clock.h"

#include <QDateTime>

namespace {
qint64 g_nFixedNow = -1;
}

qint64 Now() {
    return g_nFixedNow >= 0 ? g_nFixedNow : QDateTime::currentSecsSinceEpoch();
}

void SetNowForTest(qint64 seconds) {
    g_nFixedNow = seconds;
}
