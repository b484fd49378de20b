#include "lobby/LobbyLines.h"

#include "lobby/PlayerTable.h"
#include "text/LineCut.h"

namespace {

// A game number column such as " --", "  7" or " 268"; -1 when it holds no number.
int GameColumn(const QString &row, qsizetype nFrom, qsizetype nCount) {
    const SNumber n = ReadNumber(Cut(row, nFrom, nCount));
    return n.bDigits && !n.bSigned ? n.nValue : -1;
}

// The game number of an announcement: the two characters at nFrom without ":" at their ends,
// carried on over any further digits so that game 123 is not read as game 12.
QString AnnouncedGameNumber(const QString &line, qsizetype nFrom) {
    qsizetype nEnd = nFrom + 2;
    while (nEnd < line.size() && IsDigit(line[nEnd]) && IsDigit(line[nEnd - 1]))
        ++nEnd;
    return TrimChars(Cut(line, nFrom, nEnd - nFrom), u":");
}

bool IsBlankOrDigit(QChar c) {
    return c == QLatin1Char(' ') || IsDigit(c);
}

// The position of the "]" that closes a games row's number, -1 when there is none where a
// number of up to seven characters would end, or when something else stands in the number.
qsizetype GameNumberEnd(const QString &text) {
    if (!StartsWith(text, "7 ["))
        return -1;
    for (qsizetype i = 3; i < text.size() && i <= 10; ++i) {
        if (text[i] == QLatin1Char(']'))
            return i > 3 ? i : -1;
        if (!IsBlankOrDigit(text[i]))
            return -1;
    }
    return -1;
}

// Column 3 runs from nFrom to the third blank at or after nFrom + 11.
QString MovesSizeHandicap(const QString &row, qsizetype nFrom) {
    qsizetype blank = row.indexOf(QLatin1Char(' '), nFrom + 11);
    for (int i = 0; i < 2 && blank >= 0; ++i)
        blank = row.indexOf(QLatin1Char(' '), blank + 1);
    return blank < 0 ? QString() : Cut(row, nFrom, blank - nFrom);
}

} // namespace

EWhoLine WhoLineKind(const QString &line) {
    if (StartsWith(line, "27  Info"))
        return EWhoLine::Header;
    if (StartsWith(line, "27            "))
        return EWhoLine::Trailer;
    return EWhoLine::Row;
}

std::optional<SWhoPlayer> ParseWhoHalf(const QString &row, int nOffset) {
    if (row.size() <= nOffset + 5)
        return std::nullopt;
    SWhoPlayer p;
    p.strName = Cut(row, 15 + nOffset, 11).trimmed();
    p.strRank = Cut(row, 33 + nOffset, 4).trimmed();
    p.cStatus = row[nOffset + 5];
    p.nObserved = GameColumn(row, 6 + nOffset, 3);
    p.nPlayed = GameColumn(row, 10 + nOffset, 4);
    // A game being played says more than one being watched; the open state comes last.
    if (p.nPlayed >= 0) {
        p.nStatus = CPlayerTable::kPlaying;
        p.strGame = QString::number(p.nPlayed);
    } else if (p.cStatus == QLatin1Char('g') || p.cStatus == QLatin1Char('f')) {
        p.nStatus = CPlayerTable::kPlaying;
        p.strGame = Cut(row, 12 + nOffset, 2);
    } else if (p.nObserved >= 0) {
        p.nStatus = CPlayerTable::kObserving;
        p.strGame = QString::number(p.nObserved);
    } else if (p.cStatus == QLatin1Char('X')) {
        p.nStatus = CPlayerTable::kNoMatch;
    } else if (p.cStatus == QLatin1Char('!')) {
        p.nStatus = CPlayerTable::kLooking;
    }
    return p;
}

bool IsGamesHeader(const QString &line) {
    return StartsWith(line, "7 [##]");
}

bool CanStartGamesRow(const QString &text) {
    if (GameNumberEnd(text) >= 0)
        return true;
    // Cut before its "]": all that stands after "7 [" is number.
    if (!StartsWith(text, "7 [") || text.size() > 11)
        return false;
    for (qsizetype i = 3; i < text.size(); ++i) {
        if (!IsBlankOrDigit(text[i]) && text[i] != QLatin1Char('\r') && text[i] != QLatin1Char('\n'))
            return false;
    }
    return true;
}

