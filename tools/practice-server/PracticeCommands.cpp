// The practice server's commands: one table, read against the dialect, and the answers that are
// plain text.
#include "PracticeServer.h"
#include "PracticeText.h"
#include "PracticeWorld.h"

#include <cmath>

using namespace practice;

namespace {

// One bit per dialect, so a table entry can belong to either or both and Command can test it with
// a single mask.
constexpr unsigned kNngs = 1;
constexpr unsigned kParts = 2;
constexpr unsigned kBoth = kNngs | kParts;

// One player's half of a who row, 34 characters: a quiet or silent flag at +0, a looking or not-open
// flag at +1, the observed game ending at +4, the played game ending at +9 ("--" for none), the name
// at +11, the idle time ending at +24 and the rank at +29. The left half starts at position 4, the
// right one at 41.
QString WhoHalf(const QString &name, const QString &rank, QChar status, int nObserved, int nGame) {
    // Zero stands for no game and prints as "--", so callers pass 0 rather than a special text.
    const auto number = [](int n) { return Fit(n > 0 ? QString::number(n) : QStringLiteral("--"), 3, true); };
    QString s = QStringLiteral(" ");
    s += status;
    s += number(nObserved) + QStringLiteral("  ") + number(nGame) + u' ';
    s += Fit(name, 11);
    // The idle time is the same for everyone. These seven characters put its last letter at +24
    // and the rank at +29, so a different text must keep the length.
    s += QStringLiteral(" 1s    ");
    s += Fit(rank, 3, true);
    s += QStringLiteral("  ");
    return s;
}

QString PlayerField(const SGameSide &side) {
    // Eighteen characters with the brackets: 11 for the name, 3 for the rank and 4 around it.
    // Games counts on this: white starts at 7 and ends at 24, " vs. " fills 25 to 29, and black
    // starts at 30.
    return Fit(side.m_strName, 11, true) + QStringLiteral(" [") + Fit(side.m_strRank, 3, true) +
           QStringLiteral(" ]");
}

} // namespace

// Argument patterns, as NNGS checks them before a command runs: w a word, i an integer, f a number,
// s the rest of the line; upper case when it may be left out. Null: not checked. The other dialect
// takes what each command makes of its text.
struct CPracticeWorld::SCommand {
    // Must be lower case, because Command lowers the typed word before comparing.
    const char16_t *m_pName;
    // A mask of the dialect bits; where the bit is missing, the command is answered as unknown.
    unsigned m_nDialects;
    const char *m_pArgs;
    Handler m_pRun;
};

