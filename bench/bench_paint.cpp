// Painting into an offscreen image: the board screen of a long 19 x 19 game, and a busy list.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "boards/Board.h"
#include "platform/ListCtrl.h"
#include "support/HeadlessView.h"

namespace {

// A 250-move game on distinct points in a scattered order, with some captures along the way.
CSabrelView &ViewWithLongGame() {
    CSabrelView &view = HeadlessView();
    static const bool bReady = [&view] {
        CBoard &board = *view.m_boards.Board(100);
        board.ResetGame();
        board.SetPlayers(QStringLiteral("alice [2k]"), QStringLiteral("bob [3k]"), 19);
        unsigned nSeed = 12345;
        bool bUsed[361] = {};
        for (int n = 0; n < 250;) {
            nSeed = nSeed * 1103515245u + 12345u;
            const int p = int((nSeed >> 16) % 361);
            if (bUsed[p])
                continue;
            bUsed[p] = true;
            const QString strMove =
                QStringView(u"ABCDEFGHJKLMNOPQRST")[p % 19] + QString::number(p / 19 + 1) + "\r\n";
            board.AddMove(n++, strMove);
        }
        view.m_nShownBoard = 100;
        return true;
    }();
    (void)bReady;
    return view;
}

void BM_DrawBoard(benchmark::State &state) {
    CSabrelView &view = ViewWithLongGame();
    const qreal fRatio = state.range(0);
    QImage img(QSize(1200, 800) * fRatio, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(fRatio);
    for (auto _ : state) {
        QPainter dc(&img);
        view.DrawBoard(dc, 800, 720);
    }
    state.SetLabel(fRatio > 1 ? "pixel ratio 2" : "pixel ratio 1");
}
BENCHMARK(BM_DrawBoard)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The whole view as a paint would draw it: background, labels, board and the controls on top.
void BM_PaintBoardScreen(benchmark::State &state) {
    CSabrelView &view = ViewWithLongGame();
    QImage img(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        view.render(&img);
}
BENCHMARK(BM_PaintBoardScreen)->Unit(benchmark::kMillisecond);

// The once-a-second repaint of the clock line alone.
void BM_PaintClockLine(benchmark::State &state) {
    CSabrelView &view = ViewWithLongGame();
    QImage img(view.size(), QImage::Format_ARGB32_Premultiplied);
    view.render(&img);
    const QRegion clock(view.m_rcClockLine);
    for (auto _ : state)
        view.render(&img, clock.boundingRect().topLeft(), clock);
}
BENCHMARK(BM_PaintClockLine)->Unit(benchmark::kMillisecond);

// The same tick with the view lower in its window, as below the frame's menu and tool bar: the
// window's painting clips in its own coordinates, not the view's.
void BM_PaintClockLineBelowToolBar(benchmark::State &state) {
    CSabrelView &view = ViewWithLongGame();
    constexpr int kToolBarsHeight = 60;
    QImage img(view.size() + QSize(0, kToolBarsHeight), QImage::Format_ARGB32_Premultiplied);
    view.render(&img, QPoint(0, kToolBarsHeight));
    const QRegion clock(view.m_rcClockLine);
    for (auto _ : state)
        view.render(&img, clock.boundingRect().topLeft() + QPoint(0, kToolBarsHeight), clock);
}
BENCHMARK(BM_PaintClockLineBelowToolBar)->Unit(benchmark::kMillisecond);

// A busy lobby's who list between two frames: a player arrives on top and one leaves below,
// then the list repaints (5,000 rows, about 30 of them visible).
void BM_PaintBusyWhoList(benchmark::State &state) {
    HeadlessView();
    CListCtrl list;
    list.resize(420, 520);
    list.InsertColumn(0, QStringLiteral("名前"), 110);
    list.InsertColumn(1, QStringLiteral("棋力"), 50);
    list.InsertColumn(2, QStringLiteral("状態"), 120);
    auto row = [](int i) {
        return QStringList{QStringLiteral("player%1").arg(i), QStringLiteral("%1k").arg(1 + i % 30),
                           i % 5 ? QString() : QStringLiteral("対局(%1)").arg(i % 1000)};
    };
    int n = 0;
    for (; n < 5000; ++n)
        list.InsertItem(0, row(n));
    QImage img(list.size(), QImage::Format_ARGB32_Premultiplied);
    list.render(&img);
    for (auto _ : state) {
        list.InsertItem(0, row(n++));
        list.DeleteItem(2500);
        list.render(&img);
    }
}
BENCHMARK(BM_PaintBusyWhoList)->Unit(benchmark::kMillisecond);

} // namespace
