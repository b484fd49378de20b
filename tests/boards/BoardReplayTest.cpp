// The replay checked against two simple models on random records:
// - on legal-looking records, a board that finds groups and liberties by flood fill;
// - on arbitrary records (stones on occupied points, points off the board, odd sizes, scoring entries
//   anywhere, undos), a plain transcription of the labelling replay that rescans the whole grid row by row
//   for every join, liberty search and region relabelling.

#include "BoardTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace boardtest;

namespace {

// Outcome of replaying a record up to some entry. pos is indexed y * 19 + x whatever the board
// size, so x 2, y 1 sits at 21 even on 9x9. Values are 0 empty, 1 black, 2 white, 3 black's
// territory, 4 white's. The counters hold stones of that colour taken off, by capture or by
// scoring removal.
struct Replay {
    Position pos;
    int nBlackCaptured = 0;
    int nWhiteCaptured = 0;
};

// --- Flood-fill model ------------------------------------------------------------------------------------

class FloodBoard {
public:
    explicit FloodBoard(int nSize) : m_nSize(nSize) {}

    int At(int x, int y) const { return m_cell[x][y]; }

    // Puts the stone down, then takes each neighbouring enemy group left without a liberty. If two
    // neighbours belong to one group, Take has cleared both before the second is looked at, so
    // nothing is counted twice. The new stone's own group is not tested and stays even with no
    // liberty.
    void Place(int x, int y, int colour) {
        m_cell[x][y] = colour;
        const int opponent = 3 - colour;
        for (auto [nx, ny] : Neighbours(x, y))
            if (m_cell[nx][ny] == opponent && !HasLiberty(nx, ny))
                Take(nx, ny);
    }

    void Remove(int x, int y) {
        // An empty point must be turned away here: Take would flood the empty region around it and
        // count it as white prisoners, since every colour but 1 goes to that counter.
        if (x >= 0 && x < m_nSize && y >= 0 && y < m_nSize && m_cell[x][y] != 0)
            Take(x, y);
    }

    Replay Snapshot(bool bScoring) const {
        Replay r;
        r.pos.fill(kSentinel);
        r.nBlackCaptured = m_nBlackCaptured;
        r.nWhiteCaptured = m_nWhiteCaptured;
        for (int y = 0; y < m_nSize; ++y)
            for (int x = 0; x < m_nSize; ++x)
                r.pos[y * 19 + x] = m_cell[x][y];
        if (!bScoring)
            return r;
        bool seen[19][19] = {};
        for (int y = 0; y < m_nSize; ++y)
            for (int x = 0; x < m_nSize; ++x) {
                if (m_cell[x][y] != 0 || seen[x][y])
                    continue;
                std::vector<std::pair<int, int>> region{{x, y}};
                seen[x][y] = true;
                int touches = 0;
                for (size_t i = 0; i < region.size(); ++i)
                    for (auto [nx, ny] : Neighbours(region[i].first, region[i].second)) {
                        if (m_cell[nx][ny] != 0)
                            touches |= m_cell[nx][ny];
                        else if (!seen[nx][ny]) {
                            seen[nx][ny] = true;
                            region.emplace_back(nx, ny);
                        }
                    }
                // touches collects the stone colours as bits, 1 for black and 2 for white. A
                // region that met both has 3 and one that met none has 0, and both count as
                // nobody's.
                const int value = touches == 1 ? 3 : touches == 2 ? 4 : 0;
                for (auto [rx, ry] : region)
                    r.pos[ry * 19 + rx] = value;
            }
        return r;
    }

private:
    std::vector<std::pair<int, int>> Neighbours(int x, int y) const {
        std::vector<std::pair<int, int>> n;
        if (x > 0)
            n.emplace_back(x - 1, y);
        if (x + 1 < m_nSize)
            n.emplace_back(x + 1, y);
        if (y > 0)
            n.emplace_back(x, y - 1);
        if (y + 1 < m_nSize)
            n.emplace_back(x, y + 1);
        return n;
    }

