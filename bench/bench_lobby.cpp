// The who and games listings through the receive path into the lists, as a server sends them
// after login, with the window shown so the lists lay themselves out and paint.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "platform/ListCtrl.h"
#include "support/HeadlessView.h"

namespace {

// The listing split into reads of at most 6000 bytes, as the socket delivers it.
QList<QByteArray> Reads(const QByteArray &listing) {
    QList<QByteArray> reads;
    qsizetype from = 0;
    while (from < listing.size()) {
        qsizetype end = std::min(from + 6000, listing.size());
        reads.append(listing.mid(from, end - from));
        from = end;
    }
    return reads;
}

// A who row of two players with their fields at the server's positions.
QByteArray WhoRow(int i) {
    static const char flags[] = {' ', 'X', 'g', '!'};
    QByteArray row(74, ' ');
    auto put = [&row](int pos, const QByteArray &text) { row.replace(pos, text.size(), text); };
    put(0, "27");
    put(38, "|");
    for (int half = 0; half < 2; ++half, ++i) {
        const int off = 37 * half;
        row[5 + off] = flags[i % 4];
        put(12 + off, QByteArray::number(10 + i % 90));
        put(15 + off, "player" + QByteArray::number(i));
        put(27 + off, QByteArray::number(i % 60) + "s");
        put(33 + off, i % 3 ? "5k" : "NR");
    }
    return row + "\r\n";
}

QByteArray WhoListing(int nPlayers) {
    QByteArray b = "27  Info       Name       Idle   Rank |  Info       Name       Idle   Rank\r\n";
    for (int i = 0; i < nPlayers; i += 2)
        b += WhoRow(i);
    b += "27                 ********" + QByteArray::number(nPlayers) +
         " Players 0 Total Games ********\r\n1 5\r\n";
    return b;
}

QByteArray GamesListing(int nGames) {
    QByteArray b = "7 [##]  white name [ rk ]      black name [ rk ] (Move size H Komi BY FR) (###)\r\n";
    for (int i = 1; i <= nGames; ++i)
        b += QString::asprintf("7 [%2d] %18s vs. %18s (%3d   19  0  6.5 10  I) (%3d)\r\n", i,
                               qPrintable(QStringLiteral("white%1 [ 3k ]").arg(i)),
                               qPrintable(QStringLiteral("black%1 [ 2k*]").arg(i)), i % 300, i % 20)
                 .toLatin1();
    return b + "1 5\r\n";
}

CSabrelView &ShownView() {
    CSabrelView &view = HeadlessView();
    if (!view.isVisible()) {
        view.show();
        if (view.m_bBoardScreen == 1)
            view.ToggleScreen();
    }
    return view;
}

void RunListing(benchmark::State &state, const QByteArray &listing, int nRows) {
    CSabrelView &view = ShownView();
    const QList<QByteArray> reads = Reads(listing);
    for (auto _ : state) {
        for (const QByteArray &read : reads)
            view.ProcessChunk(read);
        // Let the list lay out and paint what arrived, as the event loop would.
        QCoreApplication::processEvents();
    }
    state.counters["rows"] = nRows;
    state.counters["per_row"] = benchmark::Counter(nRows, benchmark::Counter::kIsIterationInvariantRate |
                                                              benchmark::Counter::kInvert);
}

// The second argument 1 shows the list sorted by rank, whose order is made once per listing.
void BM_WhoListing(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    const bool bSorted = state.range(1) == 1;
    CListCtrl &list = *ShownView().m_listWho;
    list.SortItems(bSorted ? 1 : -1, Qt::DescendingOrder);
    RunListing(state, WhoListing(n), n);
    if (list.GetItemCount() != n ||
        list.GetItemText(0, bSorted ? 1 : 0) !=
            (bSorted ? QStringLiteral("5k") : QStringLiteral("player%1").arg(n - 1)))
        state.SkipWithError("the who list did not fill");
    list.SortItems(-1, Qt::AscendingOrder);
}
BENCHMARK(BM_WhoListing)->Args({5000, 0})->Args({5000, 1})->Unit(benchmark::kMillisecond);

void BM_GamesListing(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    RunListing(state, GamesListing(n), n);
    if (ShownView().m_listGames->GetItemCount() != n)
        state.SkipWithError("the games list did not fill");
}
BENCHMARK(BM_GamesListing)->Arg(1000)->Unit(benchmark::kMillisecond);

// Connect and disconnect notices on a who list of 5,000 players shown in insertion order (0) or
// sorted by rank (1): a sorted list places and finds each row in O(log n), so the two cost about
// the same.
void BM_WhoNotices(benchmark::State &state) {
    CSabrelView &view = ShownView();
    for (const QByteArray &read : Reads(WhoListing(5000)))
        view.ProcessChunk(read);
    view.m_listWho->SortItems(state.range(0) == 1 ? 1 : -1, Qt::DescendingOrder);
    QByteArray notices;
    for (int i = 0; i < 500; ++i)
        notices += QString::asprintf("21 {guest%d [%2dk ] has connected.}\r\n", i, 1 + i % 30).toLatin1();
    for (int i = 0; i < 500; ++i)
        notices += QString::asprintf("21 {guest%d has disconnected}\r\n", i).toLatin1();
    const QList<QByteArray> reads = Reads(notices);
    for (auto _ : state) {
        for (const QByteArray &read : reads)
            view.ProcessChunk(read);
        QCoreApplication::processEvents();
    }
    if (view.m_listWho->GetItemCount() != 5000)
        state.SkipWithError("the who list lost its step");
    view.m_listWho->SortItems(-1, Qt::AscendingOrder);
    state.counters["per_notice"] =
        benchmark::Counter(1000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WhoNotices)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