// Searched from the top, and the first entry for the dialect wins. Several names may share a
// handler, as "handicap" and "handi" do. Entries for the second dialect alone carry no pattern,
// since only NNGS checks one.
const CPracticeWorld::SCommand CPracticeWorld::kCommands[] = {
    {u"who", kBoth, "S", &CPracticeWorld::Who},
    {u"games", kBoth, "S", &CPracticeWorld::Games},
    {u"tell", kBoth, "ws", &CPracticeWorld::Tell},
    {u"say", kBoth, "s", &CPracticeWorld::Say},
    {u"kibitz", kBoth, "ws", &CPracticeWorld::Kibitz},
    {u"shout", kBoth, "s", &CPracticeWorld::Shout},
    {u"stats", kBoth, "W", &CPracticeWorld::Stats},
    {u"observe", kBoth, "i", &CPracticeWorld::Observe},
    {u"unobserve", kBoth, "i", &CPracticeWorld::Unobserve},
    {u"refresh", kBoth, "i", &CPracticeWorld::Refresh},
    {u"match", kBoth, "wwiii", &CPracticeWorld::Match},
    {u"fmatch", kParts, nullptr, &CPracticeWorld::Match},
    {u"ematch", kParts, nullptr, &CPracticeWorld::EMatch},
    {u"decline", kBoth, "W", &CPracticeWorld::Decline},
    {u"pass", kBoth, nullptr, &CPracticeWorld::Pass},
    {u"done", kBoth, nullptr, &CPracticeWorld::Done},
    {u"resign", kBoth, nullptr, &CPracticeWorld::Resign},
    {u"undo", kBoth, nullptr, &CPracticeWorld::Undo},
    {u"adjourn", kBoth, nullptr, &CPracticeWorld::Adjourn},
    {u"komi", kBoth, "f", &CPracticeWorld::Komi},
    {u"handicap", kBoth, "i", &CPracticeWorld::Handicap},
    {u"handi", kBoth, "i", &CPracticeWorld::Handicap},
    {u"channel", kBoth, "i", &CPracticeWorld::Channel},
    {u"inch", kBoth, "I", &CPracticeWorld::ChannelList},
    {u"results", kBoth, "S", &CPracticeWorld::Results},
    {u"record", kParts, nullptr, &CPracticeWorld::Results},
    {u"variables", kBoth, "W", &CPracticeWorld::Variables},
    {u"vars", kParts, nullptr, &CPracticeWorld::Variables},
    {u"stored", kBoth, "W", &CPracticeWorld::Stored},
    {u"sgf", kBoth, "S", &CPracticeWorld::NoRecords},
    {u"mail", kBoth, "S", &CPracticeWorld::NoRecords},
    {u"load", kBoth, "S", &CPracticeWorld::NoRecords},
    {u"request", kParts, nullptr, &CPracticeWorld::NoRecords},
    {u"tempo", kParts, nullptr, &CPracticeWorld::NoRecords},
    {u"cancel", kParts, nullptr, &CPracticeWorld::NoRecords},
    {u"help", kBoth, "S", &CPracticeWorld::Help},
    {u"?", kBoth, "S", &CPracticeWorld::Help},
    {u"set", kBoth, "wS", &CPracticeWorld::Nothing},
    {u"toggle", kBoth, "wS", &CPracticeWorld::Nothing},
    {u"term", kParts, nullptr, &CPracticeWorld::Nothing},
};

// Turns a pattern into the text of a usage line: "wwiii" becomes "word word integer integer
// integer", and "I" becomes "[integer]". pArgs must not be null, which Command checks before
// calling.
QString CPracticeWorld::ArgumentsUsage(const char *pArgs) {
    QStringList words;
    for (const char *p = pArgs; *p; ++p) {
        const char c = *p;
        const QString word = QString::fromLatin1(c == 'w' || c == 'W'   ? "word"
                                                 : c == 'i' || c == 'I' ? "integer"
                                                 : c == 'f' || c == 'F' ? "float"
                                                                        : "string");
        words.append(c >= 'A' && c <= 'Z' ? u'[' + word + u']' : word);
    }
    return words.join(u' ');
}

// Walks pattern and words side by side. "bob B 19 10 10" fits "wwiii"; "bob B 19" fails because a
// required integer is missing, and a sixth word fails because nothing in the pattern takes it.
bool CPracticeWorld::ArgumentsFit(const char *pArgs, const QString &rest) {
    const QStringList words = Words(rest);
    qsizetype i = 0;
    for (const char *p = pArgs; *p; ++p) {
        const char c = *p;
        const bool bOptional = c >= 'A' && c <= 'Z';
        // Out of words: letters that may be left out are skipped, but the loop goes on, as a
        // required one further along would still fail.
        if (i >= words.size()) {
            if (bOptional)
                continue;
            return false;
        }
        bool bOk = true;
        // Setting bit 0x20 turns an upper case letter into its lower case form. A word that is
        // present must have the right type even where it may be left out, so "inch abc" is
        // refused.
        switch (c | 0x20) {
        case 'i':
            words[i].toInt(&bOk);
            break;
        case 'f':
            bOk = std::isfinite(words[i].toDouble(&bOk)) && bOk;
            break;
        case 's':
            // Reached only with at least one word left, so "tell bob" without a message does not
            // fit "ws".
            return true; // the rest of the line, however many words
        default:
            break;
        }
        if (!bOk)
            return false;
        ++i;
    }
    // Words left over mean too many arguments.
    return i == words.size();
}

