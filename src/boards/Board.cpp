/*
 * Keeps the record of one Go game as numbered entries and replays it into a position on request.
 * Moves, scoring markers and removals are appended to the entry arrays, and an undo takes entries
 * off the end. BuildPosition starts from an empty grid and plays the entries up to the number
 * asked for, so earlier positions need no storage. During the replay a cell holds its group's
 * label, odd for black and even for white; afterwards labels become colours and, in scoring, empty
 * points become territory. The grid, the group lists and the prisoner counts are working state
 * shared by these steps.
 */
#include "boards/Board.h"

#include "boards/GameLines.h"
#include "platform/Clock.h"
#include "text/LineCut.h"

#include <algorithm>
#include <cstring>

namespace {

// Gives -1 for an empty text or a letter that is not a column; RemoveGroupAt skips such a point.
int ColumnIndex(QStringView strText) {
    if (strText.isEmpty())
        return -1;
    return int(CBoard::kColumnLetters.indexOf(strText.front()));
}

} // namespace

CBoard::CBoard() {
    std::memset(m_nGrid, 0, sizeof m_nGrid);
    std::memset(m_nMoveY, 0, sizeof m_nMoveY);
    std::memset(m_nRemoveX, 0, sizeof m_nRemoveX);
    std::memset(m_nRemoveY, 0, sizeof m_nRemoveY);
    std::memset(m_nCellNext, 0, sizeof m_nCellNext);
    std::memset(m_nGroupHead, 0, sizeof m_nGroupHead);
    std::memset(m_nGroupSize, 0, sizeof m_nGroupSize);
    // -1 marks an unused entry. Entry 0 is not a move, but it is marked as used so that move 0
    // finds a predecessor in AddEntry.
    std::fill(std::begin(m_nMoveX), std::end(m_nMoveX), -1);
    m_nMoveX[0] = 0;
}

// Names, size and komi stay. Old rows and removal points may stay too, since they are read only
// through an entry whose m_nMoveX has been set again.
void CBoard::ResetGame() {
    m_nHandicap = 0;
    m_nMoveCount = 0;
    std::fill(std::begin(m_nMoveX), std::end(m_nMoveX), -1);
    m_nMoveX[0] = 0;
    std::memset(m_nGrid, 0, sizeof m_nGrid);
    m_tClockStart = Now();
    m_result = SGameResult();
}

void CBoard::SetPlayers(const QString &strBlack, const QString &strWhite, int nSize) {
    m_strBlackName = strBlack;
    m_strWhiteName = strWhite;
    m_nSize = nSize;
}

void CBoard::SetKomi(const QString &strKomi) {
    m_strKomi = strKomi;
}

int CBoard::AddMove(int n, QStringView strText) {
    if (strText.trimmed() == u"Pass")
        return AddEntry(n, kPass, 0);
    if (const std::optional<SBoardPoint> pt = ParseBoardPoint(strText))
        return AddEntry(n, pt->nX, pt->nY);
    // Text that cannot be read still takes its entry, so the moves after it keep their numbers and
    // colours.
    return AddEntry(n, kUnreadable, 0);
}

// Move n is stored in entry n + 1, so move 0 becomes entry 1, which is odd and therefore black. A
// gap is refused with 0: after a reset move 1 is not accepted until move 0 is stored.
int CBoard::AddEntry(int n, int nX, int nY) {
    if (n < 0 || n >= kMaxEntries)
        return 0;
    if (m_nMoveX[n] == -1)
        return 0;
    // Only the column is checked here; a row off the board is kept and skipped by BuildPosition.
    if (!(nX >= 0 && nX < kLines) && nX != kPass)
        nX = kUnreadable;
    const int k = n + 1;
    m_nMoveX[k] = nX;
    m_nMoveY[k] = nY;
    // A move sent again overwrites its entry, and the count does not shrink for an earlier one.
    if (k > m_nMoveCount)
        m_nMoveCount = k;
    return 1;
}

void CBoard::AddScoringMarker() {
    if (m_nMoveCount < 0 || m_nMoveCount >= kMaxEntries)
        return;
    ++m_nMoveCount;
    m_nMoveX[m_nMoveCount] = kScoring;
}

