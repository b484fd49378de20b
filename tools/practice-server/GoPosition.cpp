/*
 * Holds a Go board as a flat array of cells and applies captures, suicide and ko to it. Groups and
 * empty regions are found by flood fills over the neighbours of a cell, and liberties, captures
 * and territory are all built on these. A move is tried directly on the board and taken back if it
 * proves illegal, so a legality test that needs a trial works on a copy. The text helpers and the
 * handicap points use the same zero-based coordinates, counted from the bottom left.
 */
#include "GoPosition.h"

#include <cstring>

namespace {
// Nineteen letters without I, so the index is the column: D is 3, H is 7 and J is 8.
const char kColumns[] = "ABCDEFGHJKLMNOPQRST";
}

// m_cells is sized from the bounded m_nSize, which therefore has to stay declared before it.
CGoPosition::CGoPosition(int nSize) : m_nSize(qBound(2, nSize, 19)), m_cells(m_nSize * m_nSize, Empty) {}

// pOut must have room for four cells; nCount comes back as 2 in a corner, 3 on an edge and 4
// elsewhere.
void CGoPosition::Neighbours(int nCell, int *pOut, int &nCount) const {
    const int x = nCell % m_nSize, y = nCell / m_nSize;
    nCount = 0;
    if (x > 0)
        pOut[nCount++] = nCell - 1;
    if (x + 1 < m_nSize)
        pOut[nCount++] = nCell + 1;
    if (y > 0)
        pOut[nCount++] = nCell - m_nSize;
    if (y + 1 < m_nSize)
        pOut[nCount++] = nCell + m_nSize;
}

QVector<int> CGoPosition::Group(int x, int y) const {
    QVector<int> group;
    if (!OnBoard(x, y) || At(x, y) == Empty)
        return group;
    const int nColour = At(x, y);
    QVector<char> seen(m_cells.size(), 0);
    group.append(Index(x, y));
    seen[Index(x, y)] = 1;
    // The list is its own work queue: it grows while it is walked, and seen keeps a cell from
    // being added twice.
    for (int i = 0; i < group.size(); ++i) {
        int n[4], k;
        Neighbours(group[i], n, k);
        for (int j = 0; j < k; ++j) {
            if (!seen[n[j]] && m_cells[n[j]] == nColour) {
                seen[n[j]] = 1;
                group.append(n[j]);
            }
        }
    }
    return group;
}

int CGoPosition::Liberties(int x, int y) const {
    // An empty point has no group, so the result is 0 there, the same as for a captured group.
    const QVector<int> group = Group(x, y);
    // One liberty may touch several stones of the group and must count once.
    QVector<char> seen(m_cells.size(), 0);
    int nLiberties = 0;
    for (int c : group) {
        int n[4], k;
        Neighbours(c, n, k);
        for (int j = 0; j < k; ++j) {
            if (m_cells[n[j]] == Empty && !seen[n[j]]) {
                seen[n[j]] = 1;
                ++nLiberties;
            }
        }
    }
    return nLiberties;
}

bool CGoPosition::IsLegal(int nColour, int x, int y) const {
    if ((nColour != Black && nColour != White) || !OnBoard(x, y) || At(x, y) != Empty || Index(x, y) == m_nKo)
        return false;
    // A stone beside an empty point has a liberty: legal without trying it (the common case, and the
    // built-in player asks for every point).
    int n[4], k;
    Neighbours(Index(x, y), n, k);
    for (int j = 0; j < k; ++j) {
        if (m_cells[n[j]] == Empty)
            return true;
    }
    // With no empty neighbour, only a capture or a friendly group with another liberty makes the
    // move legal. Play decides that on the copy, leaving this position alone.
    CGoPosition copy(*this);
    return copy.Play(nColour, x, y);
}

bool CGoPosition::Play(int nColour, int x, int y, int *pCaptured) {
    if (pCaptured)
        *pCaptured = 0;
    if ((nColour != Black && nColour != White) || !OnBoard(x, y) || At(x, y) != Empty || Index(x, y) == m_nKo)
        return false;
    const int nCell = Index(x, y);
    const int nOther = nColour == Black ? White : Black;
    m_cells[nCell] = nColour;
    int n[4], k, nTaken = 0, nLastTaken = -1;
    Neighbours(nCell, n, k);
    // Captures come before the suicide test, since a stone without liberties is legal if it takes
    // something. A group touching the new stone twice is counted once: after its removal the
    // second neighbour is already empty.
    for (int j = 0; j < k; ++j) {
        if (m_cells[n[j]] == nOther && Liberties(n[j] % m_nSize, n[j] / m_nSize) == 0) {
            const int nBefore = nTaken;
            nTaken += RemoveGroup(n[j] % m_nSize, n[j] / m_nSize);
            if (nTaken - nBefore == 1)
                nLastTaken = n[j];
        }
    }
    if (Liberties(x, y) == 0) {
        // m_nKo has not been touched yet, so a refused move leaves an existing ko in force.
        m_cells[nCell] = Empty; // suicide: nothing was taken, or it would have liberties
        return false;
    }
    // A single stone that took a single stone may be taken back at once only after another move.
    m_nKo = (nTaken == 1 && Group(x, y).size() == 1 && Liberties(x, y) == 1) ? nLastTaken : -1;
    if (pCaptured)
        *pCaptured = nTaken;
    return true;
}

