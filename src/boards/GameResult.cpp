// The server's result lines read into a plain value, and the result said in Japanese.
#include "boards/GameResult.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// After a message code and its space, or at the very start: where the text proper begins, or -1.
qsizetype AfterCode(QStringView line) {
    // At most three ASCII digits count as a code. "22 {Game" gives 3; a fourth digit stands where
    // the space must be, so such a line gives -1.
    qsizetype i = 0;
    while (i < line.size() && i < 3 && line[i].isDigit() && line[i].unicode() < 128)
        ++i;
    if (i == 0)
        return 0;
    return i < line.size() && line[i] == u' ' ? i + 1 : -1;
}

// Only the view shrinks, so the caller's text keeps its CR LF.
QStringView WithoutLineEnd(QStringView s) {
    while (!s.isEmpty() && (s.back() == u'\r' || s.back() == u'\n'))
        s.chop(1);
    return s;
}

// The verb must follow the colour directly, in any letter case. Black is tried first, so a text
// naming both sides gives Black.
int Loser(QStringView text, QLatin1StringView strVerb) {
    for (const auto &[colour, side] : {std::pair{QLatin1StringView("Black "), SGameResult::kBlack},
                                       std::pair{QLatin1StringView("White "), SGameResult::kWhite}}) {
        if (text.contains(QString(colour) + strVerb, Qt::CaseInsensitive))
            return side;
    }
    return SGameResult::kNoWinner;
}

// Anything but Black turns into Black, kNoWinner included, so callers rule that out first.
int Other(int nSide) {
    return nSide == SGameResult::kBlack ? SGameResult::kWhite : SGameResult::kBlack;
}

} // namespace

// Peels the line from the left: code, "{Game ", number, colon, players, " : ", then the result
// text. A missing piece gives null, and OnGameEndLine then ends no board.
std::optional<SGameEndLine> ParseGameEndLine(QStringView line) {
    const qsizetype nStart = AfterCode(line);
    if (nStart < 0 || !line.mid(nStart).startsWith(u"{Game "))
        return std::nullopt;
    QStringView rest = WithoutLineEnd(line.mid(nStart + 6));
    qsizetype i = 0;
    int nGame = 0;
    // Nine digits at most keep nGame within an int. A tenth digit fails the colon test below.
    for (; i < rest.size() && rest[i] >= u'0' && rest[i] <= u'9' && i < 9; ++i)
        nGame = nGame * 10 + (rest[i].unicode() - u'0');
    if (i == 0 || i >= rest.size() || rest[i] != u':')
        return std::nullopt;
    rest = rest.mid(i + 1);
    const qsizetype nSep = rest.indexOf(u" : ");
    if (nSep < 0)
        return std::nullopt;
    const QStringView players = rest.left(nSep).trimmed();
    QStringView text = rest.mid(nSep + 3);
    if (text.endsWith(u'}'))
        text.chop(1);
    const qsizetype nVs = players.indexOf(u" vs ");
    if (nVs < 0)
        return std::nullopt;

    // White is the name before " vs ", as in the game headers. The names are copied out because
    // the views point into the caller's line.
    SGameEndLine end;
    end.nGame = nGame;
    end.strWhite = players.left(nVs).trimmed().toString();
    end.strBlack = players.mid(nVs + 4).trimmed().toString();
    SGameResult &r = end.result;
    static const QRegularExpression reScore(
        QStringLiteral(R"(\bW (-?\d{1,6}(?:\.\d{1,3})?) B (-?\d{1,6}(?:\.\d{1,3})?))"));
    // A score is tried before the wordings. "W 62.5 B 70" makes Black the winner; equal scores
    // leave no winner, which GameResultText says as a draw.
    if (const QRegularExpressionMatch m = reScore.match(text); m.hasMatch()) {
        r.eEnd = EGameEnd::Scored;
        r.fWhiteScore = m.capturedView(1).toDouble();
        r.fBlackScore = m.capturedView(2).toDouble();
        r.nWinner = r.fBlackScore > r.fWhiteScore   ? SGameResult::kBlack
                    : r.fWhiteScore > r.fBlackScore ? SGameResult::kWhite
                                                    : SGameResult::kNoWinner;
    } else if (const int nLoser = Loser(text, QLatin1StringView("resigns"));
               nLoser != SGameResult::kNoWinner) {
        r.eEnd = EGameEnd::Resigned;
        r.nWinner = Other(nLoser);
    } else if (const int nLate = Loser(text, QLatin1StringView("forfeits on time"));
               nLate != SGameResult::kNoWinner) {
        r.eEnd = EGameEnd::Time;
        r.nWinner = Other(nLate);
    } else if (text.contains(u"adjourn", Qt::CaseInsensitive)) {
        r.eEnd = EGameEnd::Adjourned;
    } else {
        // An ending in other words is refused whole, although its game number was read.
        return std::nullopt;
    }
    return end;
}

