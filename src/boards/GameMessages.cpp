// Game headers and move lines, and the other game events: a game observed or created, restarted,
// scoring begun, a move taken back. They decide which board a game belongs to and feed its record.
#include "app/SabrelView.h"

#include "boards/Board.h"
#include "platform/Clock.h"
#include "platform/TextPane.h"
#include "play/BoardCtrlDlg.h"
#include "settings/SabrelDoc.h"

#include <QPushButton>

#include <algorithm>

namespace {

// Far beyond any game or move number; longer digit runs saturate here instead of overflowing.
constexpr int kNumberCap = 1000000;

// The text of n characters from pos; empty where the line is shorter or the cut is inverted.
QStringView Cut(const QString &s, qsizetype pos, qsizetype n) {
    if (pos < 0 || n <= 0 || pos >= s.size())
        return {};
    return QStringView(s).mid(pos, std::min(n, s.size() - pos));
}

// The position of ch at or after from, or -1; a search that follows a failed one fails too.
qsizetype Find(const QString &s, QChar ch, qsizetype from) {
    return from < 0 ? -1 : s.indexOf(ch, from);
}

// Leading blanks, an optional sign, then digits. bDigits tells whether any digit was there.
int Decimal(QStringView s, bool *pDigits = nullptr) {
    qsizetype i = 0;
    while (i < s.size() && s[i] == u' ')
        ++i;
    const bool bNegative = i < s.size() && s[i] == u'-';
    if (bNegative || (i < s.size() && s[i] == u'+'))
        ++i;
    int nValue = 0;
    const qsizetype nStart = i;
    for (; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i)
        nValue = std::min(nValue * 10 + (s[i].unicode() - u'0'), kNumberCap);
    if (pDigits)
        *pDigits = i > nStart;
    return bNegative ? -nValue : nValue;
}

// Game and move numbers are never negative; a sign makes no number.
int Unsigned(QStringView s, bool *pDigits = nullptr) {
    bool bDigits = false;
    const int n = Decimal(s, &bDigits);
    const QStringView t = s.trimmed();
    const bool bSigned = !t.isEmpty() && (t.front() == u'-' || t.front() == u'+');
    if (pDigits)
        *pDigits = bDigits && !bSigned;
    return bSigned ? 0 : n;
}

QString FullTableText(int nGame) {
    const QString strGame = nGame >= 0 ? QStringLiteral("対局%1").arg(nGame) : QStringLiteral("この対局");
    return QStringLiteral("観戦できる碁盤は%1面までです。%2は碁盤に表示しません。\r\n")
        .arg(CSabrelView::kMaxObserved)
        .arg(strGame);
}

} // namespace

int CSabrelView::FindBoardByGameNo(int nGameNo) const {
    int nFound = -1;
    for (int i = 1; i <= m_nObservedCount && i < kPlayedBoard; ++i) {
        if (m_nBoardGameNo[i] == nGameNo)
            nFound = i;
    }
    if (m_nBoardGameNo[kPlayedBoard] == nGameNo)
        nFound = kPlayedBoard;
    return nFound;
}

void CSabrelView::ReplaceBoard(int nSlot, CBoard *pBoard) {
    if (nSlot < 0 || nSlot >= m_arrBoards.size()) {
        delete pBoard;
        return;
    }
    delete m_arrBoards[nSlot];
    m_arrBoards[nSlot] = pBoard;
    if (nSlot < m_arrBoardResult.size())
        m_arrBoardResult[nSlot].clear(); // a result belongs to the game that ended
}