    std::vector<std::pair<int, int>> Group(int x, int y) const {
        bool seen[19][19] = {};
        std::vector<std::pair<int, int>> group{{x, y}};
        seen[x][y] = true;
        for (size_t i = 0; i < group.size(); ++i)
            for (auto [nx, ny] : Neighbours(group[i].first, group[i].second))
                if (!seen[nx][ny] && m_cell[nx][ny] == m_cell[x][y]) {
                    seen[nx][ny] = true;
                    group.emplace_back(nx, ny);
                }
        return group;
    }

    bool HasLiberty(int x, int y) const {
        for (auto [gx, gy] : Group(x, y))
            for (auto [nx, ny] : Neighbours(gx, gy))
                if (m_cell[nx][ny] == 0)
                    return true;
        return false;
    }

    void Take(int x, int y) {
        // Read before the loop, whose first step clears this very point. Group likewise returns a
        // finished list, so clearing cells does not cut the walk short.
        const int colour = m_cell[x][y];
        for (auto [gx, gy] : Group(x, y)) {
            m_cell[gx][gy] = 0;
            ++(colour == 1 ? m_nBlackCaptured : m_nWhiteCaptured);
        }
    }

    int m_nSize;
    int m_cell[19][19] = {};
    int m_nBlackCaptured = 0;
    int m_nWhiteCaptured = 0;
};

std::string RandomPointOn(std::mt19937 &rng, const FloodBoard &model, int nSize) {
    std::vector<std::pair<int, int>> empty;
    for (int x = 0; x < nSize; ++x)
        for (int y = 0; y < nSize; ++y)
            if (model.At(x, y) == 0)
                empty.emplace_back(x, y);
    if (empty.empty())
        return "Pass";
    const auto [x, y] = empty[std::uniform_int_distribution<size_t>(0, empty.size() - 1)(rng)];
    return PointName(x, y);
}

TEST(BoardReplayTest, AgreesWithFloodFillOnRandomLegalLookingRecords) {
    std::mt19937 rng(20240611);
    for (int nRecord = 0; nRecord < 150; ++nRecord) {
        const int nSize = std::array{9, 13, 19}[nRecord % 3];
        // Every fourth record has a handicap, running from 2 to 9: record 12 gives 2 + 12 / 4 % 8
        // = 5, and record 32 is back at 2.
        const int nHandicap = nRecord % 4 == 0 ? 2 + nRecord / 4 % 8 : 0;
        const int nLength = std::uniform_int_distribution(1, nSize == 9 ? 250 : 400)(rng);
        SCOPED_TRACE(testing::Message()
                     << "record " << nRecord << ", size " << nSize << ", handicap " << nHandicap);

        CBoard board;
        board.m_nSize = nSize;
        FloodBoard model(nSize);
        // Slot 0 is filler, as entries count from 1. A handicap takes entry 1, so its snapshot
        // must go in before the first move's for the indices to line up.
        std::vector<Replay> expected{Replay{}}; // expected[n] is the position after entry n
        if (nHandicap) {
            SetHandicap(board, nHandicap);
            for (auto [x, y] : HandicapPoints(nSize, nHandicap))
                model.Place(x, y, 1);
            expected.push_back(model.Snapshot(false));
        }
        std::string record;
        bool bScoring = false;
        // Feeds one entry to both the board and the model. nEntry is read after Play, so it is
        // this entry's own number, and its parity gives the colour: odd black, even white. A
        // handicap holds entry 1, hence white moves first after it. A pass uses up a number but
        // leaves stones and scoring flag alone.
        auto add = [&](const std::string &op) {
            ASSERT_TRUE(Play(board, op)) << op;
            record += op + " ";
            const int nEntry = board.m_nMoveCount;
            if (op == "S") {
                bScoring = true;
            } else if (op.rfind("R:", 0) == 0) {
                bScoring = true;
                model.Remove(int(kLetters.find(op[2])), std::stoi(op.substr(3)) - 1);
            } else if (op != "Pass") {
                bScoring = false;
                model.Place(int(kLetters.find(op[0])), std::stoi(op.substr(1)) - 1, nEntry % 2 ? 1 : 2);
            }
            expected.push_back(model.Snapshot(bScoring));
        };
        while (board.m_nMoveCount < nLength) {
            if (std::uniform_int_distribution(0, 99)(rng) < 8)
                add("Pass");
            else
                add(RandomPointOn(rng, model, nSize));
        }
        // Half of the records go on to scoring with a few removals, some of empty points.
        if (nRecord % 2 == 0) {
            add("Pass");
            add("Pass");
            add("S");
            for (int i = std::uniform_int_distribution(0, 4)(rng); i > 0; --i) {
                std::uniform_int_distribution<int> coord(0, nSize - 1);
                add("R:" + PointName(coord(rng), coord(rng)));
            }
            if (nRecord % 6 == 0)
                add(RandomPointOn(rng, model, nSize)); // play resumes: no territory
        }

        for (int n = 1; n <= board.m_nMoveCount; ++n) {
            const Position pos = Build(board, n);
            const SPrisoners taken = Taken(board, n);
            const Replay &want = expected[size_t(n)];
            if (pos != want.pos || taken.nBlackCaptured != want.nBlackCaptured ||
                taken.nWhiteCaptured != want.nWhiteCaptured) {
                ADD_FAILURE() << "after entry " << n << " of: " << record << "\ngot (captured "
                              << taken.nBlackCaptured << "/" << taken.nWhiteCaptured << "):\n"
                              << ToDiagram(pos, nSize) << "want (captured " << want.nBlackCaptured << "/"
                              << want.nWhiteCaptured << "):\n"
                              << ToDiagram(want.pos, nSize);
                return;
            }
        }
    }
}

// --- Whole-grid labelling model ----------------------------------------------------------------------------

Replay LabelReplay(const CBoard &b, int n) {
    Replay r;
    r.pos.fill(kSentinel);
    int g[19][19] = {}; // labels, indexed [x][y]
    if (n == -1)
        n = b.m_nMoveCount;
    // The range test has to come before m_nMoveX[n] is read. A refused n leaves pos[0] at -1, the
    // other points at kSentinel and both counters at 0. A request for -1 on an empty record has
    // become 0 above and ends here too.
    if (n < 1 || n > 999 || b.m_nMoveCount == 0 || b.m_nMoveX[n] == -1) {
        r.pos[0] = -1;
        return r;
    }
    // Size 25 is cut to 19 to fit the arrays; 0 and -3 give 0, where no point counts as on the
    // board.
    const int N = std::clamp(b.m_nSize, 0, 19);
    auto onBoard = [N](int x, int y) { return x >= 0 && x < N && y >= 0 && y < N; };
    auto take = [&](int label) {
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x)
                if (g[x][y] == label) {
                    g[x][y] = 0;
                    ++(label % 2 ? r.nBlackCaptured : r.nWhiteCaptured);
                }
    };
    // An even difference means one colour: with 7 placed beside 3, all 3s turn into 7. With 7
    // beside 4 the groups are enemies, and the 4s are taken unless one of them has an empty
    // neighbour.
    auto mergeOrCapture = [&](int nNew, int nOther) {
        if ((nNew - nOther) % 2 == 0) {
            for (int y = 0; y < N; ++y)
                for (int x = 0; x < N; ++x)
                    if (g[x][y] == nOther)
                        g[x][y] = nNew;
            return;
        }
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x)
                if (g[x][y] == nOther && ((x > 0 && g[x - 1][y] == 0) || (x + 1 < N && g[x + 1][y] == 0) ||
                                          (y > 0 && g[x][y - 1] == 0) || (y + 1 < N && g[x][y + 1] == 0)))
                    return;
        take(nOther);
    };

    if (b.m_nHandicap == 0) {
        if (b.m_nMoveX[1] <= 18 && onBoard(b.m_nMoveX[1], b.m_nMoveY[1]))
            g[b.m_nMoveX[1]][b.m_nMoveY[1]] = 1;
    } else {
        // Odd labels make these stones black. Counting down from 1999 by 2 keeps them distinct,
        // and above any entry number, which stops at 999.
        int nLabel = 1999;
        for (auto [x, y] : HandicapPoints(b.m_nSize, b.m_nHandicap)) {
            g[x][y] = nLabel;
            nLabel -= 2;
        }
    }
    bool bScoring = false;
    for (int i = 2; i <= n; ++i) {
        const int x = b.m_nMoveX[i];
        const int y = b.m_nMoveY[i];
        // A column from 0 to 18 is a move even where it lies off a smaller board: no stone
        // appears, but scoring still ends. Column 20 starts scoring, and 21 is a removal, which
        // turns scoring on even when it hits nothing. Other values change neither stones nor flag.
        if (x >= 0 && x <= 18) {
            if (onBoard(x, y)) {
                g[x][y] = i;
                const std::pair<int, int> around[] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
                // g is read afresh for each neighbour, since an earlier merge may have given it
                // label i and an earlier capture may have emptied it.
                for (auto [nx, ny] : around)
                    if (onBoard(nx, ny) && g[nx][ny] != 0 && g[nx][ny] != i)
                        mergeOrCapture(i, g[nx][ny]);
            }
            bScoring = false;
        } else if (x == 20) {
            bScoring = true;
        } else if (x == 21) {
            bScoring = true;
            if (onBoard(b.m_nRemoveX[i], b.m_nRemoveY[i]) && g[b.m_nRemoveX[i]][b.m_nRemoveY[i]] != 0)
                take(g[b.m_nRemoveX[i]][b.m_nRemoveY[i]]);
        }
    }
    // Must come before scoring: region ids start at 5, so a leftover stone label of 7 would pass
    // for a region, and the flags need 1 and 2 as bits.
    for (int x = 0; x < N; ++x)
        for (int y = 0; y < N; ++y)
            if (g[x][y] > 0)
                g[x][y] = g[x][y] % 2 ? 1 : 2;

    if (bScoring) {
        // cur goes up once per stone and once per row, so from 5 it reaches at most 5 + 361 + 19 =
        // 385, the last index.
        int flags[5 + 361 + 19 + 1] = {};
        int cur = 5;
        for (int y = 0; y < N; ++y) {
            for (int x = 0; x < N; ++x) {
                const int v = g[x][y];
                if (v == 0) {
                    g[x][y] = cur;
                    const int above = y > 0 ? g[x][y - 1] : 0;
                    // This run meets a region of the row above. That region, with any earlier run
                    // already joined to it, takes over the run's id, and its flags are added, so
                    // colours seen by either part count for both.
                    if (above > 4 && above != cur) {
                        for (int yy = 0; yy < N; ++yy)
                            for (int xx = 0; xx < N; ++xx)
                                if (g[xx][yy] == above)
                                    g[xx][yy] = cur;
                        flags[cur] |= flags[above];
                    }
                } else {
                    // A stone closes the run on its left and opens a new id already marked with
                    // its colour. A top row starting ..X. gives its first two points 5, the black
                    // stone sets flags[5] and flags[6] to 1, and the fourth point gets 6.
                    if (x > 0)
                        flags[cur] |= v;
                    flags[++cur] = v;
                }
            }
            // A fresh id for the next row, or a stone on the right edge would mark the run at the
            // start of that row.
            ++cur;
        }
        // The first pass saw stones only to the left and right, so those above and below are added
        // here, once the ids are final. A region at 3 already has both colours and is skipped.
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x)
                if (g[x][y] > 4 && flags[g[x][y]] < 3) {
                    if (y > 0 && (g[x][y - 1] == 1 || g[x][y - 1] == 2))
                        flags[g[x][y]] |= g[x][y - 1];
                    if (y + 1 < N && (g[x][y + 1] == 1 || g[x][y + 1] == 2))
                        flags[g[x][y]] |= g[x][y + 1];
                }
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x)
                if (g[x][y] > 4)
                    g[x][y] = flags[g[x][y]] == 1 ? 3 : flags[g[x][y]] == 2 ? 4 : 0;
    }
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
            r.pos[y * 19 + x] = g[x][y];
    return r;
}

