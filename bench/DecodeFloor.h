#pragma once
// The floor every receive benchmark is measured against: only splitting a chunk into lines and
// decoding them from code page 932.
#include <benchmark/benchmark.h>

#include <QByteArray>

#include "connection/LineSplitter.h"
#include "text/Cp932.h"

// Splits one read into lines and decodes them; the count of UTF-16 units made.
inline qsizetype SplitAndDecode(SLineCarry &carry, const char *p, qsizetype n) {
    qsizetype units = 0;
    SplitReceivedLines(carry, p, n,
                       [&](const char *line, qsizetype len) { units += Cp932ToUtf16(line, len).size(); });
    return units;
}

inline void RunDecodeAndSplit(benchmark::State &state, const QByteArray &chunk) {
    SLineCarry carry;
    for (auto _ : state)
        benchmark::DoNotOptimize(SplitAndDecode(carry, chunk.constData(), chunk.size()));
    state.SetBytesProcessed(state.iterations() * chunk.size());
}