int CSabrelView::ParseGameLine(const QString &lineIn) {
    QString line = lineIn;
    if (!m_strHeldLine.isEmpty()) {
        line = m_strHeldLine + line;
        m_strHeldLine.clear();
    }
    if (!line.startsWith(QLatin1String("15 "))) {
        m_nHeaderBoard = -1;
        // A board that a header just made is the one an unnumbered "Adding game" right after it means.
        if (!line.startsWith(QLatin1String("9 Adding game")))
            m_nUnclaimedObserved = -1;
        return 0;
    }
    if (!line.contains(QLatin1String("\r\n"))) {
        m_strHeldLine = line;
        return 1;
    }
    auto setGameNo = [this](int nSlot, int nGame) {
        m_nBoardGameNo[nSlot] = nGame;
        if (CBoard *board = m_arrBoards.value(nSlot))
            board->m_nGameNo = nGame;
    };

    if (line.startsWith(QLatin1String("15 Game"))) {
        PlayEventSound(ESound::Move);
        InvalidateBoard();
        const qsizetype nSpace = line.indexOf(u' ', 8);
        const int g = Unsigned(Cut(line, 8, (nSpace < 0 ? line.size() : nSpace) - 8));
        m_nHeaderBoard = FindBoardByGameNo(g);
        if (m_nHeaderBoard != -1 && m_nHeaderBoard != kPlayedBoard)
            m_nHeaderBoard = ObservedAgain(m_nHeaderBoard);
        if (m_nHeaderBoard == -1) {
            if (m_bBoardScreen == 0)
                ToggleScreen();
            // An observed board still waiting for its number (an unnumbered "Adding game").
            int nWaiting = -1;
            for (int i = 1; i <= m_nObservedCount && nWaiting == -1; ++i) {
                if (m_nBoardGameNo[i] == -1)
                    nWaiting = i;
            }
            if (m_bRestarted == 1) {
                setGameNo(kPlayedBoard, g);
                m_nHeaderBoard = kPlayedBoard;
                m_bRestarted = 0;
                SendCommand(QStringLiteral("games %1").arg(g));
                SendCommand(QStringLiteral("refresh %1").arg(g));
                PlayBoardTab();
            } else if (nWaiting != -1) {
                setGameNo(nWaiting, g);
                m_nHeaderBoard = nWaiting;
                SendCommand(QStringLiteral("games %1").arg(g)); // its row names the players
                // The observe reply carries the last move only; the whole record comes on request.
                SendCommand(QStringLiteral("refresh %1").arg(g));
            } else {
                const qsizetype nColon = line.indexOf(u':');
                const qsizetype nOpen = Find(line, u'(', 0);
                const QString strA = Cut(line, nColon + 2, nOpen - nColon - 3).toString();
                const qsizetype nClose = Find(line, u')', 0);
                const qsizetype nOpen2 = Find(line, u'(', nClose);
                const QString strB =
                    nClose < 0 ? QString() : Cut(line, nClose + 5, nOpen2 - nClose - 6).toString();
                for (int i = 1; i <= m_nObservedCount; ++i) {
                    if (CBoard *board = m_arrBoards.value(i); board && board->MatchPlayers(strA, strB)) {
                        setGameNo(i, g);
                        m_nHeaderBoard = i;
                        break;
                    }
                }
                if (CBoard *board = m_arrBoards.value(kPlayedBoard);
                    board && board->MatchPlayers(strA, strB)) {
                    setGameNo(kPlayedBoard, g);
                    m_nHeaderBoard = kPlayedBoard;
                }
                if (m_nHeaderBoard == -1 && strA == strB) {
                    m_nHeaderBoard = kPlayedBoard;
                    setGameNo(kPlayedBoard, g);
                    if (CBoard *board = m_arrBoards.value(kPlayedBoard))
                        board->ResetGame();
                    SendCommand(QStringLiteral("games"));
                    PlayBoardTab();
                }
                if (m_nHeaderBoard == -1) {
                    if (m_nObservedCount >= kMaxObserved) {
                        // The table is full: the game gets no board and its lines are dropped. Said once.
                        if (g != m_nRefusedGame && m_bRefusePending == 0)
                            m_strOutput += FullTableText(g);
                        m_nRefusedGame = g;
                        m_bRefusePending = 0;
                        m_nUnclaimedObserved = 0;
                        return 1;
                    }
                    const int n = ++m_nObservedCount;
                    auto *board = new CBoard;
                    ReplaceBoard(n, board);
                    setGameNo(n, g);
                    m_nHeaderBoard = n;
                    SendCommand(QStringLiteral("games"));
                    SendCommand(QStringLiteral("refresh %1").arg(g));
                    m_arrBoardChat[n].clear();
                    if (m_editBoardChat)
                        m_editBoardChat->SetWindowText(QString());
                    m_nUnclaimedObserved = n;
                }
            }
        }
        if (CBoard *board = m_arrBoards.value(m_nHeaderBoard)) {
            const qsizetype p1 = Find(line, u'(', 0);
            const qsizetype s1 = Find(line, u' ', p1);
            const qsizetype s2 = Find(line, u' ', s1 < 0 ? -1 : s1 + 1);
            const qsizetype c1 = Find(line, u')', s2);
            const qsizetype p2 = Find(line, u'(', c1);
            const qsizetype s3 = Find(line, u' ', p2);
            const qsizetype s4 = Find(line, u' ', s3 < 0 ? -1 : s3 + 1);
            const qsizetype c2 = Find(line, u')', s4);
            board->m_nWhiteTime = Decimal(Cut(line, s1 + 1, s2 - s1 - 1));
            board->m_nWhiteStones = Decimal(Cut(line, s2 + 1, c1 - s2 - 1));
            board->m_nBlackTime = Decimal(Cut(line, s3 + 1, s4 - s3 - 1));
            board->m_nBlackStones = Decimal(Cut(line, s4 + 1, c2 - s4 - 1));
            board->m_tClockStart = Now();
        }
        if (m_nHeaderBoard == kPlayedBoard)
            RestartTurnCount();
        ScheduleBoardDescription();
        return 1;
    }

    CBoard *board = m_arrBoards.value(m_nHeaderBoard);
    if (m_nHeaderBoard == -1 || !board)
        return 1;
    if (line.startsWith(QLatin1String("15   0(B): Handi"))) {
        board->m_nHandicap = Decimal(Cut(line, 20, 1));
        board->m_nMoveX[1] = 0;
        board->m_nMoveY[1] = 0;
        if (board->m_nMoveCount == 0)
            board->m_nMoveCount = 1;
        if (m_nShownBoard == m_nHeaderBoard && m_pBoardCtrlDlg)
            m_pBoardCtrlDlg->m_nMoveMax = 1;
        ScheduleBoardDescription();
        return 1;
    }
    // The move number stands before "(" and the move after "): "; found by searching, so a number
    // wider or narrower than its usual three columns still reads right.
    const qsizetype nOpen = line.indexOf(u'(', 3);
    const qsizetype nText = nOpen < 0 ? -1 : line.indexOf(QLatin1String("): "), nOpen);
    bool bDigits = false;
    const int n = Unsigned(Cut(line, 3, nOpen - 3), &bDigits);
    if (nText < 0 || !bDigits)
        return 1;
    const QStringView strMove = QStringView(line).mid(nText + 3);
    const int nOld = board->m_nMoveCount;
    if (board->AddMove(n, strMove) == 1) {
        if (m_nHeaderBoard == m_nShownBoard && m_pBoardCtrlDlg) {
            m_pBoardCtrlDlg->m_nMoveMax = board->m_nMoveCount;
            if (m_nViewMove == -1)
                m_pBoardCtrlDlg->m_nMoveNo = board->m_nMoveCount;
            m_pBoardCtrlDlg->UpdateData(false);
            UpdateMoveStatus();
        }
        if (m_nHeaderBoard == kPlayedBoard && n + 1 > nOld) {
            if (GetDocument() && GetDocument()->m_bClientClock == 1)
                m_nUsedSeconds = 0;
            if (strMove == u"Pass\r\n")
                m_strOutput += QStringLiteral("パス\r\n");
        }
        ScheduleBoardDescription();
    }
    return 1;
}

