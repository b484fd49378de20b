#include "PracticeWorld.h"

#include "Engine.h"
#include "PracticeServer.h"
#include "PracticeText.h"

using namespace practice;

namespace {

// One player's half of a who row, 34 characters: flags at +0 and +1 (the status letter), the
// observed and the played game at +3 and +8, the name at +11, the idle time ending at +24 and the
// rank at +29. The left half starts at position 4, the right one at 41.
QString WhoHalf(const QString &name, const QString &rank, QChar status, int nGame) {
    QString s = QStringLiteral(" ");
    s += status;
    s += QStringLiteral(" --   ");
    s += nGame > 0 ? Fit(QString::number(nGame % 100), 2, true) : QStringLiteral("--");
    s += u' ';
    s += Fit(name, 11);
    s += QStringLiteral(" 1s    ");
    s += Fit(rank, 3, true);
    s += QStringLiteral("  ");
    return s;
}

QString PlayerField(const SGameSide &side) {
    return Fit(side.m_strName, 11, true) + QStringLiteral(" [") + Fit(side.m_strRank, 3, true) +
           QStringLiteral(" ]");
}

} // namespace

CPracticeWorld::CPracticeWorld(QObject *pParent) : QObject(pParent) {
    m_residents = {
        {QStringLiteral("tsubame"), QStringLiteral("1d"), u' '},
        {QStringLiteral("山田太郎"), QStringLiteral("5k"), u' '},
        {QStringLiteral("桜子"), QStringLiteral("2d"), u' '},
        {QStringLiteral("kumo"), QStringLiteral("3k"), u' '},
        {QStringLiteral("hoshi"), QStringLiteral("4k"), u' '},
        {QStringLiteral("ishi"), QStringLiteral("12k"), u' '},
        {QStringLiteral("鈴木"), QStringLiteral("6k"), u'X'},
        {QStringLiteral("nagi"), QStringLiteral("8k"), u' '},
        {QString::fromUtf16(kEngineName), QStringLiteral("10k"), u' '},
    };
    m_clock.setInterval(1000);
    connect(&m_clock, &QTimer::timeout, this, &CPracticeWorld::Tick);
    m_clock.start();
}

CPracticeWorld::~CPracticeWorld() {
    qDeleteAll(m_games);
}

void CPracticeWorld::SetEngineProgram(const QString &strProgram, int nLevel) {
    m_strEngineProgram = strProgram;
    m_nEngineLevel = nLevel;
}

void CPracticeWorld::SetReplayPace(int nMinMs, int nMaxMs) {
    m_nReplayMinMs = qMax(1, nMinMs);
    m_nReplayMaxMs = qMax(m_nReplayMinMs, nMaxMs);
}

const SPracticeGame *CPracticeWorld::FindGame(int nNumber) const {
    return m_games.value(nNumber, nullptr);
}

// --- Sessions ---

void CPracticeWorld::Join(CPracticeSession *pSession) {
    Announce(QStringLiteral("21 {%1 [ NR ] has connected.}\r\n").arg(pSession->Name()), pSession);
    m_sessions.append(pSession);
}

void CPracticeWorld::Leave(CPracticeSession *pSession) {
    if (!m_sessions.removeOne(pSession))
        return;
    for (auto it = m_offers.begin(); it != m_offers.end();) {
        if (it->m_strFrom == pSession->Name() || it->m_strTo == pSession->Name())
            it = m_offers.erase(it);
        else
            ++it;
    }
    for (auto &members : m_channels)
        members.removeAll(pSession);
    for (SPracticeGame *game : std::as_const(m_games))
        game->m_observers.removeAll(pSession);
    if (SPracticeGame *game = GameOf(pSession)) {
        const int nSide = SideOf(*game, pSession);
        game->m_side[nSide].m_pSession = nullptr;
        SendToGame(*game, QStringLiteral("9 %1 has left; the game is adjourned.\r\n").arg(pSession->Name()));
        EndGame(*game, QStringLiteral("has adjourned."));
    }
    Announce(QStringLiteral("21 {%1 has disconnected}\r\n").arg(pSession->Name()));
}

void CPracticeWorld::Push(CPracticeSession *pSession, const QString &lines) {
    // What a session did not ask for ends with a prompt of its own, as a real server's does; the
    // session being answered gets its prompt at the end of the answer.
    if (!lines.isEmpty())
        pSession->Send(pSession == m_pAnswering ? lines : lines + QStringLiteral("1 5\r\n"));
}

CPracticeSession *CPracticeWorld::FindSession(const QString &name) const {
    for (CPracticeSession *s : m_sessions) {
        if (s->Name().compare(name, Qt::CaseInsensitive) == 0)
            return s;
    }
    return nullptr;
}

