/*
 * Holds the shared state of the practice server, namely sessions, residents, offers, channels and
 * games, and carries out the commands for talk, watching games and channels. A command method
 * returns the answer for the user who asked, or an empty string when there is nothing to say, and
 * reaches other users through Push, directly or by way of Announce. Sessions are held as bare
 * pointers in several lists, so a session has to go through Leave before it is destroyed. Where a
 * name could be either, a connected user is looked up before a resident.
 */
#include "PracticeWorld.h"

#include "Engine.h"
#include "PracticeServer.h"
#include "PracticeText.h"

using namespace practice;

CPracticeWorld::CPracticeWorld(QObject *pParent) : QObject(pParent) {
    // The engine has an entry here too, which is where RankOf finds the rank shown in its games.
    m_residents = {
        {QStringLiteral("tsubame"), QStringLiteral("1d"), u' '},
        {QStringLiteral("山田太郎"), QStringLiteral("5k"), u' '},
        {QStringLiteral("桜子"), QStringLiteral("2d"), u' '},
        {QStringLiteral("kumo"), QStringLiteral("3k"), u' '},
        {QStringLiteral("hoshi"), QStringLiteral("4k"), u' '},
        {QStringLiteral("ishi"), QStringLiteral("12k"), u' '},
        {QStringLiteral("鈴木"), QStringLiteral("6k"), u'X'},
        {QStringLiteral("nagi"), QStringLiteral("8k"), u'!'},
        {QString::fromUtf16(kEngineName), QStringLiteral("10k"), u' '},
    };
    // Tick runs once a second, and only while an event loop is running, as QTimer depends on one.
    m_clock.setInterval(1000);
    connect(&m_clock, &QTimer::timeout, this, &CPracticeWorld::Tick);
    m_clock.start();
}

CPracticeWorld::~CPracticeWorld() = default;

// Applies to engine games started afterwards; StartEngineGame hands both values to the engine as
// it is built.
void CPracticeWorld::SetEngineProgram(const QString &strProgram, int nLevel) {
    m_strEngineProgram = strProgram;
    m_nEngineLevel = nLevel;
}

void CPracticeWorld::SetReplayPace(int nMinMs, int nMaxMs) {
    // The lower bound is settled first because the upper one is measured against it: 0 and 0
    // become 1 and 1, while 500 and 200 become 500 and 500. The range is thus never empty or below
    // 1 ms.
    m_nReplayMinMs = qMax(1, nMinMs);
    m_nReplayMaxMs = qMax(m_nReplayMinMs, nMaxMs);
}

const SPracticeGame *CPracticeWorld::FindGame(int nNumber) const {
    return Game(nNumber);
}

// Gives null for an unknown number, which callers must test. The map keeps ownership, so the
// pointer is good only while the game stays in m_games.
SPracticeGame *CPracticeWorld::Game(int nNumber) const {
    const auto it = m_games.find(nNumber);
    return it == m_games.end() ? nullptr : it->second.get();
}

// --- Sessions ---

void CPracticeWorld::Join(CPracticeSession *pSession) {
    // Sent before the session is added, so the newcomer does not get the news of its own arrival.
    Announce(QStringLiteral("21 {%1 [ NR ] has connected.}\r\n").arg(pSession->Name()), pSession);
    m_sessions.append(pSession);
}

