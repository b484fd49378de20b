#include "connection/LineSplitter.h"

#include <cstring>

namespace {

// Emits every CR LF line of [p, p + n) and returns how many bytes were used.
qsizetype EmitLines(const char *p, qsizetype n, const std::function<void(const char *, qsizetype)> &onLine) {
    qsizetype pos = 0;
    while (pos < n) {
        const void *lf = n - pos > 1 ? memchr(p + pos + 1, '\n', static_cast<size_t>(n - pos - 1)) : nullptr;
        qsizetype at = -1;
        while (lf) {
            qsizetype i = static_cast<const char *>(lf) - p;
            if (p[i - 1] == '\r') {
                at = i;
                break;
            }
            lf = i + 1 < n ? memchr(p + i + 1, '\n', static_cast<size_t>(n - i - 1)) : nullptr;
        }
        if (at < 0)
            break;
        onLine(p + pos, at + 1 - pos);
        pos = at + 1;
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
        used = EmitLines(pChunk, nChunk, onLine);
        carry = QByteArray(pChunk + used, nChunk - used);
    } else {
        carry.append(pChunk, nChunk);
        used = EmitLines(carry.constData(), carry.size(), onLine);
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