const CPracticeWorld::SResident *CPracticeWorld::FindResident(const QString &name) const {
    for (const SResident &r : m_residents) {
        if (r.m_strName.compare(name, Qt::CaseInsensitive) == 0)
            return &r;
    }
    return nullptr;
}

bool CPracticeWorld::IsOnLine(const QString &name) const {
    return FindSession(name) || FindResident(name);
}

QString CPracticeWorld::RankOf(const QString &name) const {
    const SResident *r = FindResident(name);
    return r && !FindSession(name) ? r->m_strRank : QStringLiteral("NR");
}

void CPracticeWorld::Announce(const QString &line, CPracticeSession *pExcept) {
    for (CPracticeSession *s : std::as_const(m_sessions)) {
        if (s != pExcept)
            Push(s, line);
    }
}

// --- Commands ---

void CPracticeWorld::Command(CPracticeSession *pSession, const QString &text) {
    m_pAnswering = pSession;
    QString word, rest;
    SplitWord(text, word, rest);
    const QString cmd = word.toLower();
    QString reply;
    int x, y;
    if (cmd.isEmpty() || cmd == u"set" || cmd == u"term" || cmd == u"toggle") {
    } else if (cmd == u"who") {
        reply = Who(pSession);
    } else if (cmd == u"games") {
        reply = Games(rest.trimmed().isEmpty() ? -1 : rest.trimmed().toInt());
    } else if (cmd == u"tell") {
        reply = Tell(pSession, rest);
    } else if (cmd == u"say") {
        reply = Say(pSession, rest);
    } else if (cmd == u"kibitz") {
        reply = Kibitz(pSession, rest);
    } else if (cmd == u"shout") {
        Announce(QStringLiteral("21 !%1!: %2\r\n").arg(pSession->Name(), Clean(rest)));
    } else if (cmd == u"stats") {
        reply = Stats(pSession, rest.trimmed());
    } else if (cmd == u"observe" || cmd == u"unobserve") {
        reply = Observe(pSession, rest, cmd == u"observe");
    } else if (cmd == u"refresh") {
        reply = Refresh(rest);
    } else if (cmd == u"match" || cmd == u"fmatch" || cmd == u"ematch") {
        reply = Match(pSession, cmd, rest);
    } else if (cmd == u"decline") {
        reply = Decline(pSession, rest);
    } else if (cmd == u"pass") {
        reply = Pass(pSession);
    } else if (cmd == u"done") {
        reply = Done(pSession);
    } else if (cmd == u"resign") {
        reply = Resign(pSession);
    } else if (cmd == u"undo") {
        reply = Undo(pSession);
    } else if (cmd == u"adjourn") {
        reply = Adjourn(pSession);
    } else if (cmd == u"komi") {
        reply = Komi(pSession, rest);
    } else if (cmd == u"handi" || cmd == u"handicap") {
        reply = Handicap(pSession, rest);
    } else if (cmd == u"channel") {
        reply = Channel(pSession, rest);
    } else if (cmd == u"inch") {
        reply = ChannelList();
    } else if (cmd == u"record" || cmd == u"results") {
        reply = QStringLiteral("9 Date     Winner        Rank  Loser         Rank  Result\r\n"
                               "9 04-12    tsubame       1d    山田太郎      5k    W+Resign\r\n"
                               "9 04-11    桜子          2d    kumo          3k    B+12.5\r\n"
                               "9 04-11    hoshi         4k    ishi          12k   W+Time\r\n");
    } else if (cmd == u"vars") {
        reply = QStringLiteral("43 Variables of %1:\r\n"
                               "43  client      True\r\n"
                               "43  open        True\r\n"
                               "43  looking     False\r\n"
                               "43  kibitz      True\r\n")
                    .arg(pSession->Name());
    } else if (cmd == u"stored") {
        reply = QStringLiteral("9 Found 0 stored games.\r\n");
    } else if (cmd == u"sgf" || cmd == u"mail" || cmd == u"request" || cmd == u"tempo" || cmd == u"cancel" ||
               cmd == u"load") {
        reply =
            QStringLiteral("9 The practice server keeps no records; \"%1\" does nothing here.\r\n").arg(cmd);
    } else if (cmd == u"help" || cmd == u"?") {
        reply = QStringLiteral("8 File\r\n"
                               "Commands of the practice server:\r\n"
                               "  who, games [N], stats NAME, record      lists\r\n"
                               "  observe N, unobserve N, refresh N       watching games\r\n"
                               "  match NAME B|W SIZE MIN BYO, decline NAME\r\n"
                               "  D4, pass, undo, komi K, handi N, resign, adjourn, done\r\n"
                               "  tell NAME|CHANNEL TEXT, say TEXT, kibitz N TEXT, shout TEXT\r\n"
                               "  channel N, inch                         channels\r\n"
                               "  match gnugo W 9 10 10                   a game against the engine\r\n"
                               "  quit\r\n"
                               "8 File\r\n");
    } else if (CGoPosition::ParsePoint(word, 19, x, y) && GameOf(pSession)) {
        // "D4", or "D4 125" with the client's own seconds, which we do not need.
        reply = Move(pSession, word);
    } else {
        reply = QStringLiteral("5 Unknown command.\r\n");
    }
    pSession->Send(reply + QStringLiteral("1 5\r\n"));
    m_pAnswering = nullptr;
}

