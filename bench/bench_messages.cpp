// Chat traffic through the receive path, against the cost of only decoding and splitting it. The
// conversations and panes keep growing over the run, so a cost that grows with them shows here.
#include <benchmark/benchmark.h>

#include "DecodeFloor.h"
#include "support/HeadlessView.h"
#include "text/Cp932.h"

namespace {

// Tells from the chosen partner and from others, channel messages, says and kibitzes on the shown
// board, some in Japanese.
QByteArray ChatChunk() {
    const QString lines[] = {
        QStringLiteral("24 *bob*: こんにちは、今日は一局いかがですか\r\n"),
        QStringLiteral("24 *carol*: are you there?\r\n"),
        QStringLiteral("32 5:dave: anyone up for a teaching game on 9x9?\r\n"),
        QStringLiteral("19 alice よろしくお願いします\r\n"),
        QStringLiteral("11 Kibitz carol [ NR ]: Game bob vs alice [7]\r\n11 nice capture (9)\r\n"),
    };
    QByteArray chunk;
    for (int i = 0; chunk.size() < 5800; ++i)
        chunk += Utf16ToCp932(lines[i % std::size(lines)]);
    return chunk;
}

void BM_DecodeAndSplitChat(benchmark::State &state) {
    RunDecodeAndSplit(state, ChatChunk());
}
BENCHMARK(BM_DecodeAndSplitChat);

void BM_ReceiveChat(benchmark::State &state) {
    const QByteArray chunk = ChatChunk();
    CSabrelView &view = HeadlessView();
    view.m_strPartner = QStringLiteral("bob");
    view.m_boards.AddObserved(7);
    view.ShowBoard(1);
    for (auto _ : state)
        view.ProcessChunk(chunk);
    state.SetBytesProcessed(state.iterations() * chunk.size());
}
BENCHMARK(BM_ReceiveChat);

} // namespace
