#pragma once
// The floor every receive benchmark is measured against: only splitting a chunk into lines and
// decoding them from code page 932.
#include <benchmark/benchmark.h>

#include <QByteArray>

#include "connection/Cp932.h"
#include "connection/LineSplitter.h"

inline void RunDecodeAndSplit(benchmark::State &state, const QByteArray &chunk) {
    QByteArray carry;
    for (auto _ : state) {
        qsizetype units = 0;
        SplitReceivedLines(carry, chunk.constData(), chunk.size(),
                           [&](const char *p, qsizetype n) { units += Cp932ToUtf16(p, n).size(); });
        benchmark::DoNotOptimize(units);
    }
    state.SetBytesProcessed(state.iterations() * chunk.size());
}