QString ParseResignedName(QStringView line) {
    static constexpr QStringView kTail = u" has resigned the game.";
    if (!line.startsWith(u"9 "))
        return {};
    const QStringView text = WithoutLineEnd(line.mid(2));
    if (!text.endsWith(kTail))
        return {};
    const QStringView name = text.chopped(kTail.size());
    // A blank inside means that a longer sentence ended in the same words, not that a player
    // resigned.
    if (name.isEmpty() || name.contains(u' '))
        return {};
    return name.toString();
}

std::optional<SByoyomiLine> ParseByoyomiLine(QStringView line) {
    static constexpr QStringView kHead = u"9 The player ";
    static constexpr QStringView kNow = u" is now in byo-yomi.";
    if (!line.startsWith(kHead))
        return std::nullopt;
    const qsizetype nNow = line.indexOf(kNow);
    // Covers both a missing phrase (-1) and an empty name, where the phrase starts right at the
    // end of kHead.
    if (nNow <= kHead.size())
        return std::nullopt;
    SByoyomiLine byo;
    byo.strPlayer = line.mid(kHead.size(), nNow - kHead.size()).toString();
    if (byo.strPlayer.contains(u' '))
        return std::nullopt;
    static const QRegularExpression reRest(
        QStringLiteral(R"((You have|He has) (\d{1,4}) stones and (\d{1,4}) minutes)"));
    // Without this part the player is still returned. Four digits at most keep toInt from
    // overflowing.
    if (const QRegularExpressionMatch m = reRest.match(line.mid(nNow)); m.hasMatch()) {
        byo.bYou = m.capturedView(1) == u"You have";
        byo.nStones = m.capturedView(2).toInt();
        byo.nMinutes = m.capturedView(3).toInt();
    }
    return byo;
}

QString GameResultText(const SGameResult &r) {
    // Says White for kNoWinner too, so a draw has to return before this text is used.
    const QString strWinner = r.nWinner == SGameResult::kBlack ? QStringLiteral("黒") : QStringLiteral("白");
    switch (r.eEnd) {
    case EGameEnd::None:
        return {};
    case EGameEnd::Scored:
        if (r.nWinner == SGameResult::kNoWinner)
            return QStringLiteral("持碁");
        // The margin has no sign, and 'g' drops trailing zeros: 70 against 62.5 reads 7.5, 70
        // against 63 reads 7.
        return QStringLiteral("%1の%2目勝ち")
            .arg(strWinner, QString::number(std::fabs(r.fBlackScore - r.fWhiteScore), 'g', 6));
    case EGameEnd::Resigned:
        return QStringLiteral("%1の中押し勝ち").arg(strWinner);
    case EGameEnd::Time:
        return QStringLiteral("%1の時間切れ勝ち").arg(strWinner);
    case EGameEnd::Adjourned:
        return QStringLiteral("打ち掛け");
    case EGameEnd::Interrupted:
        return QStringLiteral("中断");
    }
    // Reached by an EGameEnd value without a case above, which then shows as empty text.
    return {};
}
