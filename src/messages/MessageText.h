#pragma once
// The bound of the stored chat texts; the line cuts come from the line layer.
#include <QString>

#include "connection/LineCut.h"

// A stored chat text keeps at least its newest kChatKeepChars characters, cut at a line start,
// so a day of traffic stays bounded; it is trimmed only once it holds twice as much.
constexpr qsizetype kChatKeepChars = qsizetype(1) << 20;

inline void AppendBounded(QString &text, const QString &piece) {
    text += piece;
    if (text.size() <= 2 * kChatKeepChars)
        return;
    const qsizetype cut = text.indexOf(QLatin1String("\r\n"), text.size() - kChatKeepChars);
    text.remove(0, cut < 0 ? text.size() - kChatKeepChars : cut + 2);
}
