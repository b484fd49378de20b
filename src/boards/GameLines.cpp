#include "boards/GameLines.h"

#include "boards/Board.h"
#include "text/LineCut.h"

#include <algorithm>

namespace {

// Far beyond any game or move number or clock; longer digit runs saturate here.
constexpr int kNumberCap = 1000000;

// Blanks, an optional sign, then digits. *pDigits says whether any digit was there.
int SignedNumber(QStringView s, bool *pDigits = nullptr) {
    qsizetype i = 0;
    while (i < s.size() && s[i] == u' ')
        ++i;
    const bool bNegative = i < s.size() && s[i] == u'-';
    if (bNegative || (i < s.size() && s[i] == u'+'))
        ++i;
    const qsizetype nStart = i;
    int nValue = 0;
    for (; i < s.size() && IsDigit(s[i]); ++i)
        nValue = std::min(nValue * 10 + (s[i].unicode() - u'0'), kNumberCap);
    if (pDigits)
        *pDigits = i > nStart;
    return bNegative ? -nValue : nValue;
}

// Game and move numbers: blanks, then digits only; a sign makes no number.
std::optional<int> Number(QStringView s) {
    const QStringView t = s.trimmed();
    if (t.isEmpty() || !IsDigit(t.front()))
        return std::nullopt;
    return SignedNumber(t);
}

// The text between from and to (exclusive); empty when either is missing or they are crossed.
QStringView Between(const QString &s, qsizetype nFrom, qsizetype nTo) {
    if (nFrom < 0 || nTo < nFrom || nFrom > s.size())
        return {};
    return QStringView(s).mid(nFrom, std::min(nTo, s.size()) - nFrom);
}

qsizetype Find(const QString &s, QChar ch, qsizetype nFrom) {
    return nFrom < 0 ? -1 : s.indexOf(ch, nFrom);
}

} // namespace

std::optional<SGameHeader> ParseGameHeader(const QString &line) {
    if (!line.startsWith(QLatin1String("15 Game")))
        return std::nullopt;
    SGameHeader h;
    const qsizetype nSpace = line.indexOf(u' ', 8);
    h.nGameNo = Number(Between(line, 8, nSpace < 0 ? line.size() : nSpace)).value_or(0);

    // White's name runs from the colon and its space to the space before the first "(", black's
    // from " vs " after the first ")" to the space before the next "(".
    const qsizetype nColon = line.indexOf(u':');
    const qsizetype nOpen = Find(line, u'(', 0);
    if (nColon >= 0 && nOpen > nColon)
        h.strWhite = Between(line, nColon + 2, nOpen - 1).toString();
    const qsizetype nClose = Find(line, u')', 0);
    const qsizetype nOpen2 = Find(line, u'(', nClose);
    if (nClose >= 0 && nOpen2 >= 0)
        h.strBlack = Between(line, nClose + 5, nOpen2 - 1).toString();

    // In each parenthesis: a field not used, the time left, the stones left.
    const qsizetype s1 = Find(line, u' ', nOpen);
    const qsizetype s2 = Find(line, u' ', s1 < 0 ? -1 : s1 + 1);
    const qsizetype c1 = Find(line, u')', s2);
    const qsizetype p2 = Find(line, u'(', c1);
    const qsizetype s3 = Find(line, u' ', p2);
    const qsizetype s4 = Find(line, u' ', s3 < 0 ? -1 : s3 + 1);
    const qsizetype c2 = Find(line, u')', s4);
    h.nWhiteTime = SignedNumber(Between(line, s1 + 1, s2));
    h.nWhiteStones = SignedNumber(Between(line, s2 + 1, c1));
    h.nBlackTime = SignedNumber(Between(line, s3 + 1, s4));
    h.nBlackStones = SignedNumber(Between(line, s4 + 1, c2));
    return h;
}