std::optional<SGamesRow> ParseGamesRow(const QString &row) {
    const qsizetype nClose = GameNumberEnd(row);
    if (nClose < 0)
        return std::nullopt;
    // Every column after the number stands as far right as the number is wider than two.
    const qsizetype d = nClose - 5;
    if (row.size() < kGamesRowLength + d)
        return std::nullopt;
    SGamesRow r;
    r.strGame = Cut(row, 3, nClose - 3);
    r.nGame = GameColumn(r.strGame, 0, r.strGame.size());
    r.strWhite = Cut(row, 7 + d, 19).trimmed();
    r.strBlack = Cut(row, 29 + d, 19).trimmed();
    r.strMoves = MovesSizeHandicap(row, 50 + d);
    QString strObservers = Cut(row, 75 + d, 5);
    if (const qsizetype nEnd = strObservers.indexOf(QLatin1Char(')')); nEnd >= 0)
        strObservers.truncate(nEnd);
    r.strObservers = TrimChars(strObservers.trimmed(), u"()");
    r.nSize = ReadNumber(Cut(r.strMoves, 6, 2)).Unsigned();
    r.strKomi = CutFrom(r.strMoves, 13).trimmed();
    return r;
}

int RequestedGameRow(const QString &strCommand) {
    const QString s = strCommand.trimmed();
    if (!s.startsWith(QLatin1String("games ")))
        return -1;
    const QString strRest = s.mid(6).trimmed();
    const SNumber n = ReadNumber(strRest);
    if (!n.bDigits || n.bSigned || QString::number(n.nValue) != strRest)
        return -1;
    return n.nValue;
}

SAnnouncedPlayer ParseAnnouncedPlayer(const QString &line) {
    const qsizetype blank = line.indexOf(QLatin1Char(' '), 4);
    if (blank < 0)
        return {};
    return {Cut(line, 4, blank - 4), Cut(line, blank + 2, 4)};
}

SGameShout ParseGameShout(const QString &line) {
    SGameShout s;
    if (StartsWith(line, "21 {Match")) {
        s.eKind = SGameShout::Started;
        s.strGame = AnnouncedGameNumber(line, 10);
        const qsizetype g = line.indexOf(QLatin1String(" vs. "));
        // The white player starts after the game number's colon, however many digits it has.
        const qsizetype nColon = line.indexOf(QLatin1Char(':'), 10);
        const qsizetype nFrom = nColon >= 0 && nColon < g ? nColon + 1 : 13;
        s.strWhite = Cut(line, nFrom, g - nFrom + 1).trimmed();
        const qsizetype h = line.indexOf(QLatin1String("H:"));
        if (h >= 0 || g < 0) {
            s.strBlack = Cut(line, g + 5, h - g - 5).trimmed();
        } else {
            // Without the handicap part the black player runs to the closing brace.
            qsizetype nEnd = line.indexOf(QLatin1Char('}'), g + 5);
            if (nEnd < 0)
                nEnd = line.size();
            s.strBlack = Cut(line, g + 5, nEnd - g - 5).trimmed();
        }
    } else if (StartsWith(line, "21 {Game")) {
        s.strGame = AnnouncedGameNumber(line, 9);
        const qsizetype a = line.indexOf(QLatin1Char('@'));
        if (a < 0) {
            // Without "@" the announcement is a game's end (a result or an adjournment).
            s.eKind = SGameShout::Ended;
            s.strGame = s.strGame.trimmed();
            return s;
        }
        s.eKind = SGameShout::Started;
        // The players start after the game number's colon and its blank.
        const qsizetype nColon = line.indexOf(QLatin1Char(':'), 9);
        qsizetype nFrom = nColon >= 0 && nColon < a ? nColon + 1 : 12;
        if (nFrom < line.size() && line[nFrom] == QLatin1Char(' '))
            ++nFrom;
        const QString strPlayers = TrimChars(Cut(line, nFrom, a - nFrom), u":");
        const qsizetype v = strPlayers.indexOf(QLatin1String(" vs "));
        s.strWhite = v < 0 ? QString() : strPlayers.left(v);
        const qsizetype nRight = strPlayers.size() - v - 4;
        s.strBlack = nRight <= 0 ? QString() : strPlayers.right(nRight);
    } else if (line.startsWith(QStringView(u"21 ゲーム"))) {
        s.eKind = SGameShout::Ended;
        s.strGame = AnnouncedGameNumber(line, 7).trimmed();
    }
    return s;
}