void CSabrelView::OnAddingGame(const QString &line) {
    // The usual wording names no game ("Adding game to observation list."): the game then comes
    // with the header block around this line.
    bool bNumbered = false;
    const int g = Unsigned(Cut(line, 14, line.size()), &bNumbered);
    int n = -1;
    if (m_nUnclaimedObserved == 0 && (!bNumbered || g == m_nRefusedGame))
        return; // its header was refused already, and said so
    if (m_nUnclaimedObserved > 0 && m_nUnclaimedObserved <= m_nObservedCount &&
        (!bNumbered || m_nBoardGameNo[m_nUnclaimedObserved] == g)) {
        n = m_nUnclaimedObserved;
    } else if (m_nObservedCount >= kMaxObserved) {
        m_strOutput += FullTableText(bNumbered ? g : -1);
        m_nRefusedGame = bNumbered ? g : -2;
        m_bRefusePending = bNumbered ? 0 : 1;
        return;
    } else {
        SendCommand(QStringLiteral("games"));
        n = ++m_nObservedCount;
        auto *board = new CBoard;
        board->m_nGameNo = bNumbered ? g : 0;
        ReplaceBoard(n, board);
        // -1: a board waiting for the game number of the next header that no board holds.
        m_nBoardGameNo[n] = bNumbered ? g : -1;
        if (bNumbered)
            SendCommand(QStringLiteral("refresh %1").arg(g));
    }
    m_nUnclaimedObserved = -1;
    m_arrBoardChat[n].clear();
    if (m_editBoardChat)
        m_editBoardChat->SetWindowText(QString());
    m_nShownBoard = n;
    m_nObservedBoard = n;
    m_nViewMove = -1;
    m_bBoardScreen = 0;
    ToggleScreen();
    if (n == 1) {
        if (m_btnObservedBoard)
            m_btnObservedBoard->setEnabled(true);
        SetTimer(2, 1000);
    }
    if (n == 2 && m_btnChooseObserved)
        m_btnChooseObserved->setEnabled(true);
    ScheduleBoardDescription();
}

