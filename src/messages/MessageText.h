#pragma once
// The bounds of the stored chat texts; the line cuts come from the line layer.
#include <QString>

#include "text/LineCut.h"

// A conversation keeps at least its newest kChatKeepChars characters, cut at a line start, and
// is trimmed only once it holds twice as much; all conversations together keep at most
// kConversationChars characters and kMaxConversations partners, the least recently spoken to
// going first. A board's chat keeps kBoardChatKeepChars the same way, for each of its 102 slots.
constexpr qsizetype kChatKeepChars = qsizetype(128) * 1024;
constexpr qsizetype kConversationChars = qsizetype(2) * 1024 * 1024;
constexpr int kMaxConversations = 1000;
constexpr qsizetype kBoardChatKeepChars = qsizetype(16) * 1024;
// A row of the message list shows one line: it keeps the start of a message, the conversation
// keeps the text.
constexpr qsizetype kMessageRowChars = 256;

inline void AppendBounded(QString &text, const QString &piece, qsizetype nKeep = kChatKeepChars) {
    text += piece;
    if (text.size() <= 2 * nKeep)
        return;
    // At a line start when one is in the kept part; else, for one message longer than the bound,
    // its newest characters, so the newest text is never dropped whole.
    const qsizetype cut = text.indexOf(QLatin1String("\r\n"), text.size() - nKeep);
    qsizetype nDrop = cut >= 0 && cut + 2 < text.size() ? cut + 2 : text.size() - nKeep;
    if (text[nDrop].isLowSurrogate())
        ++nDrop;
    text.remove(0, nDrop);
}

// At most nChars characters of the start of text, never half of a surrogate pair.
inline QString LeftChars(QStringView text, qsizetype nChars) {
    if (text.size() > nChars && nChars > 0 && text[nChars - 1].isHighSurrogate())
        --nChars;
    return text.left(nChars).toString();
}
// The same; a text that fits is shared, not copied.
inline QString LeftChars(const QString &text, qsizetype nChars) {
    return text.size() <= nChars ? text : LeftChars(QStringView(text), nChars);
}
