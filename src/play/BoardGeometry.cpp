#include "play/BoardGeometry.h"

#include <algorithm>

SBoardGeometry ComputeBoardGeometry(int W, int B, int h, int N) {
    SBoardGeometry g;
    const int top = SBoardGeometry::kAreaTop;
    g.rcClockLine = QRect(0, top + h, W, h);
    g.cell = std::min(W - h, B - 3 * h - top) / (N + 1);
    const int nSide = N * g.cell;
    g.rcSquare = QRect(g.cell, top + 3 * h, nSide, nSide);
    g.rcBoard = QRect(0, top + 2 * h, std::max(g.rcSquare.right() + 1, 1),
                      std::max(g.rcSquare.bottom() + 1 - (top + 2 * h), 1));
    if (nSide <= 0)
        return g;
    // Below the square at least a cell's height is always left over: the bar takes most of it,
    // a line and a half at least and two and a half at most.
    const int nGap = std::max(2, h / 4);
    g.rcTurnBar = QRect(g.rcSquare.left(), g.rcSquare.bottom() + 1 + nGap, nSide,
                        std::clamp(g.cell - 2 * nGap, h + h / 2, h * 5 / 2));
    return g;
}
