/*
 * Keeps board, game number and chat in parallel arrays that share one slot index. Observed games
 * fill slots 1 up to the count without gaps, because they are added and dropped only at the end,
 * and the lookups scan just that range. The played board is created in the constructor and only
 * ever replaced, so it can be used without a null check.
 */
#include "boards/BoardTable.h"

#include <algorithm>

CBoardTable::CBoardTable() {
    m_nBoardGameNo.fill(-1);
    m_arrBoards[kPlayedBoard] = std::make_unique<CBoard>();
}

CBoardTable::~CBoardTable() = default;

void CBoardTable::Reset() {
    // Stopping at slot 99 leaves the boards and chats of slots 100 and 101 in place; only their
    // numbers go below.
    for (int i = 1; i <= kMaxObserved; ++i) {
        m_arrBoards[i].reset();
        m_arrBoardChat[i].clear();
    }
    m_nBoardGameNo.fill(-1);
    m_nObservedCount = 0;
    ResetReader();
}

void CBoardTable::ResetReader() {
    m_nHeaderBoard = -1;
    m_bRestarted = 0;
    m_nUnclaimedObserved = -1;
    // -1 already stands for a game without a number, so none needs another value.
    m_nRefusedGame = -2;
    m_bRefusePending = 0;
    m_bFullSaid = 0;
    m_bHeaderRefusalSaid = 0;
}

CBoard *CBoardTable::Board(int nSlot) const {
    return nSlot >= 0 && nSlot < kBoardSlots ? m_arrBoards[nSlot].get() : nullptr;
}

int CBoardTable::GameNo(int nSlot) const {
    return nSlot >= 0 && nSlot < kBoardSlots ? m_nBoardGameNo[nSlot] : -1;
}

void CBoardTable::SetGameNo(int nSlot, int nGameNo) {
    if (nSlot < 0 || nSlot >= kBoardSlots)
        return;
    m_nBoardGameNo[nSlot] = nGameNo;
    if (CBoard *board = m_arrBoards[nSlot].get())
        board->m_nGameNo = nGameNo;
}

CBoard &CBoardTable::ReplaceBoard(int nSlot, int nGameNo) {
    auto &slot = m_arrBoards[std::clamp(nSlot, 0, kBoardSlots - 1)];
    // The slot's old board is destroyed here, so pointers from an earlier Board() call no longer
    // hold.
    slot = std::make_unique<CBoard>();
    // A board waiting for its number shows 0 until it comes.
    slot->m_nGameNo = std::max(nGameNo, 0);
    // The table keeps the -1 that the board itself shows as 0, so WaitingSlot can still find it.
    if (nSlot >= 0 && nSlot < kBoardSlots)
        m_nBoardGameNo[nSlot] = nGameNo;
    return *slot;
}

int CBoardTable::AddObserved(int nGameNo) {
    if (ObservedFull())
        return -1;
    const int n = ++m_nObservedCount;
    ReplaceBoard(n, nGameNo);
    m_arrBoardChat[n].clear();
    return n;
}

void CBoardTable::DropLastObserved() {
    if (m_nObservedCount < 1)
        return;
    // n is the slot being freed: with 5 observed boards slot 5 is emptied and 4 remain.
    const int n = m_nObservedCount--;
    m_arrBoards[n].reset();
    m_arrBoardChat[n].clear();
    m_nBoardGameNo[n] = -1;
}

QString *CBoardTable::Chat(int nSlot) {
    return nSlot >= 0 && nSlot < kBoardSlots ? &m_arrBoardChat[nSlot] : nullptr;
}

QString CBoardTable::ChatText(int nSlot) const {
    return nSlot >= 0 && nSlot < kBoardSlots ? m_arrBoardChat[nSlot] : QString();
}

int CBoardTable::LastObserved(int nGameNo) const {
    for (int i = m_nObservedCount; i >= 1; --i) {
        if (m_nBoardGameNo[i] == nGameNo)
            return i;
    }
    return -1;
}

int CBoardTable::FirstObserved(int nGameNo) const {
    for (int i = 1; i <= m_nObservedCount; ++i) {
        if (m_nBoardGameNo[i] == nGameNo)
            return i;
    }
    return -1;
}

int CBoardTable::MovesSlot(int nGameNo) const {
    // Without this test -1 would match a board still waiting for its number, or a played board
    // without one.
    if (nGameNo < 0)
        return -1; // no game
    // With game 12 in slots 3 and 7 this gives 7, while RowSlot gives 3.
    return m_nBoardGameNo[kPlayedBoard] == nGameNo ? kPlayedBoard : LastObserved(nGameNo);
}

int CBoardTable::ObservedMovesSlot(int nGameNo) const {
    if (nGameNo < 0)
        return -1; // no game
    return LastObserved(nGameNo);
}

int CBoardTable::RowSlot(int nGameNo) const {
    if (nGameNo < 0)
        return -1; // no game
    return m_nBoardGameNo[kPlayedBoard] == nGameNo ? kPlayedBoard : FirstObserved(nGameNo);
}

int CBoardTable::ChatSlot(int nGameNo) const {
    if (nGameNo < 0)
        return -1; // no game
    return FirstObserved(nGameNo);
}

int CBoardTable::WaitingSlot() const {
    // Calls the scan directly, since ChatSlot turns -1 away.
    return FirstObserved(-1);
}

int CBoardTable::PlayersSlot(const QString &strA, const QString &strB) const {
    // The names lose their ranks once, not once a board.
    const QStringView strNameA = CBoard::StripRank(QStringView(strA));
    const QStringView strNameB = CBoard::StripRank(QStringView(strB));
    if (m_arrBoards[kPlayedBoard]->HasPlayers(strNameA, strNameB))
        return kPlayedBoard;
    for (int i = 1; i <= m_nObservedCount; ++i) {
        if (const CBoard *board = m_arrBoards[i].get(); board && board->HasPlayers(strNameA, strNameB))
            return i;
    }
    return -1;
}

int CBoardTable::OpenRecord(std::unique_ptr<CBoard> pBoard) {
    // A null record becomes an empty board, so HasRecord() is true after every call.
    if (!pBoard)
        pBoard = std::make_unique<CBoard>();
    m_arrBoards[kRecordBoard] = std::move(pBoard);
    m_nBoardGameNo[kRecordBoard] = -1;
    m_arrBoardChat[kRecordBoard].clear();
    return kRecordBoard;
}
