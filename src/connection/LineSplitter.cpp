#include "connection/LineSplitter.h"

#include <cstring>

namespace {

// Emits every CR LF line of [p, p + n) and returns how many bytes were used. No line end lies
// before byte `from`, so the search starts there.
qsizetype EmitLines(const char *p, qsizetype n, qsizetype from,
                    const std::function<void(const char *, qsizetype)> &onLine) {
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

} // namespace

void SplitReceivedLines(QByteArray &carry, const char *pChunk, qsizetype nChunk,
                        const std::function<void(const char *, qsizetype)> &onLine) {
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

    qsizetype used;
    if (carry.isEmpty()) {
        used = EmitLines(pChunk, nChunk, 0, onLine);
        carry = QByteArray(pChunk + used, nChunk - used);
    } else {
        // The carry holds no CR LF, so the search starts at its last byte (a CR the chunk may end).
        const qsizetype from = carry.size() - 1;
        carry.append(pChunk, nChunk);
        used = EmitLines(carry.constData(), carry.size(), from, onLine);
        carry.remove(0, used);
    }

    // A line that never ends is not held without bound.
    while (carry.size() > kMaxCarry) {
        QByteArray line = carry.left(kMaxCarry);
        carry.remove(0, kMaxCarry);
        line.append("\r\n");
        onLine(line.constData(), line.size());
    }
}