void CPracticeWorld::Command(CPracticeSession *pSession, const QString &line) {
    // Holds the asking session for as long as its command runs. It is cleared only at the end of
    // this function, so an early return added in between would leave it set.
    m_pAnswering = pSession;
    // Control characters would break the lines of answers that repeat a word of the command.
    const QString text = Clean(line, int(CLineReader::kMaxLineBytes));
    QString word, rest;
    SplitWord(text, word, rest);
    const QString cmd = word.toLower();
    // The table is filtered by this bit, and the pattern check and the wording for an unknown
    // command depend on it as well.
    const unsigned nDialect = m_eDialect == EDialect::Nngs ? kNngs : kParts;
    QString reply;
    // ParsePoint needs somewhere to put the coordinates, but only its result is used here; Move
    // gets the word itself. With size 19 even "T19" in a 9-line game passes this test and goes on
    // to Move.
    int x, y;
    const SCommand *pFound = nullptr;
    for (const SCommand &c : kCommands) {
        // The dialect belongs to the match: "vars" is found in the second dialect, while NNGS
        // falls through to the unknown command answer.
        if ((c.m_nDialects & nDialect) && cmd == c.m_pName) {
            pFound = &c;
            break;
        }
    }
    // An empty line is no error and gets the closing prompt alone.
    if (cmd.isEmpty()) {
    } else if (pFound) {
        // A mismatch is answered with the usage and the handler never runs: "observe x" gives "5
        // Usage: observe integer". In the other dialect the handler gets the text unchecked and
        // has to cope with anything.
        if (nDialect == kNngs && pFound->m_pArgs && !ArgumentsFit(pFound->m_pArgs, rest))
            reply = QStringLiteral("5 Usage: %1 %2\r\n")
                        .arg(QString::fromUtf16(pFound->m_pName), ArgumentsUsage(pFound->m_pArgs))
                        .replace(QStringLiteral(" \r\n"), QStringLiteral("\r\n"));
        else
            reply = (this->*pFound->m_pRun)(pSession, rest);
    } else if (CGoPosition::ParsePoint(word, 19, x, y) && GameOf(pSession)) {
        // "D4", or "D4 125" with the client's own seconds, which we do not need.
        reply = Move(pSession, word);
    } else if (nDialect == kNngs) {
        // The typed word is repeated here in lower case, and shortened, since it may be as long as
        // the whole line.
        reply = QStringLiteral("5 %1: Unknown command.\r\n").arg(Clean(cmd, 40, true));
    } else {
        reply = QStringLiteral("5 Unknown command.\r\n");
    }
    // Every answer ends with this prompt line, even an empty one, so handlers return their text
    // without it and must end their own last line.
    pSession->Send(reply + QStringLiteral("1 5\r\n"));
    m_pAnswering = nullptr;
}