void CPracticeWorld::Leave(CPracticeSession *pSession) {
    // A session that is not in the list, such as one that has already left, changes nothing and is
    // not announced again. Removing it first also keeps it out of the final Announce.
    if (!m_sessions.removeOne(pSession))
        return;
    for (auto it = m_offers.begin(); it != m_offers.end();) {
        if (it->m_strFrom == pSession->Name() || it->m_strTo == pSession->Name())
            it = m_offers.erase(it);
        else
            ++it;
    }
    // A channel with no one left in it is gone.
    for (auto it = m_channels.begin(); it != m_channels.end();) {
        // erase returns the next entry, so the iterator must be advanced only when the channel is
        // kept.
        it->removeAll(pSession);
        it = it->isEmpty() ? m_channels.erase(it) : std::next(it);
    }
    // No game may keep a pointer to the session, over or not: each one it played in is adjourned.
    for (const auto &[nNumber, game] : m_games) {
        game->m_observers.removeAll(pSession);
        const int nSide = SideOf(*game, pSession);
        if (nSide < 0)
            continue;
        // Cleared before the game is told, so that nothing is sent to the session that is going.
        // The loop is walking m_games, so nothing called from here may add or remove games.
        game->m_side[nSide].m_pSession = nullptr;
        if (game->m_ePhase == SPracticeGame::Over)
            continue;
        SendToGame(*game, QStringLiteral("9 %1 has left; the game is adjourned.\r\n").arg(pSession->Name()));
        EndGame(*game, EndWords(nSide, QStringLiteral("adjourned")));
    }
    Announce(QStringLiteral("21 {%1 has disconnected}\r\n").arg(pSession->Name()));
}

// Empty text sends nothing at all, not even a prompt.
void CPracticeWorld::Push(CPracticeSession *pSession, const QString &lines) {
    // What a session did not ask for ends with a prompt of its own, as a real server's does; the
    // session being answered gets its prompt at the end of the answer.
    if (!lines.isEmpty())
        pSession->Send(pSession == m_pAnswering ? lines : lines + QStringLiteral("1 5\r\n"));
}

// Ignores case, so "Bob" finds "bob"; null means that no such user is connected.
CPracticeSession *CPracticeWorld::FindSession(const QString &name) const {
    for (CPracticeSession *s : m_sessions) {
        if (s->Name().compare(name, Qt::CaseInsensitive) == 0)
            return s;
    }
    return nullptr;
}

// Points into m_residents, so it holds only while that list is unchanged.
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
    // A connected user who bears a resident's name is shown as NR and does not inherit the
    // resident's rank.
    return r && !FindSession(name) ? r->m_strRank : QStringLiteral("NR");
}

void CPracticeWorld::Announce(const QString &line, CPracticeSession *pExcept) {
    // as_const keeps Qt from detaching the shared list for the loop. The list must not change
    // meanwhile, which is why Send leaves the cut-off of a slow client to the event loop.
    for (CPracticeSession *s : std::as_const(m_sessions)) {
        if (s != pExcept)
            Push(s, line);
    }
}

// --- Messages ---

