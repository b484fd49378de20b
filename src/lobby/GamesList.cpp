// The games list: games in progress, from the server's games listing and its match and game
// announcements. A listing row also refreshes the header of a board that shows its game.
#include "app/SabrelView.h"

#include "boards/Board.h"
#include "lobby/LobbyLines.h"
#include "platform/ListCtrl.h"
#include "text/LineCut.h"

namespace {

// Deletes the first row, from the top, whose game number is strGame; the list's key column finds
// it without a scan.
void DeleteGameRow(CListCtrl &list, const QString &strGame) {
    const int nRow = list.FindItemByKey(strGame);
    if (nRow >= 0)
        list.DeleteItem(nRow);
}

QStringList Cells(const SGamesRow &r) {
    return {r.strGame, r.strWhite, r.strBlack, r.strMoves, r.strObservers};
}

// Game numbers asked for one at a time that are still to be answered; a day of them stays small.
constexpr qsizetype kMaxGameRowRequests = 64;

} // namespace

void CSabrelView::NoteGamesRequest(const QString &strCommand) {
    const int nGame = RequestedGameRow(strCommand);
    if (nGame < 0)
        return;
    if (m_arrGameRowRequests.size() >= kMaxGameRowRequests)
        m_arrGameRowRequests.removeFirst();
    m_arrGameRowRequests.append(nGame);
}

QString CSabrelView::ParseGamesLine(const QString &line) {
    if (IsGamesHeader(line)) {
        // The answer to "games N" is a listing of that one game: it must not empty the list. Its
        // first row tells, so the list is emptied when a row arrives, not here.
        m_eGamesListing = m_arrGameRowRequests.isEmpty() ? EGamesListing::Full : EGamesListing::Undecided;
        if (m_eGamesListing == EGamesListing::Full)
            m_listGames->DeleteAllItems();
        m_nListingRows = 0;
        m_bGamesBlock = 1;
        HoldLine(QString());
        return QString();
    }
    QString row = line;
    if (QString strHeld = TakeHeldLine(); !strHeld.isEmpty()) {
        if (MessageCodeLength(line) > 0) {
            // A line of its own follows: what was held was no games row and is shown as the
            // ordinary line it is, and this line is read for itself.
            AppendOutput(CutFrom(strHeld, MessageCodeLength(strHeld)));
        } else {
            // The server's line break inside the row is no part of it.
            if (strHeld.endsWith(QLatin1String("\r\n")))
                strHeld.chop(2);
            row = strHeld + line;
        }
    }
    if (!row.contains(QLatin1String("7 ["))) {
        // The listing is over; this line goes on through the routing.
        if (m_eGamesListing == EGamesListing::Undecided && m_nListingRows == 0 && m_bGamesBlock == 1 &&
            !m_arrGameRowRequests.isEmpty())
            m_arrGameRowRequests.removeFirst(); // answered without a row
        m_listGames->viewport()->update();
        m_bGamesBlock = 0;
        return row;
    }
    const std::optional<SGamesRow> parsed = ParseGamesRow(row);
    if (!parsed) {
        // The start of a row cut short waits for its rest; anything else is no games row and
        // goes on as an ordinary line.
        if (CanStartGamesRow(row)) {
            HoldLine(row);
            return QString();
        }
        return row;
    }
    ApplyGamesRow(*parsed);
    return QString();
}

void CSabrelView::ApplyGamesRow(const SGamesRow &r) {
    if (m_eGamesListing == EGamesListing::Undecided) {
        const qsizetype k = m_arrGameRowRequests.indexOf(r.nGame);
        if (k >= 0) {
            m_arrGameRowRequests.remove(k);
            m_eGamesListing = EGamesListing::OneGame;
        } else {
            m_eGamesListing = EGamesListing::Full;
            m_listGames->DeleteAllItems();
        }
    } else if (m_eGamesListing == EGamesListing::OneGame && m_nListingRows > 0) {
        // A second row: this was a whole listing after all, whose first row was already shown.
        const int nFirst =
            m_listGames->FindItem(0, [&](const QString &t) { return t == m_strFirstListingGame; });
        QStringList first;
        for (int c = 0; nFirst >= 0 && c < m_listGames->GetColumnCount(); ++c)
            first.append(m_listGames->GetItemText(nFirst, c));
        m_listGames->DeleteAllItems();
        if (!first.isEmpty())
            m_listGames->InsertItem(0, first);
        m_eGamesListing = EGamesListing::Full;
    }
    if (m_nListingRows == 0)
        m_strFirstListingGame = r.strGame;
    ++m_nListingRows;

    const int nExisting =
        m_eGamesListing == EGamesListing::OneGame
            ? m_listGames->FindItem(
                  0, [&r](const QString &t) { return ReadNumber(t).Unsigned() == r.nGame && r.nGame >= 0; })
            : -1;
    if (nExisting >= 0) {
        // In one step, so that a sorted row moves once.
        m_listGames->SetItemTexts(nExisting, Cells(r));
    } else {
        m_listGames->InsertItem(0, Cells(r));
    }

    // The user's own game wins over an observed board with the same number.
    const int nTarget = r.nGame >= 0 ? m_boards.RowSlot(r.nGame) : -1;
    if (CBoard *board = m_boards.Board(nTarget)) {
        board->m_strBlackName = r.strBlack;
        board->m_strWhiteName = r.strWhite;
        board->m_nSize = r.nSize;
        board->m_strKomi = r.strKomi;
        // A screen reader hears the names now, not only after the next move.
        if (nTarget == m_nShownBoard)
            ScheduleBoardDescription();
    }
    // A refreshed board's header is drawn again.
    InvalidateBoard();
}

void CSabrelView::OnGameShout(const QString &line) {
    const SGameShout s = ParseGameShout(line);
    if (s.eKind == SGameShout::Started)
        m_listGames->InsertItem(0, QStringList{s.strGame, s.strWhite, s.strBlack});
    else if (s.eKind == SGameShout::Ended)
        // A result or an adjournment: the game leaves the list as with the Japanese announcement.
        DeleteGameRow(*m_listGames, s.strGame);
    m_listGames->viewport()->update();
}

void CSabrelView::OnJapaneseGameShout(const QString &line) {
    DeleteGameRow(*m_listGames, ParseGameShout(line).strGame);
    m_listGames->viewport()->update();
}

void CSabrelView::OnGamesRefresh() {
    SendCommand(QStringLiteral("games"));
}

void CSabrelView::OnObserve() {
    const int nRow = m_listGames->GetFirstSelectedItem();
    if (nRow < 0)
        return;
    SendCommand(QStringLiteral("observe ") + TrimChars(m_listGames->GetItemText(nRow, 0), u"[]"));
}

void CSabrelView::ResetGamesListForConnection() {
    m_bGamesBlock = 0;
    // The old connection's "games N" answers will never come on the new one.
    m_eGamesListing = EGamesListing::Full;
    m_nListingRows = 0;
    m_strFirstListingGame.clear();
    m_arrGameRowRequests.clear();
}
