// Game headers and move lines, and the other game events: a game observed or created, restarted,
// scoring begun, a move taken back. They decide which board a game belongs to and feed its record;
// the lines themselves are read by boards/GameLines.h.
#include "app/SabrelView.h"

#include "boards/Board.h"
#include "boards/GameLines.h"
#include "platform/Clock.h"
#include "platform/TextPane.h"
#include "settings/SabrelDoc.h"

namespace {

QString FullTableText(int nGame) {
    const QString strGame = nGame >= 0 ? QStringLiteral("対局%1").arg(nGame) : QStringLiteral("この対局");
    return QStringLiteral("観戦できる碁盤は%1面までです。%2は碁盤に表示しません。\r\n")
        .arg(CSabrelView::kMaxObserved)
        .arg(strGame);
}

} // namespace

void CSabrelView::ResetBoardsForConnection() {
    if (m_bReconnectAttempt == 1) {
        m_boards.ResetReader();
        return;
    }
    m_boards.Reset();
    ResetBoardTabsForConnection();
    KillTimer(kObservedClockTimer);
    if (m_editBoardChat)
        m_editBoardChat->SetWindowText(m_boards.ChatText(kPlayedBoard));
    UpdateBoardCtrl();
    ScheduleBoardDescription();
}

int CSabrelView::ParseGameLine(const QString &lineIn) {
    QString line = TakeHeldLine() + lineIn;
    CBoardTable &t = m_boards;
    if (!line.startsWith(QLatin1String("15 "))) {
        t.m_nHeaderBoard = -1;
        // A board that a header just made is the one an unnumbered "Adding game" right after it means.
        if (!line.startsWith(QLatin1String("9 Adding game")))
            t.m_nUnclaimedObserved = -1;
        return 0;
    }
    if (!line.contains(QLatin1String("\r\n"))) {
        HoldLine(line);
        return 1;
    }

    if (const std::optional<SGameHeader> h = ParseGameHeader(line)) {
        PlayEventSound(ESound::Move);
        InvalidateBoard();
        const int g = h->nGameNo;
        t.m_nHeaderBoard = t.MovesSlot(g);
        if (t.m_nHeaderBoard != -1 && t.m_nHeaderBoard != kPlayedBoard)
            t.m_nHeaderBoard = ObservedAgain(t.m_nHeaderBoard);
        // Observed again after a reconnect: its board, found above, goes on where the cut left it.
        if (TakeReobserved(g) && t.m_nHeaderBoard > 0 && t.m_nHeaderBoard != kPlayedBoard)
            if (CBoard *board = t.Board(t.m_nHeaderBoard))
                board->m_result = SGameResult();
        if (t.m_nHeaderBoard == -1) {
            // An observed board still waiting for its number (an unnumbered "Adding game").
            const int nWaiting = t.WaitingSlot();
            if (t.m_bRestarted == 1) {
                t.SetGameNo(kPlayedBoard, g);
                t.m_nHeaderBoard = kPlayedBoard;
                t.m_bRestarted = 0;
                SendCommand(QStringLiteral("games %1").arg(g));
                SendCommand(QStringLiteral("refresh %1").arg(g));
                PlayBoardTab();
            } else if (nWaiting != -1) {
                t.SetGameNo(nWaiting, g);
                t.m_nHeaderBoard = nWaiting;
                SendCommand(QStringLiteral("games %1").arg(g)); // its row names the players
                // The observe reply carries the last move only; the whole record comes on request.
                SendCommand(QStringLiteral("refresh %1").arg(g));
            } else if (const int nSlot = t.PlayersSlot(h->strWhite, h->strBlack); nSlot != -1) {
                t.SetGameNo(nSlot, g);
                t.m_nHeaderBoard = nSlot;
            } else if (h->strWhite == h->strBlack) {
                // A game against oneself is played on the own board.
                t.m_nHeaderBoard = kPlayedBoard;
                t.SetGameNo(kPlayedBoard, g);
                t.Played().ResetGame();
                SendCommand(QStringLiteral("games"));
                PlayBoardTab();
            } else if (t.ObservedFull()) {
                // The game gets no board and its lines are dropped. A flood of headers nobody asked
                // for is said once on a connection, not once a game.
                t.m_bHeaderRefusalSaid = 0;
                if (g != t.m_nRefusedGame && t.m_bRefusePending == 0 && t.m_bFullSaid == 0) {
                    AppendOutput(FullTableText(g));
                    t.m_bFullSaid = 1;
                    t.m_bHeaderRefusalSaid = 1;
                }
                t.m_nRefusedGame = g;
                t.m_bRefusePending = 0;
                t.m_nUnclaimedObserved = 0;
                return 1;
            } else {
                const int n = t.AddObserved(g);
                NewGameRecord(n);
                t.m_nHeaderBoard = n;
                SendCommand(QStringLiteral("games"));
                SendCommand(QStringLiteral("refresh %1").arg(g));
                if (m_editBoardChat)
                    m_editBoardChat->SetWindowText(QString());
                t.m_nUnclaimedObserved = n;
                OnObservedBoardsChanged();
            }
            // The board screen comes forward for a game that got a board; a refused one leaves the
            // screen alone, or every move of it would pull the user away from the information pane.
            if (m_bBoardScreen == 0)
                ToggleScreen();
        }
        if (CBoard *board = t.Board(t.m_nHeaderBoard)) {
            board->m_nWhiteTime = h->nWhiteTime;
            board->m_nWhiteStones = h->nWhiteStones;
            board->m_nBlackTime = h->nBlackTime;
            board->m_nBlackStones = h->nBlackStones;
            board->m_tClockStart = Now();
        }
        if (t.m_nHeaderBoard == kPlayedBoard)
            RestartTurnCount();
        ScheduleBoardDescription();
        return 1;
    }

    CBoard *board = t.Board(t.m_nHeaderBoard);
    if (!board)
        return 1;
    const SGameMove m = ParseMoveLine(line);
    switch (m.eKind) {
    case SGameMove::kNotAMove:
        return 1;
    case SGameMove::kHandicap:
        board->m_nHandicap = m.nHandicap;
        board->m_nMoveX[1] = 0;
        board->m_nMoveY[1] = 0;
        if (board->m_nMoveCount == 0)
            board->m_nMoveCount = 1;
        if (m_nShownBoard == t.m_nHeaderBoard)
            UpdateBoardCtrl();
        ScheduleBoardDescription();
        return 1;
    case SGameMove::kUnreadable:
        // The board keeps its last good position; the move keeps its turn so later ones are taken.
        AppendOutput(QStringLiteral("読み取れない着手です：") + line);
        break;
    default:
        break;
    }
    const int nOld = board->m_nMoveCount;
    const int nX = m.eKind == SGameMove::kStone  ? m.nX
                   : m.eKind == SGameMove::kPass ? CBoard::kPass
                                                 : CBoard::kUnreadable;
    if (board->AddEntry(m.nMoveNo, nX, m.nY) == 1) {
        if (t.m_nHeaderBoard == m_nShownBoard)
            UpdateBoardCtrl();
        if (t.m_nHeaderBoard == kPlayedBoard && m.nMoveNo + 1 > nOld) {
            if (GetDocument() && GetDocument()->m_bClientClock == 1)
                m_nUsedSeconds = 0;
            if (m.eKind == SGameMove::kPass)
                AppendOutput(QStringLiteral("パス\r\n"));
            // The opponent's move, while the player looks elsewhere.
            const QString &strMover =
                m.chColour == QLatin1Char('B') ? board->m_strBlackName : board->m_strWhiteName;
            if (strMover.section(QLatin1Char(' '), 0, 0) != m_strLoginName)
                AskForAttention(COptions::ENotify::OpponentMove, QStringLiteral("相手が打ちました"),
                                strMover + QStringLiteral(": ") + m.strMove);
        }
        ScheduleBoardDescription();
    }
    return 1;
}