QString CPracticeWorld::Who(CPracticeSession *pSession, const QString &) {
    struct SRow {
        QString m_strName, m_strRank;
        QChar m_cStatus;
        int m_nObserved, m_nGame;
    };
    // The asker comes first, then the other sessions, then the residents; two neighbours in this
    // list share one printed line.
    QList<SRow> rows;
    auto gameOf = [this](const QString &name) {
        const SPracticeGame *g = GameOfName(name);
        return g ? g->m_nNumber : 0;
    };
    // A player may watch several games, but the column holds one number: the first unfinished game
    // found, or 0.
    auto observedBy = [this](CPracticeSession *s) {
        for (const auto &[nNumber, game] : m_games) {
            if (game->m_ePhase != SPracticeGame::Over && game->m_observers.contains(s))
                return nNumber;
        }
        return 0;
    };
    rows.append(
        {pSession->Name(), QStringLiteral("NR"), u' ', observedBy(pSession), gameOf(pSession->Name())});
    for (CPracticeSession *s : m_sessions) {
        if (s != pSession)
            rows.append({s->Name(), QStringLiteral("NR"), u' ', observedBy(s), gameOf(s->Name())});
    }
    for (const SResident &r : m_residents) {
        // A resident whose name a session already uses is left out, so nobody is listed or counted
        // twice.
        if (!FindSession(r.m_strName))
            rows.append({r.m_strName, r.m_strRank, r.m_cStatus, 0, gameOf(r.m_strName)});
    }
    // NNGS shows a game in the played column alone; the other dialect flags the player as playing.
    for (SRow &r : rows) {
        if (r.m_nGame > 0)
            r.m_cStatus = m_eDialect == EDialect::Nngs ? QChar(u' ') : QChar(u'g');
    }
    QString out =
        QStringLiteral("27  Info       Name       Idle   Rank |  Info       Name       Idle   Rank\r\n");
    // Rows are taken in pairs. With five players the third line holds only a left half.
    for (qsizetype i = 0; i < rows.size(); i += 2) {
        const SRow &a = rows[i];
        QString row = QStringLiteral("27  ") +
                      WhoHalf(a.m_strName, a.m_strRank, a.m_cStatus, a.m_nObserved, a.m_nGame) +
                      QStringLiteral("|  ");
        if (i + 1 < rows.size()) {
            const SRow &b = rows[i + 1];
            row += WhoHalf(b.m_strName, b.m_strRank, b.m_cStatus, b.m_nObserved, b.m_nGame) + u' ';
        }
        // "27  " (4), a half (34), "|  " (3), a half (34) and a blank make exactly 76, so the
        // padding only affects a line with a single half.
        out += row.leftJustified(76, u' ') + QStringLiteral("\r\n");
    }
    int nGames = 0;
    // Finished games can still be in m_games and must not be counted; Games skips them in the same
    // way, so its full list agrees with this number.
    for (const auto &[nNumber, game] : m_games)
        nGames += game->m_ePhase != SPracticeGame::Over ? 1 : 0;
    out += QStringLiteral("27                 ******** %1 Players %2 Total Games ********\r\n")
               .arg(QString::number(rows.size()).rightJustified(3, u' '), QString::number(nGames));
    return out;
}

// A games row: number from 3 (printed whole, so a three-digit one moves the rest one place right),
// white at 7, black at 30, then "(moves size handicap komi byo-yomi flags)" from 50, observers at 75.
QString CPracticeWorld::Games(CPracticeSession *, const QString &rest) {
    // With a number, only that game is listed. An empty or non-numeric text lists them all, and a
    // number no running game has leaves just the heading.
    bool bOne = false;
    const int nOnly = rest.trimmed().toInt(&bOne);
    QString out =
        QStringLiteral("7 [##]  white name [ rk ]      black name [ rk ] (Move size H Komi BY FR) (###)\r\n");
    for (const auto &[nNumber, g] : m_games) {
        if ((bOne && nNumber != nOnly) || g->m_ePhase == SPracticeGame::Over)
            continue;
        // "7 [ 1]         bob [ 3k ] vs.       alice [ 5k ] (  6   19  0  0.5 10  I) (  1)"
        QString row =
            QStringLiteral("7 [") + QString::number(nNumber).rightJustified(2, u' ') + QStringLiteral("] ");
        // Side 1 is white and side 0 black, and white is printed first.
        row += PlayerField(g->m_side[1]) + QStringLiteral(" vs. ") + PlayerField(g->m_side[0]) +
               QStringLiteral(" (");
        // The widths 3, 4, 2, 4 and 2 with their blanks run from 50 to 68, and the fixed flags
        // text brings the observers to 75. Changing one width moves everything after it.
        row += Fit(QString::number(g->m_moves.size()), 3, true) + u' ' +
               Fit(QString::number(g->m_nSize), 4, true) + u' ';
        row += Fit(QString::number(g->m_nHandicap), 2, true) + u' ';
        row += Fit(g->m_strKomi, 4, true) + u' ' + Fit(QString::number(g->m_nByoMinutes), 2, true);
        row += QStringLiteral("  I) (") + Fit(QString::number(g->m_observers.size()), 3, true) + u')';
        out += row + QStringLiteral("\r\n");
    }
    return out;
}