void CBoard::ParseRemovingLine(QStringView strText) {
    if (m_nMoveCount < 0 || m_nMoveCount >= kMaxEntries)
        return;
    ++m_nMoveCount;
    m_nMoveX[m_nMoveCount] = kRemoval;
    m_nRemoveX[m_nMoveCount] = ColumnIndex(strText);
    // Rows are stored from 0, so "C4" gives row 3.
    m_nRemoveY[m_nMoveCount] = ReadNumber(strText.mid(1)).nValue - 1;
}

CBoard &CBoard::UndoLastMove() {
    const int k = m_nMoveCount;
    if (k <= 0 || k > kMaxEntries)
        return *this;
    const int x = m_nMoveX[k];
    if (x <= kPass || x == kUnreadable) {
        m_nMoveX[k] = -1;
        m_nMoveCount = k - 1;
    } else if (x == kScoring || x == kRemoval) {
        // Back to the first pass after the last stone: the scoring entries and the second pass go.
        int d = 0;
        // With a stone at 10, passes at 11 and 12 and scoring at 13, d stops at 3. Entries 12 and
        // 13 are cleared and the count becomes 11, the first pass.
        while (d < k && m_nMoveX[k - d] > kLines - 1)
            ++d;
        // Every dropped entry is cleared, not just the first, so no stale entry beyond the end can later
        // pass for the predecessor of a move.
        for (int e = k - d + 2; e <= k; ++e)
            m_nMoveX[e] = -1;
        m_nMoveCount = k - d + 1;
    }
    return *this;
}

int CBoard::BoardLines() const {
    // Keeps the loops and cell indexes inside the grid whatever size was set.
    return std::clamp(m_nSize, 0, kLines);
}

void CBoard::PlaceStone(int nCell, int nLabel) {
    // A stone played on an occupied point replaces it; the old group keeps the rest of its stones.
    if (const int nOld = m_nGrid[nCell]; nOld > 0) {
        // Walks the links and not the cells, so the first cell of a group is unlinked the same way
        // as a later one.
        int *pLink = &m_nGroupHead[nOld];
        while (*pLink != -1 && *pLink != nCell)
            pLink = &m_nCellNext[*pLink];
        if (*pLink == nCell) {
            *pLink = m_nCellNext[nCell];
            --m_nGroupSize[nOld];
        }
    }
    // The stone starts as a group of one. Its label must not be in use, because the head of that
    // list is overwritten.
    m_nGrid[nCell] = nLabel;
    m_nCellNext[nCell] = -1;
    m_nGroupHead[nLabel] = nCell;
    m_nGroupSize[nLabel] = 1;
}

// Returns the label that the new stone's group carries afterwards. Labels only identify groups and give their
// colour by parity, so joining keeps the label of the larger group and relabels the smaller one.
int CBoard::MergeOrCapture(int nNew, int nOther) {
    // Equal parity means the same colour: 7 ^ 3 is 4, so those groups join, while 7 ^ 4 is 3 and
    // means opponents.
    if (((nNew ^ nOther) & 1) == 0) {
        const int nKeep = m_nGroupSize[nNew] >= m_nGroupSize[nOther] ? nNew : nOther;
        const int nDrop = nKeep == nNew ? nOther : nNew;
        int nLast = -1;
        // The last cell is remembered so the relabelled list can be hooked in front of the kept
        // one without a second walk.
        for (int c = m_nGroupHead[nDrop]; c != -1; c = m_nCellNext[c]) {
            m_nGrid[c] = nKeep;
            nLast = c;
        }
        if (nLast != -1) {
            m_nCellNext[nLast] = m_nGroupHead[nKeep];
            m_nGroupHead[nKeep] = m_nGroupHead[nDrop];
        }
        m_nGroupSize[nKeep] += m_nGroupSize[nDrop];
        m_nGroupHead[nDrop] = -1;
        m_nGroupSize[nDrop] = 0;
        return nKeep;
    }
    // The new stone is already on the grid, so a neighbour whose last liberty it filled is found
    // without one here.
    if (!HasLiberty(nOther)) {
        const int nTaken = TakeGroup(nOther);
        (nOther & 1 ? m_taken.nBlackCaptured : m_taken.nWhiteCaptured) += nTaken;
    }
    return nNew;
}