void CSabrelView::OnAddingGame(const QString &line) {
    // The usual wording names no game ("Adding game to observation list."): the game then comes
    // with the header block around this line.
    const std::optional<int> nNumbered = ParseAddingGame(line);
    const bool bNumbered = nNumbered.has_value();
    const int g = nNumbered.value_or(-1);
    CBoardTable &t = m_boards;
    int n = -1;
    if (t.m_nUnclaimedObserved == 0 && (!bNumbered || g == t.m_nRefusedGame)) {
        // Its header was refused already; said then unless a flood had said it before.
        if (t.m_bHeaderRefusalSaid == 0)
            AppendOutput(FullTableText(bNumbered ? g : t.m_nRefusedGame));
        t.m_bHeaderRefusalSaid = 1;
        return;
    }
    // The answer to observing again after a reconnect: the game keeps the board it had, which its
    // header finds by number.
    if (!m_arrReobserve.isEmpty() && (!bNumbered || m_arrReobserve.contains(g)))
        return;
    if (t.m_nUnclaimedObserved > 0 && t.m_nUnclaimedObserved <= t.ObservedCount() &&
        (!bNumbered || t.GameNo(t.m_nUnclaimedObserved) == g)) {
        n = t.m_nUnclaimedObserved;
    } else if (t.ObservedFull()) {
        AppendOutput(FullTableText(g));
        t.m_nRefusedGame = bNumbered ? g : -2;
        t.m_bRefusePending = bNumbered ? 0 : 1;
        return;
    } else {
        SendCommand(QStringLiteral("games"));
        // -1: a board waiting for the game number of the next header that no board holds.
        n = t.AddObserved(g);
        NewGameRecord(n);
        if (bNumbered)
            SendCommand(QStringLiteral("refresh %1").arg(g));
    }
    t.m_nUnclaimedObserved = -1;
    if (QString *pChat = t.Chat(n))
        pChat->clear();
    ShowObservedBoard(n);
    SetBoardScreen(true);
    OnObservedBoardsChanged();
    ScheduleBoardDescription();
}

