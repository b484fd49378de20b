// The games list: games in progress, from the server's games listing and its match and game
// announcements. A listing row also refreshes the header of a board that shows its game.
#include "app/SabrelView.h"

#include "boards/Board.h"
#include "connection/LineCut.h"
#include "platform/ListCtrl.h"

namespace {

// A games row shorter than this, CR LF included, is the start of a row cut by the network.
constexpr int kGamesRowLength = 79;

// The game number of an announcement: the two characters at nFrom without ":" at their ends,
// carried on over any further digits so that game 123 is not read as game 12.
QString AnnouncedGameNumber(const QString &line, qsizetype nFrom) {
    qsizetype nEnd = nFrom + 2;
    while (nEnd < line.size() && IsDigit(line[nEnd]) && IsDigit(line[nEnd - 1]))
        ++nEnd;
    return TrimChars(Cut(line, nFrom, nEnd - nFrom), u":");
}

// Column 3 runs from position 50 to the third blank at or after position 61.
QString MovesSizeHandicap(const QString &row) {
    qsizetype blank = row.indexOf(QLatin1Char(' '), 61);
    for (int i = 0; i < 2 && blank >= 0; ++i)
        blank = row.indexOf(QLatin1Char(' '), blank + 1);
    return blank < 0 ? QString() : Cut(row, 50, blank - 50);
}

// Deletes the first row, from the top, whose game number is strGame.
void DeleteGameRow(CListCtrl &list, const QString &strGame) {
    const int nRow =
        list.FindItem(0, [&strGame](const QString &text) { return QStringView(text).trimmed() == strGame; });
    if (nRow >= 0)
        list.DeleteItem(nRow);
}

} // namespace

QString CSabrelView::ParseGamesLine(const QString &line) {
    if (StartsWith(line, "7 [##]")) {
        m_listGames->DeleteAllItems();
        m_bGamesBlock = 1;
        m_strHeldLine.clear();
        return QString();
    }
    const QString row = m_strHeldLine + line;
    m_strHeldLine.clear();
    if (!row.contains(QLatin1String("7 ["))) {
        // The listing is over; this line goes on through the routing.
        m_listGames->viewport()->update();
        m_bGamesBlock = 0;
        return row;
    }
    if (row.size() < kGamesRowLength) {
        m_strHeldLine = row;
        return QString();
    }

    const QString strGame = TrimChars(Cut(row, 3, 3), u"[]");
    const QString strWhite = Cut(row, 7, 19).trimmed();
    const QString strBlack = Cut(row, 29, 19).trimmed();
    const QString strMoves = MovesSizeHandicap(row);
    const QString strObservers = TrimChars(Cut(row, 75, 5).trimmed(), u"()");
    m_listGames->InsertItem(0, QStringList{strGame, strWhite, strBlack, strMoves, strObservers});

    // The user's own game wins over an observed board with the same number.
    if (CBoard *board = m_boards.Board(m_boards.RowSlot(LeadingNumber(strGame)))) {
        board->m_strBlackName = strBlack;
        board->m_strWhiteName = strWhite;
        board->m_nSize = LeadingNumber(Cut(strMoves, 6, 2).trimmed());
        board->m_strKomi = CutFrom(strMoves, 13).trimmed();
    }
    // A refreshed board's header is drawn again.
    InvalidateBoard();
    return QString();
}

void CSabrelView::OnGameShout(const QString &line) {
    if (StartsWith(line, "21 {Match")) {
        const QString strGame = AnnouncedGameNumber(line, 10);
        const qsizetype g = line.indexOf(QLatin1String(" vs. "));
        const QString strWhite = Cut(line, 13, g - 12).trimmed();
        const qsizetype h = line.indexOf(QLatin1String("H:"));
        QString strBlack;
        if (h >= 0 || g < 0) {
            strBlack = Cut(line, g + 5, h - g - 5).trimmed();
        } else {
            // Without the handicap part the black player runs to the closing brace.
            qsizetype nEnd = line.indexOf(QLatin1Char('}'), g + 5);
            if (nEnd < 0)
                nEnd = line.size();
            strBlack = Cut(line, g + 5, nEnd - g - 5).trimmed();
        }
        m_listGames->InsertItem(0, QStringList{strGame, strWhite, strBlack});
    } else if (StartsWith(line, "21 {Game")) {
        const QString strGame = AnnouncedGameNumber(line, 9);
        const qsizetype a = line.indexOf(QLatin1Char('@'));
        if (a < 0) {
            // Without "@" the announcement is a game's end (a result or an adjournment): the game
            // leaves the list as with the Japanese announcement, instead of a row with no players.
            DeleteGameRow(*m_listGames, strGame.trimmed());
            m_listGames->viewport()->update();
            return;
        }
        const QString strPlayers = TrimChars(Cut(line, 12, a - 12), u":");
        const qsizetype v = strPlayers.indexOf(QLatin1String(" vs "));
        const QString strWhite = v < 0 ? QString() : strPlayers.left(v);
        const qsizetype nRight = strPlayers.size() - v - 4;
        const QString strBlack = nRight <= 0 ? QString() : strPlayers.right(nRight);
        m_listGames->InsertItem(0, QStringList{strGame, strWhite, strBlack});
    }
    m_listGames->viewport()->update();
}

void CSabrelView::OnJapaneseGameShout(const QString &line) {
    DeleteGameRow(*m_listGames, AnnouncedGameNumber(line, 7).trimmed());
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
}