// Whether any stone of the group has an empty neighbour on the board. The answer does not depend on the
// order in which the stones are visited, so the group's own list is walked instead of the whole grid.
bool CBoard::HasLiberty(int nLabel) const {
    const int nLines = BoardLines();
    for (int c = m_nGroupHead[nLabel]; c != -1; c = m_nCellNext[c]) {
        const int x = c / kLines;
        const int y = c % kLines;
        // Cells are numbered x * kLines + y, so a step of kLines changes the column. The limit is
        // the size in play: on a 9-line board column 8 has no neighbour to the right, though the
        // grid goes on.
        if ((x > 0 && m_nGrid[c - kLines] == 0) || (x + 1 < nLines && m_nGrid[c + kLines] == 0) ||
            (y > 0 && m_nGrid[c - 1] == 0) || (y + 1 < nLines && m_nGrid[c + 1] == 0))
            return true;
    }
    return false;
}

int CBoard::TakeGroup(int nLabel) {
    int nTaken = 0;
    for (int c = m_nGroupHead[nLabel]; c != -1; c = m_nCellNext[c]) {
        m_nGrid[c] = 0;
        ++nTaken;
    }
    m_nGroupHead[nLabel] = -1;
    m_nGroupSize[nLabel] = 0;
    return nTaken;
}

// a, b and c are the low, middle and high handicap lines, counted from 0. Other sizes, and counts
// outside 2 to 9, place nothing.
void CBoard::PlaceHandicap(int nCount) {
    int a, b, c;
    switch (m_nSize) {
    case 9:
        a = 2, b = 4, c = 6;
        break;
    case 13:
        a = 3, b = 6, c = 9;
        break;
    case 19:
        a = 3, b = 9, c = 15;
        break;
    default:
        return;
    }
    struct Point {
        int x, y;
    };
    Point points[9];
    int nPoints = 0;
    auto add = [&](int x, int y) { points[nPoints++] = {x, y}; };
    if (nCount < 2 || nCount > 9)
        return;
    add(a, a);
    add(c, c);
    if (nCount >= 3)
        add(a, c);
    if (nCount >= 4)
        add(c, a);
    // The centre is used only for 5, 7 and 9 stones; 6 and 8 fill the sides in pairs and leave it
    // empty.
    if (nCount == 5)
        add(b, b);
    if (nCount >= 6) {
        add(a, b);
        add(c, b);
    }
    if (nCount == 7)
        add(b, b);
    if (nCount >= 8) {
        add(b, a);
        add(b, c);
    }
    if (nCount == 9)
        add(b, b);
    // Steps of 2 keep the parity, so the stones share a colour while each has its own label. No
    // joining is needed: even on 9 lines the points are two lines apart.
    for (int i = 0; i < nPoints; ++i)
        PlaceStone(points[i].x * kLines + points[i].y, kFirstHandicapLabel - 2 * i);
}

void CBoard::RemoveGroupAt(int i) {
    const int nLines = BoardLines();
    const int x = m_nRemoveX[i];
    const int y = m_nRemoveY[i];
    if (x < 0 || x >= nLines || y < 0 || y >= nLines)
        return;
    const int nLabel = m_nGrid[x * kLines + y];
    // The point is empty when its group was already removed, so naming a group twice does not
    // count its stones twice.
    if (nLabel == 0)
        return;
    const int nTaken = TakeGroup(nLabel);
    (nLabel & 1 ? m_taken.nBlackCaptured : m_taken.nWhiteCaptured) += nTaken;
}