void CSabrelView::OnCreatingMatch(const QString &line) {
    const qsizetype nOpen = line.indexOf(u'[', 16);
    const qsizetype nClose = Find(line, u']', nOpen);
    const int g = Unsigned(Cut(line, nOpen + 1, nClose - nOpen - 1));
    AutosaveGame(); // an earlier game whose end never came is kept before its board goes
    m_nBoardGameNo[kPlayedBoard] = g;
    auto *board = new CBoard;
    board->m_nGameNo = g;
    ReplaceBoard(kPlayedBoard, board);
    m_bPlayedGameSaved = 0;
    SendCommand(QStringLiteral("games"));
    if (m_bBoardScreen == 0)
        ToggleScreen();
    PlayBoardTab();
    ScheduleBoardDescription();
}

void CSabrelView::OnGameRestarted() {
    AutosaveGame();
    ReplaceBoard(kPlayedBoard, new CBoard);
    m_bPlayedGameSaved = 0;
    m_bRestarted = 1;
    InvalidateBoard();
    ScheduleBoardDescription();
}

void CSabrelView::OnScoringStarted() {
    if (CBoard *board = m_arrBoards.value(kPlayedBoard))
        board->AddScoringMarker();
    FollowBoardInPanel(kPlayedBoard);
    InvalidateBoard();
    ScheduleBoardDescription();
}

void CSabrelView::OnMoveUndone() {
    UndoOnBoard(kPlayedBoard);
}

void CSabrelView::OnObservedMoveUndone(const QString &line) {
    // "28 Undo in game 1: bob vs alice:  R16": the observed board of that game loses its last move.
    const int g = Unsigned(Cut(line, 16, line.size()));
    int nSlot = -1;
    for (int i = 1; i <= m_nObservedCount && i < kPlayedBoard; ++i) {
        if (m_nBoardGameNo[i] == g)
            nSlot = i;
    }
    if (nSlot != -1)
        UndoOnBoard(nSlot);
}

void CSabrelView::UndoOnBoard(int nSlot) {
    CBoard *board = m_arrBoards.value(nSlot);
    if (!board)
        return;
    board->UndoLastMove();
    // The move shown belongs to the shown board; another board's undo leaves it alone.
    if (m_nShownBoard == nSlot && board->m_nMoveCount == m_nViewMove)
        m_nViewMove = -1;
    if (m_nShownBoard == nSlot && m_nViewMove == -1 && m_pBoardCtrlDlg) {
        m_pBoardCtrlDlg->m_nMoveMax = board->m_nMoveCount;
        m_pBoardCtrlDlg->m_nMoveNo = board->m_nMoveCount;
        m_pBoardCtrlDlg->UpdateData(false);
    }
    ScheduleBoardDescription();
}