QString CPracticeWorld::Tell(CPracticeSession *pSession, const QString &rest) {
    QString name, message;
    SplitWord(rest, name, message);
    // Cleaned before the test for emptiness, so a message made only of control characters gets the
    // usage line.
    message = Clean(message);
    if (name.isEmpty() || message.isEmpty())
        return QStringLiteral("5 Usage: tell <name|channel> <text>\r\n");
    bool bChannel = false;
    const int nChannel = name.toInt(&bChannel);
    // A first word that is wholly a number means a channel, before any name is tried: "12" is a
    // channel, "12a" a name.
    if (bChannel) {
        // All values go into one arg call, which substitutes in a single pass; a "%1" typed in the
        // message therefore stays as typed, where chained calls could replace it.
        const QString line =
            QStringLiteral("32 %1:%2: %3\r\n").arg(QString::number(nChannel), pSession->Name(), message);
        // value gives an empty list for an unknown channel and, unlike operator[], does not create
        // it.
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

QString CPracticeWorld::Shout(CPracticeSession *pSession, const QString &rest) {
    // No session is excepted, so the one who shouts sees the line as well.
    Announce(QStringLiteral("21 !%1!: %2\r\n").arg(pSession->Name(), Clean(rest)));
    return QString();
}

QString CPracticeWorld::Say(CPracticeSession *pSession, const QString &rest) {
    SPracticeGame *game = GameOf(pSession);
    if (!game)
        return QStringLiteral("5 You are not playing a game.\r\n");
    const int nSide = SideOf(*game, pSession);
    // The other side has no session when the engine plays it; the text then goes nowhere and the
    // answer is still empty.
    if (CPracticeSession *other = game->m_side[1 - nSide].m_pSession)
        Push(other, QStringLiteral("19 *%1*: %2\r\n").arg(pSession->Name(), Clean(rest)));
    return QString();
}

QString CPracticeWorld::Kibitz(CPracticeSession *pSession, const QString &rest) {
    QString number, message;
    SplitWord(rest, number, message);
    // Text that is no number converts to 0 and is looked up as game 0.
    SPracticeGame *game = Game(number.toInt());
    if (!game)
        return QStringLiteral("5 There is no such game.\r\n");
    const QString lines = QStringLiteral("11 Kibitz %1 [ %2 ]: Game %3 [%4]\r\n11    %5\r\n")
                              .arg(pSession->Name(), RankOf(pSession->Name()), game->Title(),
                                   QString::number(game->m_nNumber), Clean(message));
    SendToGame(*game, lines);
    // A user who neither plays nor observes the game is sent a copy here, so the speaker sees the
    // kibitz too.
    if (SideOf(*game, pSession) < 0 && !game->m_observers.contains(pSession))
        Push(pSession, lines);
    return QString();
}

QString CPracticeWorld::Observe(CPracticeSession *pSession, const QString &rest) {
    SPracticeGame *game = Game(rest.trimmed().toInt());
    if (!game || game->m_ePhase == SPracticeGame::Over)
        return QStringLiteral("5 There is no such game.\r\n");
    // Observing works as a switch: a second request for the same game ends the observation.
    if (game->m_observers.contains(pSession))
        return Unobserve(pSession, rest);
    game->m_observers.append(pSession);
    // NNGS sends the header and the last move only; the whole record comes with refresh.
    return QStringLiteral("9 Adding game to observation list.\r\n") +
           (m_eDialect == EDialect::Nngs ? game->Header() + game->MoveLine(int(game->m_moves.size()) - 1)
                                         : game->AllMoves());
}

QString CPracticeWorld::Unobserve(CPracticeSession *pSession, const QString &rest) {
    SPracticeGame *game = Game(rest.trimmed().toInt());
    if (!game || game->m_ePhase == SPracticeGame::Over)
        return QStringLiteral("5 There is no such game.\r\n");
    // removeAll returns how many entries went, so 0 means the user was not observing.
    if (!game->m_observers.removeAll(pSession))
        return QStringLiteral("5 You are not observing game %1.\r\n").arg(game->m_nNumber);
    return QStringLiteral("9 Removing game %1 from observation list.\r\n").arg(game->m_nNumber);
}

QString CPracticeWorld::Refresh(CPracticeSession *, const QString &rest) {
    const SPracticeGame *game = Game(rest.trimmed().toInt());
    // Works for finished games as well, as the phase is not tested, and the asker need not be
    // observing.
    return game ? game->AllMoves() : QStringLiteral("5 There is no such game.\r\n");
}

// --- Channels ---

QString CPracticeWorld::Channel(CPracticeSession *pSession, const QString &rest) {
    bool bOk = false;
    const int n = rest.trimmed().toInt(&bOk);
    if (!bOk || n < 1 || n > 99)
        return QStringLiteral("5 Usage: channel <1 to 99>\r\n");
    // operator[] creates the channel on first use; the range check above it keeps bad numbers from
    // leaving entries behind.
    QList<CPracticeSession *> &members = m_channels[n];
    if (members.contains(pSession)) {
        members.removeAll(pSession);
        // This destroys the list that members refers to, so members must not be used after it.
        if (members.isEmpty())
            m_channels.remove(n);
        return QStringLiteral("9 You have left channel %1.\r\n").arg(n);
    }
    // Added before the names are collected, so the answer lists the newcomer too.
    members.append(pSession);
    QStringList names;
    for (CPracticeSession *s : std::as_const(members))
        names.append(s->Name());
    return QStringLiteral("9 Channel %1 Title: 練習チャンネル %1\r\n9 Channel %1: %2\r\n")
        .arg(QString::number(n), names.join(u' '));
}

QString CPracticeWorld::ChannelList(CPracticeSession *, const QString &) {
    // Channel and Leave both drop a channel when its last member goes, so an empty map means that
    // nobody is in one, and each line below has at least one name.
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