QString CPracticeWorld::Stats(CPracticeSession *pSession, const QString &rest) {
    const QString name = rest.trimmed();
    // Without a name the command is about the asker.
    const QString who = name.isEmpty() ? pSession->Name() : Clean(name, 20);
    if (!IsOnLine(who))
        return QStringLiteral("5 Cannot find player %1.\r\n").arg(who);
    const SResident *r = FindResident(who);
    // The name is shown as the session or resident holds it, not as it was typed. r is read only
    // when no session has the name.
    const QString shown = FindSession(who) ? FindSession(who)->Name() : r->m_strName;
    const SPracticeGame *g = GameOfName(shown);
    // Only name, rank and game number vary. The other figures are the same for every player but
    // belong together: 42 rated games are 23 wins and 19 losses. All values go into a single arg
    // call, so a "%1" inside a name is not replaced again.
    return QStringLiteral("9 Player:      %1\r\n"
                          "9 Game:        go (1)\r\n"
                          "9 Language:    default\r\n"
                          "9 Rating:      %2    0\r\n"
                          "9 Rated Games:     42\r\n"
                          "9 Rank:  %2  21\r\n"
                          "9 Wins:            23\r\n"
                          "9 Losses:          19\r\n"
                          "9 Playing in game:  %3\r\n"
                          "9 Info:  練習用のプレイヤーです。\r\n"
                          "9 Full Name:   %1\r\n")
        .arg(shown, RankOf(shown), g ? QString::number(g->m_nNumber) : QStringLiteral("-"));
}

// A fixed list for any player: the argument is ignored, and games played here do not appear in it.
// "record" gives the same answer in the second dialect.
QString CPracticeWorld::Results(CPracticeSession *, const QString &) {
    return QStringLiteral("9 Date     Winner        Rank  Loser         Rank  Result\r\n"
                          "9 04-12    tsubame       1d    山田太郎      5k    W+Resign\r\n"
                          "9 04-11    桜子          2d    kumo          3k    B+12.5\r\n"
                          "9 04-11    hoshi         4k    ishi          12k   W+Time\r\n");
}

QString CPracticeWorld::Variables(CPracticeSession *pSession, const QString &rest) {
    const QString name = rest.trimmed();
    const QString who = name.isEmpty() ? pSession->Name() : Clean(name, 20, true);
    if (!IsOnLine(who))
        return QStringLiteral("5 Cannot find player %1.\r\n").arg(who);
    // The same values for everyone. "set" and "toggle" store nothing, so they never change what is
    // shown here.
    return QStringLiteral("43 Variables of %1:\r\n"
                          "43  client      True\r\n"
                          "43  open        True\r\n"
                          "43  looking     False\r\n"
                          "43  kibitz      True\r\n")
        .arg(who);
}

QString CPracticeWorld::Stored(CPracticeSession *, const QString &) {
    return QStringLiteral("9 Found 0 stored games.\r\n");
}

// Shared by all commands about records, mail and the like, so that a client gets a plain answer
// rather than an unknown command error.
QString CPracticeWorld::NoRecords(CPracticeSession *, const QString &) {
    return QStringLiteral("9 The practice server keeps no records; this does nothing here.\r\n");
}

QString CPracticeWorld::Help(CPracticeSession *, const QString &) {
    const bool bNngs = m_eDialect == EDialect::Nngs;
    // The two "8 File" lines enclose the text, whose own lines carry no number; the closing one
    // has to stay last. Commands known only to the second dialect are listed only there.
    return QStringLiteral("8 File\r\n"
                          "Commands of the practice server:\r\n"
                          "  who, games [N], stats NAME, results      lists\r\n"
                          "  observe N, unobserve N, refresh N       watching games\r\n"
                          "  match NAME B|W SIZE MIN BYO, decline NAME\r\n"
                          "  D4, pass, undo, komi K, handi N, resign, adjourn, done\r\n"
                          "  tell NAME|CHANNEL TEXT, say TEXT, kibitz N TEXT, shout TEXT\r\n"
                          "  channel N, inch                         channels\r\n"
                          "  match gnugo W 9 10 10                   a game against the engine\r\n") +
           (bNngs ? QString() : QStringLiteral("  ematch NAME MIN BYO SIZE, fmatch, record, vars\r\n")) +
           QStringLiteral("  quit\r\n"
                          "8 File\r\n");
}

QString CPracticeWorld::Nothing(CPracticeSession *, const QString &) {
    // Accepts the command without keeping anything; with no text of its own, the client sees just
    // the prompt line that Command adds.
    return QString();
}
