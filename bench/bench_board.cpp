// Cost of replaying a record into a position, which happens on every repaint and navigation step.

#include "boards/Board.h"

#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <vector>

namespace {

constexpr char kLetters[] = "ABCDEFGHJKLMNOPQRST";

// Random moves on empty points of a 19x19 board: few captures early, many once the board fills up.
CBoard RandomGame(int nEntries, unsigned nSeed) {
    CBoard board;
    std::mt19937 rng(nSeed);
    std::array<int, CBoard::kCells> pos{};
    while (board.m_nMoveCount < nEntries) {
        pos.fill(0);
        board.BuildPosition(pos.data(), -1);
        std::vector<int> empty;
        for (int i = 0; i < CBoard::kCells; ++i)
            if (board.m_nMoveCount == 0 || pos[i] == 0)
                empty.push_back(i);
        QString move = QStringLiteral("Pass\r\n");
        if (!empty.empty() && rng() % 20 != 0) {
            const int i = empty[rng() % empty.size()];
            move = QChar(kLetters[i % 19]) + QString::number(i / 19 + 1) + QStringLiteral("\r\n");
        }
        board.AddMove(board.m_nMoveCount, move);
    }
    return board;
}

void Replay(benchmark::State &state, CBoard &board) {
    std::array<int, CBoard::kCells> pos{};
    SPrisoners prisoners;
    for (auto _ : state) {
        prisoners = board.BuildPosition(pos.data(), -1);
        benchmark::DoNotOptimize(pos.data());
        benchmark::ClobberMemory();
    }
    state.counters["entries"] = board.m_nMoveCount;
    state.counters["captured"] = prisoners.nBlackCaptured + prisoners.nWhiteCaptured;
}

void BM_BuildPosition_Typical250(benchmark::State &state) {
    CBoard board = RandomGame(250, 1);
    Replay(state, board);
}
BENCHMARK(BM_BuildPosition_Typical250);

void BM_BuildPosition_Full999HeavyCapture(benchmark::State &state) {
    CBoard board = RandomGame(999, 2);
    Replay(state, board);
}
BENCHMARK(BM_BuildPosition_Full999HeavyCapture);

// The scoring phase adds removals and the territory count.
void BM_BuildPosition_Scoring250(benchmark::State &state) {
    CBoard board = RandomGame(250, 3);
    board.AddMove(board.m_nMoveCount, QStringLiteral("Pass\r\n"));
    board.AddMove(board.m_nMoveCount, QStringLiteral("Pass\r\n"));
    board.AddScoringMarker();
    for (const char *point : {"D4\r\n", "Q16\r\n", "K10\r\n"})
        board.ParseRemovingLine(QString::fromLatin1(point));
    Replay(state, board);
}
BENCHMARK(BM_BuildPosition_Scoring250);

} // namespace