// Mostly a point whose row runs from -1 to 21, so some lie off even a 19x19 board; 8 in 100 are
// passes and 3 in 100 are text of other forms.
std::string RandomText(std::mt19937 &rng) {
    const int kind = std::uniform_int_distribution(0, 99)(rng);
    if (kind < 8)
        return "Pass\r\n";
    if (kind < 11)
        return std::array<const char *, 6>{"Z5\r\n", "", "pass\r\n", "\r\n", "I3", "D"}[size_t(kind % 6)];
    const char letter = kLetters[std::uniform_int_distribution<size_t>(0, 18)(rng)];
    std::string text(1, letter);
    text += std::to_string(std::uniform_int_distribution(-1, 21)(rng));
    return text + "\r\n";
}

TEST(BoardReplayTest, AgreesWithWholeGridLabellingOnArbitraryRecords) {
    std::mt19937 rng(77);
    const int kSizes[] = {9, 13, 19, 5, 1, 0, 25, -3};
    for (int nRecord = 0; nRecord < 400; ++nRecord) {
        CBoard board;
        board.m_nSize = kSizes[nRecord % 8];
        if (nRecord % 3 == 0)
            SetHandicap(board, std::uniform_int_distribution(0, 10)(rng));
        const int nOps = std::uniform_int_distribution(1, 160)(rng);
        for (int i = 0; i < nOps; ++i) {
            const int op = std::uniform_int_distribution(0, 99)(rng);
            if (op < 70) {
                board.AddMove(board.m_nMoveCount, QString::fromStdString(RandomText(rng)));
            } else if (op < 80) {
                const int n = std::uniform_int_distribution(0, std::max(0, board.m_nMoveCount - 1))(rng);
                board.AddMove(n, QString::fromStdString(RandomText(rng)));
            } else if (op < 85) {
                board.AddScoringMarker();
            } else if (op < 94) {
                board.ParseRemovingLine(QString::fromStdString(RandomText(rng)));
            } else {
                board.UndoLastMove();
            }
        }
        SCOPED_TRACE(testing::Message() << "record " << nRecord << ", size " << board.m_nSize << ", handicap "
                                        << board.m_nHandicap << ", entries " << board.m_nMoveCount);
        // Covers the odd requests as well: -1 for the whole record, 0 for no entry, and one number
        // past the end.
        for (int n = -1; n <= board.m_nMoveCount + 1; ++n) {
            const Position pos = Build(board, n);
            const SPrisoners taken = Taken(board, n);
            const Replay want = LabelReplay(board, n);
            if (pos != want.pos || taken.nBlackCaptured != want.nBlackCaptured ||
                taken.nWhiteCaptured != want.nWhiteCaptured) {
                const int nLines = std::clamp(board.m_nSize, 1, 19);
                ADD_FAILURE() << "after entry " << n << "\ngot (captured " << taken.nBlackCaptured << "/"
                              << taken.nWhiteCaptured << "):\n"
                              << ToDiagram(pos, nLines) << "want (captured " << want.nBlackCaptured << "/"
                              << want.nWhiteCaptured << "):\n"
                              << ToDiagram(want.pos, nLines);
                return;
            }
        }
    }
}

} // namespace
