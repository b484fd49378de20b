// Every server-line parser on every line of the input, with no view and no widget: the input is
// split at CR LF as the receive path splits it, decoded from code page 932, and each line is given
// to each parser with and without its CR LF. The values must keep their stated bounds.

#include "boards/ClockLines.h"
#include "boards/GameLines.h"
#include "boards/GameResult.h"
#include "connection/NoticeLines.h"
#include "lobby/LobbyLines.h"
#include "messages/MessageLines.h"
#include "play/MatchLines.h"
#include "text/Cp932.h"
#include "text/LineCut.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Aborts directly rather than through assert, which a build with NDEBUG would drop.
void Require(bool b) {
    if (!b)
        std::abort();
}

bool WithinCap(int n) {
    return n >= -kNumberCap && n <= kNumberCap;
}

bool OnBoard(int n) {
    return n >= 0 && n < 19;
}

// No value passes, as the line need not match; a value must lie between 0 and the cap.
bool IsGameNumber(const std::optional<int> &n) {
    return !n || (*n >= 0 && WithinCap(*n));
}

// The board and game half of ParseAll. Each parser sees the line whether or not another has
// already recognised it, so a line meant for one also tests that the rest refuse it or stay in
// bounds.
void ParseGameLines(const QString &line) {
    if (const auto h = ParseGameHeader(line)) {
        Require(h->nGameNo >= 0 && WithinCap(h->nGameNo));
        for (int n : {h->nWhiteTime, h->nWhiteStones, h->nBlackTime, h->nBlackStones})
            Require(WithinCap(n));
        Require(h->strWhite.size() <= line.size() && h->strBlack.size() <= line.size());
    }
    const SGameMove m = ParseMoveLine(line);
    // The move number counts only if the line is a move, and the point only for a stone; the
    // handicap must be in range even when nothing matched.
    Require(m.eKind == SGameMove::kNotAMove || (m.nMoveNo >= 0 && WithinCap(m.nMoveNo)));
    Require(m.eKind != SGameMove::kStone || (OnBoard(m.nX) && OnBoard(m.nY)));
    Require(m.nHandicap >= 0 && WithinCap(m.nHandicap));
    if (const auto pt = ParseBoardPoint(line))
        Require(OnBoard(pt->nX) && OnBoard(pt->nY));
    Require(IsGameNumber(ParseAddingGame(line)) && IsGameNumber(ParseCreatingMatch(line)) &&
            IsGameNumber(ParseObservedUndo(line)));
    // The result may be up to two characters longer than the line: 12 for a line of 10.
    Require(ParseRemovingPoint(line).size() <= line.size() + 2);
    if (const auto u = ParseUndidMove(line))
        Require(u->strPlayer.size() + u->strMove.size() <= line.size());
    // The answer is not judged; the call is there to show up crashes and bad reads. The other bare
    // calls work the same way.
    IsGameRestarted(line);

    if (const auto end = ParseGameEndLine(line)) {
        Require(end->nGame >= 0 && end->result.IsOver());
        Require(end->result.nWinner >= SGameResult::kNoWinner && end->result.nWinner <= SGameResult::kWhite);
        Require(!GameResultText(end->result).isEmpty());
    }
    Require(ParseResignedName(line).size() <= line.size());
    if (const auto byo = ParseByoyomiLine(line))
        Require(byo->nStones >= 0 && byo->nStones <= 9999 && byo->nMinutes >= 0 && byo->nMinutes <= 9999);
}

void ParseAll(const QString &line) {
    // A who row holds two players side by side, so the same line is read at both offsets, and
    // either half may fail without the other.
    for (int nOffset : {0, kWhoRightHalf}) {
        if (const auto p = ParseWhoHalf(line, nOffset)) {
            // Observed and played may be -1, but the status must be one of 0 to 5.
            Require(p->nObserved >= -1 && p->nPlayed >= -1 && p->nStatus >= 0 && p->nStatus <= 5);
            Require(p->strName.size() <= 11 && p->strRank.size() <= 4);
        }
    }
    WhoLineKind(line);
    IsGamesHeader(line);
    CanStartGamesRow(line);
    if (const auto r = ParseGamesRow(line)) {
        Require(r->nGame >= -1 && WithinCap(r->nGame) && r->nSize >= 0 && WithinCap(r->nSize));
        Require(r->strWhite.size() <= 19 && r->strBlack.size() <= 19 && r->strObservers.size() <= 5);
    }
    Require(RequestedGameRow(line) >= -1);
    ParseAnnouncedPlayer(line);
    const SGameShout s = ParseGameShout(line);
    // A line that is no shout must not leave a game text behind.
    Require(s.eKind != SGameShout::None || s.strGame.isEmpty());

    const STell t = ParseTell(line);
    // The bound is on the sum, so name and message together cannot outgrow the line they came
    // from.
    Require(t.strName.size() + t.strMessage.size() <= line.size());
    ParseChannelMessage(line);
    ParseSay(line);
    Require(WithinCap(ParseKibitzHeader(line).nGame) && ParseKibitzHeader(line).nGame >= 0);
    ParseKibitzText(line);

    const SMatchRequestLine m = ParseMatchRequest(line);
    Require(m.strProposal.size() <= line.size());
    const SMatchOffer o = ParseMatchOffer(line);
    Require(o.nSize >= 0 && o.nMinutes >= 0);

    const SNoticeLine n = ParseNoticeLine(line);
    // The text is always two characters shorter than the line, whether or not those were CR LF: 6
    // gives 4, and a line of 1 gives 0, not -1.
    Require(n.strText.size() == std::max<qsizetype>(0, line.size() - 2));
    ParseThinkingTime(line);
    IsTimeWarning(line);
    Require(MessageCodeLength(line) <= 3);
    const SNumber num = ReadNumber(line);
    Require(WithinCap(num.nValue) && num.Unsigned() >= -kNumberCap);
    ParseGameLines(line);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // Wraps the data without copying, which is enough because the bytes are used only during this
    // call.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    qsizetype nFrom = 0;
    while (nFrom < bytes.size()) {
        qsizetype nEnd = bytes.indexOf("\r\n", nFrom);
        // Keeps the CR LF in the line, and a last piece without one runs to the end. "1 5\r\nab"
        // gives ends 5 and 7. The end always lies past nFrom, so the loop finishes.
        nEnd = nEnd < 0 ? bytes.size() : nEnd + 2;
        const QString line = Cp932ToUtf16(bytes.constData() + nFrom, nEnd - nFrom);
        ParseAll(line);
        if (line.endsWith(QLatin1String("\r\n")))
            ParseAll(line.chopped(2));
        nFrom = nEnd;
    }
    return 0;
}