QString CPracticeWorld::Who(CPracticeSession *pSession) const {
    struct SRow {
        QString m_strName, m_strRank;
        QChar m_cStatus;
        int m_nGame;
    };
    QList<SRow> rows;
    auto gameOf = [this](const QString &name) {
        const SPracticeGame *g = GameOfName(name);
        return g ? g->m_nNumber : 0;
    };
    rows.append({pSession->Name(), QStringLiteral("NR"), u' ', gameOf(pSession->Name())});
    for (CPracticeSession *s : m_sessions) {
        if (s != pSession)
            rows.append({s->Name(), QStringLiteral("NR"), u' ', gameOf(s->Name())});
    }
    for (const SResident &r : m_residents) {
        if (!FindSession(r.m_strName))
            rows.append({r.m_strName, r.m_strRank, r.m_cStatus, gameOf(r.m_strName)});
    }
    // A player in a game is flagged as playing, so a client can show the game beside the name.
    for (SRow &r : rows) {
        if (r.m_nGame > 0)
            r.m_cStatus = u'g';
    }
    QString out =
        QStringLiteral("27  Info       Name       Idle   Rank |  Info       Name       Idle   Rank\r\n");
    for (qsizetype i = 0; i < rows.size(); i += 2) {
        const SRow &a = rows[i];
        QString row = QStringLiteral("27  ") + WhoHalf(a.m_strName, a.m_strRank, a.m_cStatus, a.m_nGame) +
                      QStringLiteral("|  ");
        if (i + 1 < rows.size()) {
            const SRow &b = rows[i + 1];
            row += WhoHalf(b.m_strName, b.m_strRank, b.m_cStatus, b.m_nGame) + u' ';
        }
        out += row.leftJustified(76, u' ') + QStringLiteral("\r\n");
    }
    out += QStringLiteral("27                 ******** %1 Players %2 Total Games ********\r\n")
               .arg(QString::number(rows.size()).rightJustified(3, u' '), QString::number(m_games.size()));
    return out;
}

// A games row: number at 3, white at 7, black at 30, then "(moves size handicap komi byo-yomi flags)"
// from 50, observers at 75.
QString CPracticeWorld::Games(int nOnly) const {
    QString out =
        QStringLiteral("7 [##]  white name [ rk ]      black name [ rk ] (Move size H Komi BY FR) (###)\r\n");
    for (const SPracticeGame *g : m_games) {
        if ((nOnly >= 0 && g->m_nNumber != nOnly) || g->m_ePhase == SPracticeGame::Over)
            continue;
        // "7 [ 1]         bob [ 3k ] vs.       alice [ 5k ] (  6   19  0  0.5 10  I) (  1)"
        QString row =
            QStringLiteral("7 [") + Fit(QString::number(g->m_nNumber), 2, true) + QStringLiteral("] ");
        row += PlayerField(g->m_side[1]) + QStringLiteral(" vs. ") + PlayerField(g->m_side[0]) +
               QStringLiteral(" (");
        row += Fit(QString::number(g->m_moves.size()), 3, true) + u' ' +
               Fit(QString::number(g->m_nSize), 4, true) + u' ';
        row += Fit(QString::number(g->m_nHandicap), 2, true) + u' ';
        row += Fit(g->m_strKomi, 4, true) + u' ' + Fit(QString::number(g->m_nByoMinutes), 2, true);
        row += QStringLiteral("  I) (") + Fit(QString::number(g->m_observers.size()), 3, true) + u')';
        out += row + QStringLiteral("\r\n");
    }
    return out;
}

