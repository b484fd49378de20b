#pragma once
#include <QString>
#include <QVector>

// A position on a square board of 2 to 19 lines with the rules a server enforces: stones without
// liberties are captured, suicide and the immediate recapture of a single stone (ko) are refused.
// Points are (x, y) with x the column from the left and y the row from the bottom, both from 0.
class CGoPosition {
public:
    enum { Empty = 0, Black = 1, White = 2, BlackArea = 3, WhiteArea = 4 };

    explicit CGoPosition(int nSize = 19);

    int Size() const { return m_nSize; }
    bool OnBoard(int x, int y) const { return x >= 0 && y >= 0 && x < m_nSize && y < m_nSize; }
    int At(int x, int y) const { return OnBoard(x, y) ? m_cells[Index(x, y)] : Empty; }

    // Plays a stone; false, with nothing changed, when the move is illegal. The number of stones
    // taken goes to *pCaptured.
    bool Play(int nColour, int x, int y, int *pCaptured = nullptr);
    // A pass ends any ko.
    void Pass() { m_nKo = -1; }
    // Puts a stone down without the rules (handicap stones).
    void Place(int nColour, int x, int y);
    // Takes off the whole group at (x, y); returns how many stones it had.
    int RemoveGroup(int x, int y);
    // The points of the group at (x, y), as cell indices y * size + x; empty for an empty point.
    QVector<int> Group(int x, int y) const;
    int Liberties(int x, int y) const;
    bool IsLegal(int nColour, int x, int y) const;

    // Territory after the dead groups have been taken off: empty regions bordered by one colour only.
    void CountTerritory(int &nBlack, int &nWhite) const;
    // Per cell y * size + x: the stone, or whose territory an empty point is (Empty: no one's).
    QVector<int> Owners() const;

    // "D4" and the like: column letter (no I) and row number; "Pass" is not a point.
    static bool ParsePoint(const QString &text, int nSize, int &x, int &y);
    static QString PointText(int x, int y);

private:
    int Index(int x, int y) const { return y * m_nSize + x; }
    void Neighbours(int nCell, int *pOut, int &nCount) const;

    int m_nSize;
    QVector<int> m_cells;
    int m_nKo = -1; // the cell that may not be played at once, or -1
};

// The standard handicap points for 2 to 9 stones on 9, 13 and 19 lines.
QVector<QPair<int, int>> HandicapPoints(int nSize, int nStones);
