#pragma once
#include <QByteArray>

#include <functional>

// No server sends a line near this long (messages end near 1,000 characters, rows near 80), and a
// line of this size costs well under a frame to decode, route and show. A longer line is cut: its
// first kMaxLineBytes bytes (never half a two-byte character) and a mark "…" go on as the line,
// as soon as they have come, and the rest of it is dropped up to its CR LF. So a line of any size
// is never held, decoded or shown beyond the bound.
constexpr qsizetype kMaxLineBytes = 16 * 1024;

// What the split keeps between two reads.
struct SLineCarry {
    QByteArray bytes;        // the start of a line not ended yet: kMaxLineBytes at most, and a CR
    bool bSkipping = false;  // the rest of a cut line is being dropped, up to its CR LF
    bool bSkippedCr = false; // the last byte dropped was a CR, so an LF next ends the line
};

// Splits received bytes into lines that end with CR LF. carry holds the state between calls and is
// updated here. NUL bytes are dropped. onLine receives each complete line's bytes, CR LF included.
// The split works on bytes, so a two-byte character cut between two reads is joined before any
// decoding.
void SplitReceivedLines(SLineCarry &carry, const char *pChunk, qsizetype nChunk,
                        const std::function<void(const char *, qsizetype)> &onLine);
