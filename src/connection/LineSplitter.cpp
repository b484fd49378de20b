#include "connection/LineSplitter.h"

#include <cstring>

namespace {

using LineFn = std::function<void(const char *, qsizetype)>;

// Emits every CR LF line of [p, p + n) and returns how many bytes were used. No line end lies
// before byte `from`, so the search starts there.
template <typename F> qsizetype EmitLines(const char *p, qsizetype n, qsizetype from, const F &onLine) {
    qsizetype pos = 0;                    // start of the current line
    qsizetype scan = from > 1 ? from : 1; // where the next LF is looked for
    while (scan < n) {
        const void *lf = memchr(p + scan, '\n', static_cast<size_t>(n - scan));
        if (!lf)
            break;
        const qsizetype i = static_cast<const char *>(lf) - p;
        if (p[i - 1] == '\r' && i - 1 >= pos) {
            onLine(p + pos, i + 1 - pos);
            pos = i + 1;
            scan = pos + 1;
        } else {
            scan = i + 1;
        }
    }
    return pos;
}

// The first byte of a two-byte character in code page 932.
bool IsLeadByte(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 0x81 && u <= 0x9F) || (u >= 0xE0 && u <= 0xFC);
}

// The cut form of a line that holds more than kMaxLineBytes bytes before its end.
QByteArray CutLine(const char *p) {
    qsizetype n = 0;
    while (n < kMaxLineBytes) {
        const qsizetype nChar = IsLeadByte(p[n]) ? 2 : 1;
        if (n + nChar > kMaxLineBytes)
            break;
        n += nChar;
    }
    // "…" in code page 932.
    return QByteArray(p, n) + "\x81\x63\r\n";
}

// Drops the bytes of a cut line up to and including its CR LF; how many bytes of the chunk it took.
qsizetype SkipRestOfLine(SLineCarry &carry, const char *p, qsizetype n) {
    if (n <= 0)
        return 0;
    if (carry.bSkippedCr && p[0] == '\n') {
        carry.bSkipping = false;
        return 1;
    }
    for (qsizetype scan = 1; scan < n;) {
        const void *lf = memchr(p + scan, '\n', static_cast<size_t>(n - scan));
        if (!lf)
            break;
        const qsizetype i = static_cast<const char *>(lf) - p;
        if (p[i - 1] == '\r') {
            carry.bSkipping = false;
            return i + 1;
        }
        scan = i + 1;
    }
    carry.bSkippedCr = p[n - 1] == '\r';
    return n;
}

} // namespace

void SplitReceivedLines(SLineCarry &carry, const char *pChunk, qsizetype nChunk, const LineFn &onLine) {
    QByteArray cleaned;
    if (nChunk > 0 && memchr(pChunk, '\0', static_cast<size_t>(nChunk))) {
        cleaned.reserve(nChunk);
        for (qsizetype i = 0; i < nChunk; ++i) {
            if (pChunk[i] != '\0')
                cleaned.append(pChunk[i]);
        }
        pChunk = cleaned.constData();
        nChunk = cleaned.size();
    }

    if (carry.bSkipping) {
        const qsizetype nSkipped = SkipRestOfLine(carry, pChunk, nChunk);
        pChunk += nSkipped;
        nChunk -= nSkipped;
        if (carry.bSkipping)
            return;
    }

    const auto onBoundedLine = [&onLine](const char *p, qsizetype n) {
        if (n - 2 <= kMaxLineBytes) {
            onLine(p, n);
            return;
        }
        const QByteArray cut = CutLine(p);
        onLine(cut.constData(), cut.size());
    };
    QByteArray &held = carry.bytes;
    if (held.isEmpty()) {
        const qsizetype used = EmitLines(pChunk, nChunk, 0, onBoundedLine);
        held = QByteArray(pChunk + used, nChunk - used);
    } else {
        // The carry holds no CR LF, so the search starts at its last byte (a CR the chunk may end).
        const qsizetype from = held.size() - 1;
        held.append(pChunk, nChunk);
        held.remove(0, EmitLines(held.constData(), held.size(), from, onBoundedLine));
    }

    // A line that has grown past the bound (a CR at its end may begin its CR LF) goes on cut now;
    // the rest of it is dropped as it comes.
    if (held.size() - (held.endsWith('\r') ? 1 : 0) > kMaxLineBytes) {
        const QByteArray cut = CutLine(held.constData());
        carry.bSkipping = true;
        carry.bSkippedCr = held.endsWith('\r');
        held.clear();
        onLine(cut.constData(), cut.size());
    }
}
