// The routing of received lines: one row per rule, tried in order on every line. A row may
// change state that a later row reads, and several rows may act on one line.
#include "app/SabrelView.h"

#include "boards/Board.h"
#include "boards/ClockLines.h"
#include "text/LineCut.h"

#include <cstring>

namespace {

struct SRouteState {
    QString line;       // the line as the later rows see it, CR LF included
    bool bShown = true; // whether it ends up in the output pane
};

using RouteTest = bool (*)(const CSabrelView &, const QString &);
using RouteAction = void (*)(CSabrelView &, SRouteState &);

struct SRouteRow {
    RouteTest test;
    RouteAction action;
};

// Every row asks this of every line, so it compares the units itself: most lines differ from a
// prefix in their first character, where the general comparison has barely begun.
bool Starts(QStringView s, const char *prefix) {
    const QChar *p = s.data();
    const QChar *const end = p + s.size();
    for (; *prefix; ++prefix, ++p) {
        if (p == end || p->unicode() != static_cast<unsigned char>(*prefix))
            return false;
    }
    return true;
}
bool Starts(const QString &s, const char16_t *prefix) {
    return s.startsWith(QStringView(prefix));
}
// Finds the first character by the library's fast scan, then compares the rest in place.
bool Has(const QString &s, const char *text) {
    const QStringView view(s);
    const qsizetype n = qsizetype(strlen(text));
    for (qsizetype at = view.indexOf(QLatin1Char(text[0])); at >= 0 && at + n <= view.size();
         at = view.indexOf(QLatin1Char(text[0]), at + 1)) {
        if (Starts(view.mid(at + 1), text + 1))
            return true;
    }
    return false;
}
bool Has(const QString &s, const char16_t *text) {
    return s.contains(QStringView(text));
}

const SRouteRow kRoutes[] = {
    // 1: who listing
    {[](const CSabrelView &v, const QString &l) { return Starts(l, "27  ") || v.m_bWhoBlock == 1; },
     [](CSabrelView &v, SRouteState &s) {
         v.ParseWhoLine(s.line);
         s.bShown = false;
     }},
    // 2: games listing; the later rows see the text it returns
    {[](const CSabrelView &v, const QString &l) { return Starts(l, "7 [") || v.m_bGamesBlock == 1; },
     [](CSabrelView &v, SRouteState &s) {
         s.line = v.ParseGamesLine(s.line);
         if (s.line.isEmpty())
             s.bShown = false;
     }},
    // 3: game headers and moves
    {[](const CSabrelView &v, const QString &l) {
         return Starts(l, "15 ") || v.m_boards.m_nHeaderBoard != -1;
     },
     [](CSabrelView &v, SRouteState &s) {
         if (v.ParseGameLine(s.line) == 1)
             s.bShown = false;
     }},
    // 4
    {[](const CSabrelView &, const QString &l) { return Starts(l, "9 Adding game"); },
     [](CSabrelView &v, SRouteState &s) { v.OnAddingGame(s.line); }},
    // 5
    {[](const CSabrelView &, const QString &l) { return Starts(l, "9 Creating match"); },
     [](CSabrelView &v, SRouteState &s) { v.OnCreatingMatch(s.line); }},
    // 6: time warning
    {[](const CSabrelView &, const QString &l) { return IsTimeWarning(l); },
     [](CSabrelView &v, SRouteState &) { v.OnTimeWarning(); }},
    // 6b: NNGS's byo-yomi line, its time warning
    {[](const CSabrelView &, const QString &l) {
         return Starts(l, "9 The player ") && Has(l, " is now in byo-yomi.");
     },
     [](CSabrelView &v, SRouteState &s) { v.OnByoyomi(s.line); }},
    // 7: match request
    {[](const CSabrelView &, const QString &l) { return Starts(l, "9 Use <match "); },
     [](CSabrelView &v, SRouteState &s) { v.OnMatchRequest(s.line); }},
    // 8: scoring begins
    // scoring begins; NNGS says it in one line: "9 You can check your score with the score command,
    // type 'done' when finished."
    {[](const CSabrelView &, const QString &l) {
         return Starts(l, "9 type 'done' when finished.") ||
                (Starts(l, "9 You can check your score") && Has(l, "type 'done' when finished."));
     },
     [](CSabrelView &v, SRouteState &) { v.OnScoringStarted(); }},
    // 9: a dead group removed from the played board
    {[](const CSabrelView &, const QString &l) { return Starts(l, "9 Removing @"); },
     [](CSabrelView &v, SRouteState &s) { v.OnRemovingLine(s.line); }},
    // 10: results block; hidden while it lasts
    {[](const CSabrelView &v, const QString &l) {
         return Starts(l, "9 Date     Winner        Rank") || v.m_bRecordBlock == 1;
     },
     [](CSabrelView &v, SRouteState &s) {
         v.HandleResultsBlock(s.line);
         if (v.m_bRecordBlock == 1)
             s.bShown = false;
     }},
    // 11: code-43 block
    {[](const CSabrelView &v, const QString &l) { return Starts(l, "43 ") || v.m_bBlock43 == 1; },
     [](CSabrelView &v, SRouteState &s) {
         v.HandleBlock43(s.line);
         s.bShown = false;
     }},
    // 12: undo
    {[](const CSabrelView &, const QString &l) { return Starts(l, "28 ") && Has(l, "undid the last move"); },
     [](CSabrelView &v, SRouteState &) { v.OnMoveUndone(); }},
    // 12b: undo in an observed game; the player's own undo comes as row 12's line instead
    {[](const CSabrelView &, const QString &l) { return Starts(l, "28 Undo in game "); },
     [](CSabrelView &v, SRouteState &s) { v.OnObservedMoveUndone(s.line); }},
    // 12c: the end of a game, "{Game N: ...}" with code 9, 21 or 22 or none; a resignation
    {[](const CSabrelView &, const QString &l) { return Has(l, "{Game "); },
     [](CSabrelView &v, SRouteState &s) { v.OnGameEndLine(s.line); }},
    {[](const CSabrelView &, const QString &l) {
         return Starts(l, "9 ") && Has(l, " has resigned the game.");
     },
     [](CSabrelView &v, SRouteState &s) { v.OnPlayerResigned(s.line); }},
    // 12d: the status block after a count (players, then the board as digits) is not for reading
    {[](const CSabrelView &, const QString &l) { return Starts(l, "22 "); },
     [](CSabrelView &, SRouteState &s) { s.bShown = false; }},
    // 13: announcements, each sub-test tried
    {[](const CSabrelView &, const QString &l) { return Starts(l, "21 "); },
     [](CSabrelView &v, SRouteState &s) {
         if (Has(s.line, "has connected."))
             v.OnPlayerConnected(s.line);
         if (Has(s.line, "has disconnected"))
             v.OnPlayerDisconnected(s.line);
         if (Starts(s.line, "21 {Match"))
             v.OnGameShout(s.line);
         if (Starts(s.line, "21 {Game")) {
             v.OnGameShout(s.line);
             v.OnGameResultLine(s.line);
         }
         if (Starts(s.line, u"21 ゲーム"))
             v.OnJapaneseGameShout(s.line);
     }},
    // 14: player information block; hidden while it lasts
    {[](const CSabrelView &v, const QString &l) { return Starts(l, "9 Player:") || v.m_bPlayerBlock == 1; },
     [](CSabrelView &v, SRouteState &s) {
         v.HandlePlayerBlock(s.line);
         if (v.m_bPlayerBlock == 1)
             s.bShown = false;
     }},
    // 15: channel block; hidden while it lasts
    {[](const CSabrelView &v, const QString &l) { return Starts(l, "9 Channel ") || v.m_bChannelBlock == 1; },
     [](CSabrelView &v, SRouteState &s) {
         v.HandleChannelBlock(s.line);
         if (v.m_bChannelBlock == 1)
             s.bShown = false;
     }},
    // 16: file block
    {[](const CSabrelView &v, const QString &l) { return Starts(l, "8 File") || v.m_bFileBlock == 1; },
     [](CSabrelView &v, SRouteState &s) {
         v.HandleFileBlock(s.line);
         s.bShown = false;
     }},
    // 17: paging prompt
    {[](const CSabrelView &, const QString &l) {
         return Starts(l, u"9  -- Enter/Return キーで続きを表示します --");
     },
     [](CSabrelView &v, SRouteState &s) { v.HandlePagingPrompt(s.line); }},
    // 18: other information lines
    {[](const CSabrelView &, const QString &l) { return Starts(l, "9 "); },
     [](CSabrelView &v, SRouteState &s) {
         if (Has(s.line, u"追加考慮時間"))
             v.OnAddedThinkingTime(s.line);
         if (Has(s.line, "restarted your game"))
             v.OnGameRestarted();
         if (Starts(s.line, "9 {Game"))
             v.OnGameResultLine(s.line);
     }},
    // 19 to 22: messages, shown in their own panes
    {[](const CSabrelView &, const QString &l) { return Starts(l, "24 "); },
     [](CSabrelView &v, SRouteState &s) {
         v.OnTell(s.line);
         s.bShown = false;
     }},
    {[](const CSabrelView &, const QString &l) { return Starts(l, "32 "); },
     [](CSabrelView &v, SRouteState &s) {
         v.OnChannelMessage(s.line);
         s.bShown = false;
     }},
    {[](const CSabrelView &, const QString &l) { return Starts(l, "19 "); },
     [](CSabrelView &v, SRouteState &s) {
         v.OnSay(s.line);
         s.bShown = false;
     }},
    {[](const CSabrelView &, const QString &l) { return Starts(l, "11 "); },
     [](CSabrelView &v, SRouteState &s) {
         v.OnKibitz(s.line);
         s.bShown = false;
     }},
    // 22b: the status block after a scored game, one line per player and per board row, is for
    // programs; its result comes again as a "9 " and a "21 " line.
    {[](const CSabrelView &, const QString &l) { return Starts(l, "22 "); },
     [](CSabrelView &, SRouteState &s) { s.bShown = false; }},
    // 23: the server's prompt
    {[](const CSabrelView &, const QString &l) { return Starts(l, "1 "); },
     [](CSabrelView &, SRouteState &s) { s.bShown = false; }},
    // 24: drop the message code
    {[](const CSabrelView &, const QString &l) { return MessageCodeLength(l) > 0; },
     [](CSabrelView &, SRouteState &s) { s.line.remove(0, MessageCodeLength(s.line)); }},
    // 25: what is still shown goes to the output pane
    {[](const CSabrelView &, const QString &) { return true; },
     [](CSabrelView &v, SRouteState &s) {
         if (!s.bShown)
             return;
         // A run of blank lines shows as one.
         const bool bBlank = QStringView(s.line).trimmed().isEmpty();
         if (bBlank && v.m_bOutputEndsBlank)
             return;
         v.m_bOutputEndsBlank = bBlank;
         v.m_strOutput += s.line;
     }},
};

} // namespace

void CSabrelView::ShowLine(QString line) {
    line.remove(0, MessageCodeLength(line));
    m_strOutput += line;
}

void CSabrelView::RouteLine(QString line) {
    const bool bWatchLogin = m_bConnected == 1 && m_bLoggedIn == 0;
    const QString received = bWatchLogin ? line : QString();
    SRouteState state{std::move(line)};
    NoteBannerLine(state.line);
    for (const SRouteRow &row : kRoutes) {
        if (row.test(*this, state.line))
            row.action(*this, state);
    }
    // After the line itself, so what the login brings is told after the server's own words.
    if (bWatchLogin)
        WatchLogin(received);
}