// Marks each empty region of the colour grid by the colours of the stones that touch it. Rows are scanned
// with run labels; a run that meets a region above joins it. Joins go through a small parent table, which
// has the effect of relabelling every cell of the joined region without rewriting the grid each time.
void CBoard::ScoreTerritory() {
    constexpr int kFirstRegion = 5;
    // One label is used at the start, at most one per stone and one per row, which is what kCells
    // + kLines + 1 allows for. Labels begin above the colour values so both can share the grid.
    constexpr int kRegionLabels = kFirstRegion + kCells + kLines + 1;
    int nFlags[kRegionLabels];
    int nParent[kRegionLabels];
    auto find = [&](int nLabel) {
        while (nParent[nLabel] != nLabel) {
            nParent[nLabel] = nParent[nParent[nLabel]];
            nLabel = nParent[nLabel];
        }
        return nLabel;
    };
    const int nLines = BoardLines();
    int nNext = kFirstRegion;
    auto start = [&](int nFlag) {
        nFlags[nNext] = nFlag;
        nParent[nNext] = nNext;
        return nNext++;
    };
    int nCurrent = start(0);
    for (int y = 0; y < nLines; ++y) {
        for (int x = 0; x < nLines; ++x) {
            int &cell = m_nGrid[x * kLines + y];
            if (cell == kEmpty) {
                cell = nCurrent;
                if (y > 0) {
                    const int nAbove = m_nGrid[x * kLines + y - 1];
                    if (nAbove >= kFirstRegion) {
                        const int nRoot = find(nAbove);
                        if (nRoot != nCurrent) {
                            // nCurrent is a root as long as it is the current run, since only
                            // other roots are hung below it. Its flags therefore collect those of
                            // the whole joined region.
                            nParent[nRoot] = nCurrent;
                            nFlags[nCurrent] |= nFlags[nRoot];
                        }
                    }
                }
            } else {
                // A stone ends the run on its left and starts the one on its right, and both take
                // its colour.
                if (x > 0)
                    nFlags[nCurrent] |= cell;
                nCurrent = start(cell);
            }
        }
        // A fresh label per row keeps a run from carrying over from the right edge to the left
        // edge of the next row.
        nCurrent = start(0);
    }
    for (int y = 0; y < nLines; ++y) {
        for (int x = 0; x < nLines; ++x) {
            const int c = x * kLines + y;
            if (m_nGrid[c] < kFirstRegion)
                continue;
            // The first pass saw only contacts along a row. Those along a column are added now
            // that all joins are done, so they land on the final root; a region that already has
            // both colours is skipped.
            int &nFlag = nFlags[find(m_nGrid[c])];
            if (nFlag < 3) {
                if (y > 0 && (m_nGrid[c - 1] == kBlack || m_nGrid[c - 1] == kWhite))
                    nFlag |= m_nGrid[c - 1];
                if (y + 1 < nLines && (m_nGrid[c + 1] == kBlack || m_nGrid[c + 1] == kWhite))
                    nFlag |= m_nGrid[c + 1];
            }
        }
    }
    for (int y = 0; y < nLines; ++y) {
        for (int x = 0; x < nLines; ++x) {
            int &cell = m_nGrid[x * kLines + y];
            if (cell < kFirstRegion)
                continue;
            const int nFlag = nFlags[find(cell)];
            // A region touched by both colours, or by none as on a bare board, counts for nobody.
            cell = nFlag == kBlack ? kBlackTerritory : nFlag == kWhite ? kWhiteTerritory : kEmpty;
        }
    }
}

// An n of -1 means the latest entry. When there is nothing to show, pOut[0] is -1 and the prisoner
// counts are zero, so callers must look at that cell first. pOut is indexed with a stride of
// kLines even for a small board, and cells outside the board are not written.
SPrisoners CBoard::BuildPosition(int *pOut, int n) {
    std::memset(m_nGrid, 0, sizeof m_nGrid);
    m_taken = SPrisoners();
    bool bScoring = false;

    if (n == -1)
        n = m_nMoveCount;
    if (n < 1 || n > kMaxEntries || m_nMoveCount == 0 || m_nMoveX[n] == -1) {
        pOut[0] = -1;
        return m_taken;
    }

    // Points off the board (rows beyond the size, negative rows, columns beyond a small board) place nothing.
    const int nLines = BoardLines();
    auto onBoard = [nLines](int x, int y) { return x >= 0 && x < nLines && y >= 0 && y < nLines; };

    // Entry 1 is either the first black stone or stands for the handicap stones, so the loop below
    // starts at 2 with white in both cases.
    if (m_nHandicap == 0) {
        if (m_nMoveX[1] <= kLines - 1 && onBoard(m_nMoveX[1], m_nMoveY[1]))
            PlaceStone(m_nMoveX[1] * kLines + m_nMoveY[1], 1);
    } else {
        PlaceHandicap(m_nHandicap);
    }

    for (int i = 2; i <= n; ++i) {
        const int x = m_nMoveX[i];
        if (x >= 0 && x <= kLines - 1) {
            const int y = m_nMoveY[i];
            if (onBoard(x, y)) {
                const int c = x * kLines + y;
                PlaceStone(c, i);
                // The label can change at each neighbour, because a join may keep the neighbour's.
                // Comparing with the current one also stops a stone that touches the same group on
                // two sides from joining it twice.
                int nLabel = i;
                auto touch = [&](int nNeighbour) {
                    const int nOther = m_nGrid[nNeighbour];
                    if (nOther != 0 && nOther != nLabel)
                        nLabel = MergeOrCapture(nLabel, nOther);
                };
                if (x > 0)
                    touch(c - kLines);
                if (x + 1 < nLines)
                    touch(c + kLines);
                if (y > 0)
                    touch(c - 1);
                if (y + 1 < nLines)
                    touch(c + 1);
            }
            // A stone after the scoring marker means play went on, so no territory is marked; a
            // pass leaves the state as it is.
            bScoring = false;
        } else if (x == kScoring) {
            bScoring = true;
        } else if (x == kRemoval) {
            bScoring = true;
            RemoveGroupAt(i);
        }
    }

    // Labels turn into colours only after the last capture, which needs the groups, and before
    // scoring, whose region labels would otherwise mix with them.
    for (int x = 0; x < nLines; ++x) {
        for (int y = 0; y < nLines; ++y) {
            int &cell = m_nGrid[x * kLines + y];
            if (cell > 0)
                cell = cell & 1 ? kBlack : kWhite;
        }
    }
    if (bScoring)
        ScoreTerritory();
    // The result is stored row by row, while the grid is stored column by column.
    for (int y = 0; y < nLines; ++y)
        for (int x = 0; x < nLines; ++x)
            pOut[y * kLines + x] = m_nGrid[x * kLines + y];
    return m_taken;
}

