#pragma once
#include <QString>

#include <array>
#include <memory>

#include "boards/Board.h"

// The boards of one window and their bookkeeping: slot 100 is the user's own game, slots 1 to
// ObservedCount() the observed games, slot 101 a record opened from a file. Slot 0 holds nothing.
// Each slot has the server's game number (-1 = none) and its say and kibitz text.
//
// Which slot a game number belongs to is asked by purpose, each purpose with its own rule (they
// differ only when two observed slots carry one game):
//   MovesSlot(g)         the last observed slot of g; the played board wins. Headers, hence moves.
//   ObservedMovesSlot(g) the last observed slot of g, never the played board: an observed game's
//                        undo, which must reach the board its moves went to.
//   RowSlot(g)           the first observed slot of g; the played board wins. A games row's names.
//   ChatSlot(g)          the first observed slot of g, never the played board: kibitzes, and the
//                        message list's "game:" rows.
class CBoardTable {
public:
    static constexpr int kMaxObserved = 99;
    static constexpr int kPlayedBoard = 100;
    // A record opened from a file: stepped through like any board, never matched by a game number,
    // so nothing the server sends reaches it and nothing is sent for it.
    static constexpr int kRecordBoard = 101;
    static constexpr int kBoardSlots = 102;

    CBoardTable();
    ~CBoardTable();
    CBoardTable(const CBoardTable &) = delete;
    CBoardTable &operator=(const CBoardTable &) = delete;

    // A new connection: the observed boards and every game number of the old one are forgotten,
    // and so is the game-line reader's state. The played board keeps its record to look at, and
    // an opened record stays.
    void Reset();
    // A connection that comes back by itself: the boards and their game numbers stay, to be
    // observed again; only the game-line reader's state is forgotten.
    void ResetReader();

    // The board in a slot, or null for an empty slot or one out of range.
    CBoard *Board(int nSlot) const;
    CBoard &Played() const { return *m_arrBoards[kPlayedBoard]; }
    // -1 for no game and for a slot out of range.
    int GameNo(int nSlot) const;
    // Sets the slot's game number and its board's own.
    void SetGameNo(int nSlot, int nGameNo);
    // A new empty board with the game number replaces the slot's board.
    CBoard &ReplaceBoard(int nSlot, int nGameNo);

    int ObservedCount() const { return m_nObservedCount; }
    bool ObservedFull() const { return m_nObservedCount >= kMaxObserved; }
    // A new observed board for game g (-1: its number comes later), with an empty chat; its slot,
    // or -1 when the table is full.
    int AddObserved(int nGameNo);
    // Gives back the newest observed board (one made for a game that already has a board).
    void DropLastObserved();

    // The slot's say and kibitz text; null for a slot out of range.
    QString *Chat(int nSlot);
    QString ChatText(int nSlot) const;

    int MovesSlot(int nGameNo) const;
    int ObservedMovesSlot(int nGameNo) const;
    int RowSlot(int nGameNo) const;
    int ChatSlot(int nGameNo) const;
    // The first observed slot still waiting for its game number (an unnumbered "Adding game").
    int WaitingSlot() const;
    // The first observed slot whose players are these two, the played board winning; -1 for none.
    int PlayersSlot(const QString &strA, const QString &strB) const;

    // Puts a record opened from a file into its slot (replacing an earlier one); returns the slot.
    int OpenRecord(std::unique_ptr<CBoard> pBoard);
    bool HasRecord() const { return m_arrBoards[kRecordBoard] != nullptr; }

    // The game-line reader's state for the current connection.
    int m_nHeaderBoard = -1;       // slot of the current header's game; -1 = none
    int m_bRestarted = 0;          // "restarted your game" seen; the next unknown header is ours
    int m_nUnclaimedObserved = -1; // board made by a header that an unnumbered "Adding game" may claim
    int m_nRefusedGame = -2;       // game last refused because the table was full; -2 none
    int m_bRefusePending = 0;      // a refused unnumbered observation waits for its game number
    int m_bFullSaid = 0;           // the full table was said on this connection
    int m_bHeaderRefusalSaid = 0;  // the last refused header was said

private:
    int LastObserved(int nGameNo) const;
    int FirstObserved(int nGameNo) const;

    std::array<std::unique_ptr<CBoard>, kBoardSlots> m_arrBoards;
    std::array<QString, kBoardSlots> m_arrBoardChat;
    std::array<int, kBoardSlots> m_nBoardGameNo;
    int m_nObservedCount = 0;
};
