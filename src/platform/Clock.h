#pragma once
#include <QtGlobal>

// The one source of wall-clock time (seconds since 1970). Tests pin it with SetNowForTest.
qint64 Now();
// A value of -1 returns to the real clock.
void SetNowForTest(qint64 seconds);