namespace {
// Whether strFull, as a board names a player, names strName (a name already without its rank).
// A name that does not begin the text cannot be it: most boards are told apart without a scan.
bool IsPlayer(QStringView strFull, QStringView strName) {
    qsizetype nStart = 0;
    while (nStart < strFull.size() && strFull[nStart].isSpace())
        ++nStart;
    if (!strName.isEmpty() && (nStart == strFull.size() || strFull[nStart] != strName[0]))
        return false;
    // The prefix test is only a quick filter: "abc[5k]" begins with "ab", but its stripped name
    // "abc" differs.
    return strFull.mid(nStart).startsWith(strName) && CBoard::StripRank(strFull) == strName;
}
} // namespace

int CBoard::MatchPlayers(QStringView strA, QStringView strB) const {
    return HasPlayers(StripRank(strA), StripRank(strB));
}

// Both names must already be without their rank; either one may hold black.
bool CBoard::HasPlayers(QStringView strNameA, QStringView strNameB) const {
    return (IsPlayer(m_strBlackName, strNameA) && IsPlayer(m_strWhiteName, strNameB)) ||
           (IsPlayer(m_strBlackName, strNameB) && IsPlayer(m_strWhiteName, strNameA));
}

QString CBoard::StripRank(const QString &strName) {
    return StripRank(QStringView(strName)).toString();
}

// "abc[5k]" gives "abc". The result points into the text passed in, which has to outlive it.
QStringView CBoard::StripRank(QStringView strName) {
    const qsizetype nBracket = strName.indexOf(u'[');
    return (nBracket >= 0 ? strName.left(nBracket) : strName).trimmed();
}

QString CBoard::GetInfoText(const SPrisoners &prisoners) const {
    // Server names and komi are appended as they are, never used as a format.
    QString strText = QString::number(m_nGameNo);
    strText += QStringView(u": 黒：");
    strText += m_strBlackName;
    strText += QStringView(u"　ハマ：");
    // A player's prisoners are stones of the other colour, so black's name is followed by the
    // white stones captured.
    strText += QString::number(prisoners.nWhiteCaptured);
    strText += QStringView(u"　白：");
    strText += m_strWhiteName;
    strText += QStringView(u"　ハマ：");
    strText += QString::number(prisoners.nBlackCaptured);
    strText += QStringView(u"　置き石");
    strText += QString::number(m_nHandicap);
    strText += QStringView(u"子　コミ");
    strText += m_strKomi;
    strText += QStringView(u"目");
    return strText;
}

QString CBoard::EntryText(int m) const {
    // In a handicap game entry 1 stands for the handicap stones and has no move text.
    if (m <= 0 || m > kMaxEntries || (m_nHandicap != 0 && m == 1))
        return QString();
    const int x = m_nMoveX[m];
    if (x >= 0 && x < kLines)
        return kColumnLetters[x] + QString::number(m_nMoveY[m] + 1);
    switch (x) {
    case kPass:
        return QStringLiteral("パス");
    case kScoring:
        return QStringLiteral("終局処理開始");
    case kRemoval:
        return QStringLiteral("終局処理");
    default:
        return QString();
    }
}