void CGoPosition::Place(int nColour, int x, int y) {
    // Nothing is captured and m_nKo stays as it is; points off the board are ignored.
    if (OnBoard(x, y))
        m_cells[Index(x, y)] = nColour;
}

int CGoPosition::RemoveGroup(int x, int y) {
    const QVector<int> group = Group(x, y);
    for (int c : group)
        m_cells[c] = Empty;
    return int(group.size());
}

QVector<int> CGoPosition::Owners() const {
    // Starts as a copy so that stones keep their own values; only empty cells are overwritten
    // below.
    QVector<int> owners = m_cells;
    QVector<char> seen(m_cells.size(), 0);
    for (int start = 0; start < m_cells.size(); ++start) {
        if (m_cells[start] != Empty || seen[start])
            continue;
        QVector<int> region{start};
        seen[start] = 1;
        bool bTouchBlack = false, bTouchWhite = false;
        for (int i = 0; i < region.size(); ++i) {
            int n[4], k;
            Neighbours(region[i], n, k);
            for (int j = 0; j < k; ++j) {
                const int v = m_cells[n[j]];
                if (v == Black)
                    bTouchBlack = true;
                else if (v == White)
                    bTouchWhite = true;
                else if (!seen[n[j]]) {
                    seen[n[j]] = 1;
                    region.append(n[j]);
                }
            }
        }
        // Equal flags mean both colours touch the region, or neither does, as on an empty board;
        // either way it belongs to no one.
        const int owner = bTouchBlack == bTouchWhite ? Empty : bTouchBlack ? BlackArea : WhiteArea;
        for (int c : region)
            owners[c] = owner;
    }
    return owners;
}

void CGoPosition::CountTerritory(int &nBlack, int &nWhite) const {
    nBlack = nWhite = 0;
    const QVector<int> owners = Owners();
    // Only empty points count here, not stones, prisoners or komi.
    for (int v : owners) {
        nBlack += v == BlackArea ? 1 : 0;
        nWhite += v == WhiteArea ? 1 : 0;
    }
}

bool CGoPosition::ParsePoint(const QString &text, int nSize, int &x, int &y) {
    const QString t = text.trimmed().toUpper();
    if (t.size() < 2 || t.size() > 3)
        return false;
    const char c = t[0].toLatin1();
    // The test for zero matters: strchr would find the terminating zero and accept a character
    // that has no Latin-1 form.
    const char *p = c ? std::strchr(kColumns, c) : nullptr;
    if (!p)
        return false;
    bool bOk = false;
    const int nRow = t.mid(1).toInt(&bOk);
    // "Q16" gives x 15 and y 15. Both are written even when the point lies off the board, so
    // callers must look at the result first.
    x = int(p - kColumns);
    y = nRow - 1;
    return bOk && x < nSize && y >= 0 && y < nSize;
}

QString CGoPosition::PointText(int x, int y) {
    // The column is bounded to keep the table access in range; the row is not.
    return QString(QLatin1Char(kColumns[qBound(0, x, 18)])) + QString::number(y + 1);
}

QVector<QPair<int, int>> HandicapPoints(int nSize, int nStones) {
    // On 19 lines lo, hi and mid are 3, 15 and 9 (D4, Q16, K10); on 9 lines they are 2, 6 and 4.
    const int lo = nSize >= 13 ? 3 : 2, hi = nSize - 1 - lo, mid = nSize / 2;
    // The usual order: the four corners, then the sides, then the centre for odd counts.
    const QPair<int, int> corners[] = {{lo, lo}, {hi, hi}, {lo, hi}, {hi, lo}};
    QVector<QPair<int, int>> points;
    nStones = qBound(0, nStones, 9);
    if (nStones < 2)
        return points;
    for (int i = 0; i < qMin(nStones, 4); ++i)
        points.append(corners[i]);
    if (nStones >= 6) {
        points.append({lo, mid});
        points.append({hi, mid});
    }
    if (nStones >= 8) {
        points.append({mid, lo});
        points.append({mid, hi});
    }
    // Five stones are four corners and the centre, seven add the left and right sides, nine all
    // four sides. Three stones get no centre.
    if (nStones % 2 == 1 && nStones >= 5)
        points.append({mid, mid});
    return points;
}
