#pragma once
// Helpers shared by the board tests: records written as short operation lists and positions written as
// diagrams (top row first, column A on the left).

#include "boards/Board.h"

#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace boardtest {

constexpr std::string_view kLetters = "ABCDEFGHJKLMNOPQRST";
constexpr int kSentinel = 7777;

using Position = std::array<int, CBoard::kCells>;

inline std::string PointName(int x, int y) {
    std::string s(1, kLetters[x]);
    s += std::to_string(y + 1);
    return s;
}

// What the server's handicap line does to a record.
inline void SetHandicap(CBoard &board, int nHandicap) {
    board.m_nHandicap = nHandicap;
    board.m_nMoveX[1] = 0;
    board.m_nMoveY[1] = 0;
    if (board.m_nMoveCount == 0)
        board.m_nMoveCount = 1;
}

// Applies space-separated operations in order: a point ("D4") or "Pass" is the next server move,
// "S" a scoring marker, "R:D4" a removal, "U" an undo. Returns false if a move was refused.
inline bool Play(CBoard &board, std::string_view ops) {
    std::istringstream in{std::string(ops)};
    std::string op;
    bool bAllStored = true;
    while (in >> op) {
        if (op == "S")
            board.AddScoringMarker();
        else if (op == "U")
            board.UndoLastMove();
        else if (op.rfind("R:", 0) == 0)
            board.ParseRemovingLine(QString::fromStdString(op.substr(2) + "\r\n"));
        else
            bAllStored &= board.AddMove(board.m_nMoveCount, QString::fromStdString(op + "\r\n")) == 1;
    }
    return bAllStored;
}

// A 9x9 record after the operations, which must all be accepted.
inline CBoard Board9(std::string_view ops) {
    CBoard board;
    board.m_nSize = 9;
    EXPECT_TRUE(Play(board, ops));
    return board;
}

inline Position Build(CBoard &board, int n = -1) {
    Position out;
    out.fill(kSentinel);
    board.BuildPosition(out.data(), n);
    return out;
}

// The stones a replay up to entry n takes off.
inline SPrisoners Taken(CBoard &board, int n = -1) {
    Position out;
    return board.BuildPosition(out.data(), n);
}

// How many elements outside the first nLines rows and columns were overwritten.
inline int WrittenOffBoard(const Position &pos, int nLines) {
    int nWritten = 0;
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 19; ++x)
            nWritten += (x >= nLines || y >= nLines) && pos[y * 19 + x] != kSentinel;
    return nWritten;
}

// '.' empty, 'X' black, 'O' white, 'b' black territory, 'w' white territory.
inline std::string ToDiagram(const Position &pos, int nSize) {
    static constexpr char kSymbols[] = ".XObw";
    std::string s;
    for (int y = nSize - 1; y >= 0; --y) {
        for (int x = 0; x < nSize; ++x) {
            const int v = pos[y * 19 + x];
            s += v >= 0 && v <= 4 ? kSymbols[v] : '?';
        }
        s += '\n';
    }
    return s;
}

// Raw string literals start with a newline for readability; it is not part of the diagram.
inline std::string Diagram(std::string_view text) {
    if (!text.empty() && text.front() == '\n')
        text.remove_prefix(1);
    return std::string(text);
}

// A record that produces the stones of a diagram: black and white alternate, passing when one side has no
// stones left, then scoring begins.
inline std::string ScoringRecordFromDiagram(std::string_view text) {
    const std::string diagram = Diagram(text);
    std::vector<std::string> rows;
    std::istringstream in(diagram);
    for (std::string row; std::getline(in, row);)
        rows.push_back(row);
    const int nSize = int(rows.size());
    std::vector<std::string> black, white;
    for (int r = 0; r < nSize; ++r)
        for (int x = 0; x < int(rows[r].size()); ++x) {
            const int y = nSize - 1 - r;
            if (rows[r][x] == 'X')
                black.push_back(PointName(x, y));
            else if (rows[r][x] == 'O')
                white.push_back(PointName(x, y));
        }
    std::string ops;
    for (size_t i = 0; i < std::max(black.size(), white.size()); ++i) {
        ops += (i < black.size() ? black[i] : "Pass") + " ";
        ops += (i < white.size() ? white[i] : "Pass") + " ";
    }
    return ops + "Pass Pass S";
}

// Handicap points (x, y) in the order they are placed, written out for every size and count.
inline std::vector<std::pair<int, int>> HandicapPoints(int nSize, int nCount) {
    struct Row {
        int nSize, nCount;
        std::vector<std::pair<int, int>> points;
    };
    static const Row kTable[] = {
        {9, 2, {{2, 2}, {6, 6}}},
        {9, 3, {{2, 2}, {6, 6}, {2, 6}}},
        {9, 4, {{2, 2}, {6, 6}, {2, 6}, {6, 2}}},
        {9, 5, {{2, 2}, {6, 6}, {2, 6}, {6, 2}, {4, 4}}},
        {9, 6, {{2, 2}, {6, 6}, {2, 6}, {6, 2}, {2, 4}, {6, 4}}},
        {9, 7, {{2, 2}, {6, 6}, {2, 6}, {6, 2}, {2, 4}, {6, 4}, {4, 4}}},
        {9, 8, {{2, 2}, {6, 6}, {2, 6}, {6, 2}, {2, 4}, {6, 4}, {4, 2}, {4, 6}}},
        {9, 9, {{2, 2}, {6, 6}, {2, 6}, {6, 2}, {2, 4}, {6, 4}, {4, 2}, {4, 6}, {4, 4}}},
        {13, 2, {{3, 3}, {9, 9}}},
        {13, 3, {{3, 3}, {9, 9}, {3, 9}}},
        {13, 4, {{3, 3}, {9, 9}, {3, 9}, {9, 3}}},
        {13, 5, {{3, 3}, {9, 9}, {3, 9}, {9, 3}, {6, 6}}},
        {13, 6, {{3, 3}, {9, 9}, {3, 9}, {9, 3}, {3, 6}, {9, 6}}},
        {13, 7, {{3, 3}, {9, 9}, {3, 9}, {9, 3}, {3, 6}, {9, 6}, {6, 6}}},
        {13, 8, {{3, 3}, {9, 9}, {3, 9}, {9, 3}, {3, 6}, {9, 6}, {6, 3}, {6, 9}}},
        {13, 9, {{3, 3}, {9, 9}, {3, 9}, {9, 3}, {3, 6}, {9, 6}, {6, 3}, {6, 9}, {6, 6}}},
        {19, 2, {{3, 3}, {15, 15}}},
        {19, 3, {{3, 3}, {15, 15}, {3, 15}}},
        {19, 4, {{3, 3}, {15, 15}, {3, 15}, {15, 3}}},
        {19, 5, {{3, 3}, {15, 15}, {3, 15}, {15, 3}, {9, 9}}},
        {19, 6, {{3, 3}, {15, 15}, {3, 15}, {15, 3}, {3, 9}, {15, 9}}},
        {19, 7, {{3, 3}, {15, 15}, {3, 15}, {15, 3}, {3, 9}, {15, 9}, {9, 9}}},
        {19, 8, {{3, 3}, {15, 15}, {3, 15}, {15, 3}, {3, 9}, {15, 9}, {9, 3}, {9, 15}}},
        {19, 9, {{3, 3}, {15, 15}, {3, 15}, {15, 3}, {3, 9}, {15, 9}, {9, 3}, {9, 15}, {9, 9}}},
    };
    for (const Row &row : kTable) {
        if (row.nSize == nSize && row.nCount == nCount)
            return row.points;
    }
    return {};
}

} // namespace boardtest