void CSabrelView::OnCreatingMatch(const QString &line) {
    AutosaveGame(); // an earlier game whose end never came is kept before its board goes
    m_boards.ReplaceBoard(kPlayedBoard, ParseCreatingMatch(line).value_or(0));
    NewGameRecord(kPlayedBoard);
    SendCommand(QStringLiteral("games"));
    if (m_bBoardScreen == 0)
        ToggleScreen();
    PlayBoardTab();
    ScheduleBoardDescription();
}

void CSabrelView::OnGameRestarted() {
    // The game number comes with the next header that no board holds; the table keeps the old
    // one until then.
    AutosaveGame();
    m_boards.ReplaceBoard(kPlayedBoard, m_boards.GameNo(kPlayedBoard)).m_nGameNo = 0;
    NewGameRecord(kPlayedBoard);
    m_boards.m_bRestarted = 1;
    InvalidateBoard();
    ScheduleBoardDescription();
}

void CSabrelView::OnScoringStarted() {
    m_boards.Played().AddScoringMarker();
    if (m_nShownBoard == kPlayedBoard)
        UpdateBoardCtrl();
    InvalidateBoard();
    ScheduleBoardDescription();
}

void CSabrelView::OnRemovingLine(const QString &line) {
    m_boards.Played().ParseRemovingLine(ParseRemovingPoint(line));
    if (m_nShownBoard == kPlayedBoard)
        UpdateBoardCtrl();
    InvalidateBoard();
    ScheduleBoardDescription();
}

void CSabrelView::OnMoveUndone() {
    UndoOnBoard(kPlayedBoard);
}

void CSabrelView::OnObservedMoveUndone(const QString &line) {
    // "28 Undo in game 1: bob vs alice:  R16": the observed board of that game loses its last move.
    if (const std::optional<int> g = ParseObservedUndo(line))
        UndoOnBoard(m_boards.ObservedMovesSlot(*g));
}

void CSabrelView::UndoOnBoard(int nSlot) {
    CBoard *board = m_boards.Board(nSlot);
    if (!board)
        return;
    board->UndoLastMove();
    FollowUndoInPanel(nSlot);
    ScheduleBoardDescription();
}
