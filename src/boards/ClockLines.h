#pragma once
// The time warning of the server, read without a view.
#include <QString>

// "9 残り1分になりました。": the user's own time is running out.
bool IsTimeWarning(const QString &line);
