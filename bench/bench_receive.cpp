// The receive path against the cost of only decoding and splitting the same bytes.
#include <benchmark/benchmark.h>

#include "DecodeFloor.h"
#include "platform/TextPane.h"
#include "support/HeadlessView.h"

namespace {

// A server's typical mix: who rows, games rows, announcements, information lines, a prompt,
// some with Japanese text.
QByteArray TypicalChunk() {
    QByteArray chunk;
    int i = 0;
    while (chunk.size() < 5800) {
        switch (i % 6) {
        case 0:
            chunk += "27  Info       Name       Idle   Rank |  Info       Name       Idle   Rank\r\n"
                     "27     --   -- zed        15s     NR  |  S  --   -- alice       2s     5k   \r\n"
                     "27                 ********   2 Players 0 Total Games ********\r\n";
            break;
        case 1:
            chunk += "7 [##]  white name [ rk ]      black name [ rk ] (Move size H Komi BY FR) (###)\r\n"
                     "7 [ 12]  player12 [ 3k*] vs.  player99 [ 2k*] ( 45   19  0  6.5 10  I) (  3)\r\n";
            break;
        case 2:
            chunk += "21 {Game 123: alpha vs beta : W+Resign}\r\n";
            break;
        case 3:
            chunk += "9 \x83\x51\x81\x5b\x83\x80\x82\xcd\x8f\x49\x97\xb9\x82\xb5\x82\xdc\x82\xb5\x82\xbd\r\n";
            break;
        case 4:
            chunk += "9 Adding game to observation list.\r\n";
            break;
        default:
            chunk += "1 5\r\n";
            break;
        }
        ++i;
    }
    return chunk;
}

void BM_DecodeAndSplit(benchmark::State &state) {
    RunDecodeAndSplit(state, TypicalChunk());
}
BENCHMARK(BM_DecodeAndSplit);

void BM_ReceivePath(benchmark::State &state) {
    const QByteArray chunk = TypicalChunk();
    CSabrelView &view = HeadlessView();
    for (auto _ : state)
        view.ProcessChunk(chunk);
    state.SetBytesProcessed(state.iterations() * chunk.size());
}
BENCHMARK(BM_ReceivePath);

// A server that never sends a line break: the line goes on cut at its bound, the rest is dropped.
void BM_ReceiveWithoutLineBreaks(benchmark::State &state) {
    const QByteArray chunk(6000, 'x');
    CSabrelView &view = HeadlessView();
    for (auto _ : state)
        view.ProcessChunk(chunk);
    state.SetBytesProcessed(state.iterations() * chunk.size());
}
BENCHMARK(BM_ReceiveWithoutLineBreaks);

// A shown pane whose last line keeps growing past a million characters, painted after each
// append as the window would at most once per frame.
void BM_PaneAppendAndPaintALongLine(benchmark::State &state) {
    HeadlessView();
    CTextPane pane;
    pane.resize(600, 400);
    pane.show();
    const QString part = QStringLiteral("word ").repeated(1200);
    for (int i = 0; i < 200; ++i)
        pane.AppendText(part);
    for (auto _ : state) {
        pane.AppendText(part);
        pane.GetFirstVisibleLine();
        pane.viewport()->repaint();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PaneAppendAndPaintALongLine);

} // namespace