QString CPracticeWorld::Stats(CPracticeSession *pSession, const QString &name) const {
    const QString who = name.isEmpty() ? pSession->Name() : Clean(name, 20);
    if (!IsOnLine(who))
        return QStringLiteral("5 Cannot find player %1.\r\n").arg(who);
    const SResident *r = FindResident(who);
    const QString shown = FindSession(who) ? FindSession(who)->Name() : r->m_strName;
    const SPracticeGame *g = GameOfName(shown);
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

QString CPracticeWorld::Tell(CPracticeSession *pSession, const QString &rest) {
    QString name, message;
    SplitWord(rest, name, message);
    message = Clean(message);
    if (name.isEmpty() || message.isEmpty())
        return QStringLiteral("5 Usage: tell <name|channel> <text>\r\n");
    bool bChannel = false;
    const int nChannel = name.toInt(&bChannel);
    if (bChannel) {
        const QString line =
            QStringLiteral("32 %1:%2: %3\r\n").arg(QString::number(nChannel), pSession->Name(), message);
        for (CPracticeSession *s : m_channels.value(nChannel)) {
            if (s != pSession)
                Push(s, line);
        }
        return QString();
    }
    if (CPracticeSession *to = FindSession(name)) {
        Push(to, QStringLiteral("24 *%1*: %2\r\n").arg(pSession->Name(), message));
        return QString();
    }
    if (const SResident *r = FindResident(name))
        return QStringLiteral("24 *%1*: %2\r\n").arg(r->m_strName, message); // residents echo what they hear
    return QStringLiteral("5 Cannot find recipient.\r\n");
}

QString CPracticeWorld::Say(CPracticeSession *pSession, const QString &rest) {
    SPracticeGame *game = GameOf(pSession);
    if (!game)
        return QStringLiteral("5 You are not playing a game.\r\n");
    const int nSide = SideOf(*game, pSession);
    if (CPracticeSession *other = game->m_side[1 - nSide].m_pSession)
        Push(other, QStringLiteral("19 *%1*: %2\r\n").arg(pSession->Name(), Clean(rest)));
    return QString();
}

QString CPracticeWorld::Kibitz(CPracticeSession *pSession, const QString &rest) {
    QString number, message;
    SplitWord(rest, number, message);
    SPracticeGame *game = m_games.value(number.toInt(), nullptr);
    if (!game)
        return QStringLiteral("5 There is no such game.\r\n");
    const QString lines = QStringLiteral("11 Kibitz %1 [ %2 ]: Game %3 [%4]\r\n11    %5\r\n")
                              .arg(pSession->Name(), RankOf(pSession->Name()), game->Title(),
                                   QString::number(game->m_nNumber), Clean(message));
    SendToGame(*game, lines);
    if (SideOf(*game, pSession) < 0 && !game->m_observers.contains(pSession))
        Push(pSession, lines);
    return QString();
}

QString CPracticeWorld::Observe(CPracticeSession *pSession, const QString &rest, bool bToggle) {
    SPracticeGame *game = m_games.value(rest.trimmed().toInt(), nullptr);
    if (!game || game->m_ePhase == SPracticeGame::Over)
        return QStringLiteral("5 There is no such game.\r\n");
    if (game->m_observers.contains(pSession)) {
        game->m_observers.removeAll(pSession);
        return QStringLiteral("9 Removing game %1 from observation list.\r\n").arg(game->m_nNumber);
    }
    if (!bToggle)
        return QStringLiteral("5 You are not observing game %1.\r\n").arg(game->m_nNumber);
    game->m_observers.append(pSession);
    return QStringLiteral("9 Adding game to observation list.\r\n") + game->AllMoves();
}

QString CPracticeWorld::Refresh(const QString &rest) const {
    const SPracticeGame *game = m_games.value(rest.trimmed().toInt(), nullptr);
    return game ? game->AllMoves() : QStringLiteral("5 There is no such game.\r\n");
}

// --- Channels ---

QString CPracticeWorld::Channel(CPracticeSession *pSession, const QString &rest) {
    bool bOk = false;
    const int n = rest.trimmed().toInt(&bOk);
    if (!bOk || n < 1 || n > 99)
        return QStringLiteral("5 Usage: channel <1 to 99>\r\n");
    QList<CPracticeSession *> &members = m_channels[n];
    if (members.contains(pSession)) {
        members.removeAll(pSession);
        if (members.isEmpty())
            m_channels.remove(n);
        return QStringLiteral("9 You have left channel %1.\r\n").arg(n);
    }
    members.append(pSession);
    QStringList names;
    for (CPracticeSession *s : std::as_const(members))
        names.append(s->Name());
    return QStringLiteral("9 Channel %1 Title: 練習チャンネル %1\r\n9 Channel %1: %2\r\n")
        .arg(QString::number(n), names.join(u' '));
}

QString CPracticeWorld::ChannelList() const {
    if (m_channels.isEmpty())
        return QStringLiteral("9 No channel is in use.\r\n");
    QString out;
    for (auto it = m_channels.cbegin(); it != m_channels.cend(); ++it) {
        QStringList names;
        for (CPracticeSession *s : it.value())
            names.append(s->Name());
        out += QStringLiteral("9 Channel %1: %2\r\n").arg(QString::number(it.key()), names.join(u' '));
    }
    return out;
}
