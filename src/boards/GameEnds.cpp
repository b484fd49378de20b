// The end of a game: the server's result lines, a resignation, byo-yomi, and a connection that ended
// under a running game. Every end goes through EndGame, the one place a record or a notice hangs off.
#include "app/SabrelView.h"

#include <algorithm>

#include "boards/Board.h"
#include "platform/Clock.h"

namespace {

// The side a player takes on a board, from the names the games list gave it; 0 when neither.
int SideOf(const CBoard &board, const QString &strName) {
    if (CBoard::StripRank(board.m_strBlackName) == strName)
        return SGameResult::kBlack;
    if (CBoard::StripRank(board.m_strWhiteName) == strName)
        return SGameResult::kWhite;
    return SGameResult::kNoWinner;
}

} // namespace

void CSabrelView::OnGameEndLine(const QString &line) {
    const std::optional<SGameEndLine> end = ParseGameEndLine(line);
    if (!end)
        return;
    // The same end arrives up to three times (22, 9 and 21); a board already over ignores the others.
    if (m_boards.GameNo(kPlayedBoard) == end->nGame)
        EndGame(kPlayedBoard, end->result);
    for (int i = 1; i <= m_boards.ObservedCount() && i < kPlayedBoard; ++i) {
        if (m_boards.GameNo(i) == end->nGame)
            EndGame(i, end->result);
    }
}

void CSabrelView::OnPlayerResigned(const QString &line) {
    const QString strName = ParseResignedName(line);
    if (strName.isEmpty())
        return;
    // Only a board that names its players can tell the winner; the "{Game ...}" line that follows
    // ends the others.
    auto resign = [&](int nSlot) {
        const CBoard *board = m_boards.Board(nSlot);
        if (!board || m_boards.GameNo(nSlot) == -1 || board->m_result.IsOver())
            return false;
        const int nLoser = SideOf(*board, strName);
        if (nLoser == SGameResult::kNoWinner)
            return false;
        SGameResult result;
        result.eEnd = EGameEnd::Resigned;
        result.nWinner = nLoser == SGameResult::kBlack ? SGameResult::kWhite : SGameResult::kBlack;
        EndGame(nSlot, result);
        return true;
    };
    if (resign(kPlayedBoard))
        return;
    for (int i = 1; i <= m_boards.ObservedCount() && i < kPlayedBoard; ++i)
        resign(i);
}

void CSabrelView::OnByoyomi(const QString &line) {
    const std::optional<SByoyomiLine> byo = ParseByoyomiLine(line);
    if (!byo)
        return;
    // "You have": the player's own game, whose time warning this is.
    if (byo->bYou)
        OnTimeWarning();
    if (byo->nStones <= 0)
        return;
    // The clock shows the byo-yomi period at once instead of waiting for the next header.
    auto enterByoyomi = [&](int nSlot, int nSide) {
        CBoard *board = m_boards.Board(nSlot);
        if (!board || board->m_result.IsOver())
            return;
        const bool bBlackToMove = board->m_nMoveCount % 2 == 0;
        if (nSide == SGameResult::kNoWinner)
            nSide = bBlackToMove ? SGameResult::kBlack : SGameResult::kWhite;
        const bool bToMove = (nSide == SGameResult::kBlack) == bBlackToMove;
        // The side to move loses the seconds already counted; they are added back so it starts full.
        const qint64 nElapsed = !bToMove                   ? 0
                                : nSlot == kPlayedBoard    ? std::max(m_nTurnSeconds, 0)
                                : board->m_tClockStart > 0 ? std::max<qint64>(Now() - board->m_tClockStart, 0)
                                                           : 0;
        const int nSeconds = int(std::min<qint64>(byo->nMinutes * 60LL + nElapsed, 1 << 30));
        (nSide == SGameResult::kBlack ? board->m_nBlackTime : board->m_nWhiteTime) = nSeconds;
        (nSide == SGameResult::kBlack ? board->m_nBlackStones : board->m_nWhiteStones) = byo->nStones;
        if (nSlot == m_nShownBoard && m_bBoardScreen == 1)
            update(m_rcClockLine);
    };
    if (CBoard *board = m_boards.Board(kPlayedBoard); board && m_boards.GameNo(kPlayedBoard) != -1) {
        const int nSide = SideOf(*board, byo->strPlayer);
        if (byo->bYou || nSide != SGameResult::kNoWinner) {
            enterByoyomi(kPlayedBoard, nSide);
            return;
        }
    }
    for (int i = 1; i <= m_boards.ObservedCount() && i < kPlayedBoard; ++i) {
        if (const CBoard *board = m_boards.Board(i)) {
            if (const int nSide = SideOf(*board, byo->strPlayer); nSide != SGameResult::kNoWinner)
                enterByoyomi(i, nSide);
        }
    }
}

void CSabrelView::EndGame(int nSlot, SGameResult result) {
    CBoard *board = m_boards.Board(nSlot);
    if (!board || board->m_result.IsOver() || !result.IsOver())
        return;
    // The clocks stand where they were when the game ended.
    if (nSlot == kPlayedBoard)
        result.nClockElapsed = std::max(m_nTurnSeconds, 0);
    else
        result.nClockElapsed =
            board->m_tClockStart > 0 ? std::max<qint64>(Now() - board->m_tClockStart, 0) : 0;
    board->m_result = result;
    if (nSlot == kPlayedBoard) {
        KillTimer(kOwnClockTimer);
        CancelMoveInput();
    }
    if (nSlot == m_nShownBoard)
        InvalidateBoard();
    ScheduleBoardDescription();
    if (nSlot == kPlayedBoard)
        AskForAttention(COptions::ENotify::GameEnd, QStringLiteral("対局が終わりました"),
                        GameResultText(result));
    emit gameEnded(nSlot);
}

void CSabrelView::InterruptGames() {
    SGameResult result;
    result.eEnd = EGameEnd::Interrupted;
    if (m_boards.GameNo(kPlayedBoard) != -1)
        EndGame(kPlayedBoard, result);
    for (int i = 1; i <= m_boards.ObservedCount() && i < kPlayedBoard; ++i) {
        if (m_boards.GameNo(i) != -1)
            EndGame(i, result);
    }
}

SGameResult CSabrelView::GameResult(int nSlot) const {
    const CBoard *board = m_boards.Board(nSlot);
    return board ? board->m_result : SGameResult();
}
