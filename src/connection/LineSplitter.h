#pragma once
#include <QByteArray>

#include <functional>

// Bytes of a line without CR LF are held at most this long; then they go on as a line of their own.
constexpr qsizetype kMaxCarry = 1024 * 1024;

// Splits received bytes into lines that end with CR LF. carry holds the bytes of an unfinished
// line between calls and is extended or emptied here. NUL bytes are dropped. onLine receives each
// complete line's bytes, CR LF included. The split works on bytes, so a two-byte character cut
// between two reads is joined before any decoding.
void SplitReceivedLines(QByteArray &carry, const char *pChunk, qsizetype nChunk,
                        const std::function<void(const char *, qsizetype)> &onLine);