std::optional<SBoardPoint> ParseBoardPoint(QStringView strText) {
    const QStringView t = strText.trimmed();
    if (t.size() < 2)
        return std::nullopt;
    const int nX = int(CBoard::kColumnLetters.indexOf(t.front()));
    if (nX < 0)
        return std::nullopt;
    // Blanks, then the row's digits; what follows them is not read.
    const QStringView strRow = t.mid(1).trimmed();
    if (strRow.isEmpty() || !IsDigit(strRow.front()))
        return std::nullopt;
    const int nRow = SignedNumber(strRow);
    if (nRow < 1 || nRow > CBoard::kLines)
        return std::nullopt;
    return SBoardPoint{nX, nRow - 1};
}

SGameMove ParseMoveLine(const QString &line) {
    SGameMove m;
    // The move number stands before "(" and the move after "): "; found by searching, so a
    // number wider or narrower than its usual three columns still reads right.
    const qsizetype nOpen = line.indexOf(u'(', 3);
    const qsizetype nText = nOpen < 0 ? -1 : line.indexOf(QLatin1String("): "), nOpen);
    const std::optional<int> nMoveNo = nOpen < 0 ? std::nullopt : Number(Between(line, 3, nOpen));
    if (nText < 0 || !nMoveNo)
        return m;
    m.nMoveNo = *nMoveNo;
    if (nOpen + 1 < line.size())
        m.chColour = line[nOpen + 1];
    m.strMove = line.mid(nText + 3);
    const QStringView strMove = QStringView(m.strMove).trimmed();
    if (strMove.startsWith(u"Handi")) {
        m.eKind = SGameMove::kHandicap;
        const qsizetype nSpace = strMove.indexOf(u' ');
        m.nHandicap = nSpace < 0 ? 0 : std::max(SignedNumber(strMove.mid(nSpace)), 0);
    } else if (strMove == u"Pass") {
        m.eKind = SGameMove::kPass;
    } else if (const std::optional<SBoardPoint> pt = ParseBoardPoint(strMove)) {
        m.eKind = SGameMove::kStone;
        m.nX = pt->nX;
        m.nY = pt->nY;
    } else {
        m.eKind = SGameMove::kUnreadable;
    }
    return m;
}

std::optional<int> ParseAddingGame(const QString &line) {
    if (!line.startsWith(QLatin1String("9 Adding game")))
        return std::nullopt;
    return Number(Between(line, 13, line.size()));
}

std::optional<int> ParseCreatingMatch(const QString &line) {
    const qsizetype nOpen = line.indexOf(u'[', 16);
    const qsizetype nClose = Find(line, u']', nOpen);
    if (nOpen < 0 || nClose < 0)
        return std::nullopt;
    return Number(Between(line, nOpen + 1, nClose));
}

QString ParseRemovingPoint(const QString &line) {
    const qsizetype nAt = line.indexOf(u'@');
    return nAt < 0 ? QString() : CutFrom(line, nAt + 1).trimmed() + QStringLiteral("\r\n");
}

std::optional<SUndidMove> ParseUndidMove(const QString &line) {
    const qsizetype nUndid = line.indexOf(QLatin1String(" undid the last move"));
    if (!line.startsWith(QLatin1String("28 ")) || nUndid < 0)
        return std::nullopt;
    SUndidMove u;
    u.strPlayer = Between(line, 3, nUndid).trimmed().toString();
    const qsizetype nOpen = Find(line, u'(', nUndid);
    const qsizetype nClose = Find(line, u')', nOpen);
    if (nOpen >= 0 && nClose >= 0)
        u.strMove = Between(line, nOpen + 1, nClose).trimmed().toString();
    return u;
}

std::optional<int> ParseObservedUndo(const QString &line) {
    if (!line.startsWith(QLatin1String("28 Undo in game ")))
        return std::nullopt;
    const qsizetype nColon = line.indexOf(u':', 16);
    return Number(Between(line, 16, nColon < 0 ? line.size() : nColon));
}

bool IsGameRestarted(const QString &line) {
    return line.startsWith(QLatin1String("9 ")) && line.contains(QLatin1String("restarted your game"));
}
