#pragma once
#include <QRect>

// Where the parts of the shown board lie in the board area, which runs from y = 80 down to B and
// is W wide, with text lines h apart. The drawing, the clocks' repaints and the placing of the
// control panel all take it from here.
struct SBoardGeometry {
    static constexpr int kAreaTop = 80;

    int cell = 0;   // width and height of one cell
    QRect rcSquare; // the board square, N cells each way
    QRect rcClockLine;
    // Below the square: whose turn it is and both clocks as m:ss.
    QRect rcTurnBar;
    // The column letters, the row numbers and the square: what a move is made on.
    QRect rcBoard;
};

SBoardGeometry ComputeBoardGeometry(int W, int B, int h, int N);
