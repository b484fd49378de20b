// Match offers between users, their answers, and the start of a game, against a user or the engine.
#include "Engine.h"
#include "PracticeServer.h"
#include "PracticeText.h"
#include "PracticeWorld.h"

using namespace practice;

namespace {

// Counts only engine games that are not over; the fifth request while four run gets the busy
// answer in MatchWith.
constexpr int kMaxEngineGames = 4;
// Indexed by colour, 0 for Black and 1 for White, the same numbering as kColourLetter and a game's
// m_side.
const char *const kColourWord[] = {"Black", "White"};

} // namespace

// match NAME [B|W] [SIZE] [MIN] [BYO]; NNGS wants all five, checked before this runs.
QString CPracticeWorld::Match(CPracticeSession *pSession, const QString &rest) {
    const QStringList w = Words(rest);
    // Words drops empty parts, so blank input gives an empty list and w[0] below is there to read.
    if (w.isEmpty())
        return QStringLiteral("5 Usage: match <name> [B|W] [size] [minutes] [byo-yomi minutes]\r\n");
    // Without a colour the asker takes Black.
    int nMyColour = 0;
    if (w.size() > 1) {
        // The colour is tested only when a second word exists, and in either case: "b" and "B"
        // both give 0. Any other word stops here, so "match amy 19" is refused and 19 is not read
        // as a size.
        const QString c = w[1].toUpper();
        if (c != u"B" && c != u"W")
            return m_eDialect == EDialect::Nngs
                       ? QStringLiteral("5 Usage: match word word integer integer integer\r\n")
                       : QStringLiteral("5 The colour is B or W.\r\n");
        nMyColour = c == u"B" ? 0 : 1;
    }
    // mid(2) gives an empty list when there are no more words, and MatchWith then fills in its
    // defaults. Only the NNGS dialect demands that an answer repeat the terms.
    return MatchWith(pSession, w[0], nMyColour, w.mid(2), m_eDialect == EDialect::Nngs);
}

// ematch NAME MIN BYO SIZE: the terms in another order, the asker black.
QString CPracticeWorld::EMatch(CPracticeSession *pSession, const QString &rest) {
    const QStringList w = Words(rest);
    if (w.isEmpty())
        return QStringLiteral("5 Usage: ematch <name> [minutes] [byo-yomi minutes] [size]\r\n");
    QStringList terms;
    // Reorders the words into the size, minutes, byo-yomi order of MatchWith: "ematch amy 5 3 13"
    // gives 13, 5, 3. The size is always put in, so "ematch amy" gives the single term 19 and
    // leaves both times to the defaults there.
    terms << (w.size() > 3 ? w[3] : QStringLiteral("19")) << w.mid(1, 2);
    return MatchWith(pSession, w[0], 0, terms, false);
}

// terms: size, main minutes, byo-yomi minutes, each optional. With bExactTerms an answer to an offer
// must repeat its terms, as the offer's "Use <match ...>" shows them; other terms are a new offer.
QString CPracticeWorld::MatchWith(CPracticeSession *pSession, const QString &name, int nMyColour,
                                  const QStringList &terms, bool bExactTerms) {
    // Comes before offers are looked at, so a player in a game can neither make an offer nor
    // accept one.
    if (GameOf(pSession))
        return QStringLiteral("5 You are already playing a game.\r\n");
    if (name.compare(pSession->Name(), Qt::CaseInsensitive) == 0)
        return QStringLiteral("5 You cannot play yourself here.\r\n");

    // The third value, m_nToColour, is the colour of the one who is asked. If bob asks as Black,
    // nMyColour is 0 and m_nToColour is 1, so the receiver plays White.
    SOffer offer{pSession->Name(), QString(), 1 - nMyColour, 19, 10, 10};
    bool bOk = true;
    // A missing term takes its default and leaves bOk alone; a term that is no number also yields
    // the default but clears bOk for good, so one bad term out of three is still noticed after the
    // others parse.
    auto number = [&bOk, &terms](int i, int nDefault) {
        if (i >= terms.size())
            return nDefault;
        bool b = false;
        const int v = terms[i].toInt(&b);
        bOk = bOk && b;
        return b ? v : nDefault;
    };
    offer.m_nSize = number(0, 19);
    offer.m_nMinutes = number(1, 10);
    offer.m_nByoMinutes = number(2, 10);
    // Defaults must not pass for a repeat of the offer's terms, so an exact answer needs all three
    // typed.
    const bool bTermsGiven = terms.size() >= 3;

    // The other side's offer to us is accepted by "match NAME" (with its terms, where they count).
    for (int i = 0; i < m_offers.size(); ++i) {
        const SOffer &o = m_offers[i];
        // m_strTo was stored from a session's own Name(), so it is compared exactly; the name
        // being answered was typed by a user and may differ in case.
        if (o.m_strTo != pSession->Name() || o.m_strFrom.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // The answer's own colour must equal the offer's m_nToColour. When bob asks as Black for
        // 19, 10, 10, the receiver accepts with "match bob W 19 10 10": nMyColour is 1 and so is
        // m_nToColour. Without bExactTerms the answerer's terms are ignored, even malformed ones,
        // and the offer's terms hold.
        if (bExactTerms &&
            (!bTermsGiven || !bOk || o.m_nToColour != nMyColour || o.m_nSize != offer.m_nSize ||
             o.m_nMinutes != offer.m_nMinutes || o.m_nByoMinutes != offer.m_nByoMinutes))
            break; // a counter-offer
        // A copy, because o refers to an element of m_offers that removeAt destroys.
        const SOffer accepted = o;
        // The offer is used up from here on, also when one of the two checks below turns the
        // answer down.
        m_offers.removeAt(i);
        CPracticeSession *from = FindSession(accepted.m_strFrom);
        if (!from)
            return QStringLiteral("5 %1 is no longer here.\r\n").arg(name);
        // The asker may have started another game since; a player is in one game at a time.
        if (GameOf(from))
            return QStringLiteral("5 %1 is playing a game.\r\n").arg(from->Name());
        StartGame(accepted, from, pSession);
        // Empty, since StartGame has already pushed the news to both players.
        return QString();
    }

    // Reached only by new offers and counter-offers; an accepted offer passed this test when it
    // was made. Zero main minutes are allowed, as NewGame then starts the sides in byo-yomi.
    if (!bOk || (offer.m_nSize != 9 && offer.m_nSize != 13 && offer.m_nSize != 19) || offer.m_nMinutes < 0 ||
        offer.m_nMinutes > 600 || offer.m_nByoMinutes < 0 || offer.m_nByoMinutes > 60)
        return QStringLiteral("5 The board is 9, 13 or 19; the times are minutes.\r\n");

    // The engine is also listed among the residents, so it has to be caught before the resident
    // test below, which would answer that it is not open for matches.
    if (name.compare(QString::fromUtf16(kEngineName), Qt::CaseInsensitive) == 0) {
        int nEngineGames = 0;
        // Games that are over can still be in m_games, hence the test of the phase as well as of
        // the engine.
        for (const auto &[nNumber, g] : m_games)
            nEngineGames += g->m_pEngine && g->m_ePhase != SPracticeGame::Over ? 1 : 0;
        if (nEngineGames >= kMaxEngineGames)
            return QStringLiteral("9 gnugo is busy with other games; try again later.\r\n");
        offer.m_strTo = QString::fromUtf16(kEngineName);
        StartEngineGame(pSession, offer);
        return QString();
    }
    CPracticeSession *to = FindSession(name);
    if (!to) {
        if (FindResident(name))
            return QStringLiteral("9 %1 is not open for matches; try gnugo.\r\n")
                .arg(FindResident(name)->m_strName);
        return QStringLiteral("5 Cannot find player %1.\r\n").arg(name);
    }
    if (GameOf(to))
        return QStringLiteral("5 %1 is playing a game.\r\n").arg(to->Name());
    offer.m_strTo = to->Name();
    // Keeps at most one offer for each pair of asker and asked, so a repeated request replaces the
    // earlier one. An offer in the opposite direction stays, which lets a counter-offer stand
    // beside the offer it answers.
    m_offers.removeIf(
        [&](const SOffer &o) { return o.m_strFrom == offer.m_strFrom && o.m_strTo == offer.m_strTo; });
    m_offers.append(offer);
    // %4 is the asker's colour, but %5 is the receiver's, because the "Use <match ...>" text is
    // what the receiver types back and must satisfy the comparison of terms above.
    Push(to, QStringLiteral("9 Match [%1x%1] in %2 minutes requested with %3 as %4.\r\n"
                            "9 Use <match %3 %5 %1 %2 %6> or <decline %3> to respond.\r\n")
                 .arg(QString::number(offer.m_nSize), QString::number(offer.m_nMinutes), pSession->Name(),
                      QString::fromLatin1(kColourWord[nMyColour]),
                      QString(QLatin1Char(kColourLetter[offer.m_nToColour])),
                      QString::number(offer.m_nByoMinutes)));
    return QStringLiteral("9 Requesting match in %1 min with %2 as %3.\r\n")
        .arg(QString::number(offer.m_nMinutes), to->Name(),
             QString::fromLatin1(kColourWord[offer.m_nToColour]));
}

QString CPracticeWorld::Decline(CPracticeSession *pSession, const QString &rest) {
    const QString name = rest.trimmed();
    // NNGS drops every offer to a bare "decline" and tells no one.
    if (name.isEmpty() && m_eDialect == EDialect::Nngs) {
        m_offers.removeIf([&](const SOffer &o) { return o.m_strTo == pSession->Name(); });
        return QString();
    }
    // Takes the first offer that fits and stops. With no name, outside NNGS, that is the first one
    // addressed to this user; the others stay.
    for (int i = 0; i < m_offers.size(); ++i) {
        if (m_offers[i].m_strTo == pSession->Name() &&
            (name.isEmpty() || m_offers[i].m_strFrom.compare(name, Qt::CaseInsensitive) == 0)) {
            // Copied, as the text is still needed for the answer after removeAt has dropped the
            // offer.
            const QString from = m_offers[i].m_strFrom;
            if (CPracticeSession *pFrom = FindSession(from))
                Push(pFrom,
                     QStringLiteral("9 %1 declines your request for a match.\r\n").arg(pSession->Name()));
            m_offers.removeAt(i);
            return QStringLiteral("9 You decline the match offer from %1.\r\n").arg(from);
        }
    }
    return QStringLiteral("5 There is no match request to decline.\r\n");
}

// Creates the game and hands it to m_games, which owns it; the returned pointer is only borrowed.
// Names, sessions and engine are left for the caller to fill in.
SPracticeGame *CPracticeWorld::NewGame(int nSize, const QString &strKomi, int nMinutes, int nByoMinutes) {
    // Skips numbers already in use: storing under a taken number would destroy the game held
    // there.
    while (m_games.count(m_nNextGame))
        ++m_nNextGame;
    auto game = std::make_unique<SPracticeGame>();
    game->m_nNumber = m_nNextGame++;
    game->m_nSize = nSize;
    game->m_pos = CGoPosition(nSize);
    game->m_strKomi = strKomi;
    game->m_nByoMinutes = nByoMinutes;
    for (SGameSide &s : game->m_side) {
        s.m_nTime = nMinutes * 60;
        // With no main time a side starts in byo-yomi at once. Minutes 0 and byo-yomi 10 give 600
        // seconds for 25 stones, while minutes 10 give 600 seconds of main time.
        if (s.m_nTime == 0) {
            s.m_nTime = nByoMinutes * 60;
            s.m_nStones = 25;
        }
    }
    // Taken before the move, which leaves game null.
    SPracticeGame *pGame = game.get();
    m_games[pGame->m_nNumber] = std::move(game);
    return pGame;
}

// offer must not refer to an element of m_offers, because the removal below would pull it away
// while its terms are still needed; MatchWith passes a copy.
void CPracticeWorld::StartGame(const SOffer &offer, CPracticeSession *pFrom, CPracticeSession *pTo) {
    // Neither side's other offers stand once it plays.
    m_offers.removeIf([&](const SOffer &o) {
        return o.m_strFrom == pFrom->Name() || o.m_strFrom == pTo->Name() || o.m_strTo == pFrom->Name() ||
               o.m_strTo == pTo->Name();
    });
    SPracticeGame *game =
        NewGame(offer.m_nSize, QStringLiteral("6.5"), offer.m_nMinutes, offer.m_nByoMinutes);
    // The receiver sits on the side the offer names and the asker on the other, so the two indexes
    // are always 0 and 1 in some order.
    SGameSide &to = game->m_side[offer.m_nToColour];
    SGameSide &from = game->m_side[1 - offer.m_nToColour];
    to.m_strName = pTo->Name();
    to.m_pSession = pTo;
    from.m_strName = pFrom->Name();
    from.m_pSession = pFrom;
    to.m_strRank = from.m_strRank = QStringLiteral("NR");
    const QString number = QString::number(game->m_nNumber);
    // Index 1 comes first, so White is named before Black.
    Announce(QStringLiteral("21 {Match %1: %2 [ NR ] vs. %3 [ NR ] }\r\n")
                 .arg(number, game->m_side[1].m_strName, game->m_side[0].m_strName));
    // Each player has the game's first header with the news, in one block.
    Push(pTo,
         QStringLiteral("9 Creating match [%1] with %2.\r\n").arg(number, pFrom->Name()) + game->Header());
    Push(pFrom, QStringLiteral("9 Match [%1] with %2 in %3 accepted.\r\n9 Creating match [%1] with %2.\r\n")
                        .arg(number, pTo->Name(), QString::number(offer.m_nMinutes)) +
                    game->Header());
}

// offer.m_nToColour is the engine's colour here, as the engine is the one asked.
void CPracticeWorld::StartEngineGame(CPracticeSession *pSession, const SOffer &offer) {
    m_offers.removeIf(
        [&](const SOffer &o) { return o.m_strFrom == pSession->Name() || o.m_strTo == pSession->Name(); });
    SPracticeGame *game =
        NewGame(offer.m_nSize, QStringLiteral("6.5"), offer.m_nMinutes, offer.m_nByoMinutes);
    const int nEngine = offer.m_nToColour;
    game->m_nEngineColour = nEngine;
    game->m_side[nEngine].m_strName = QString::fromUtf16(kEngineName);
    game->m_side[nEngine].m_strRank = RankOf(game->m_side[nEngine].m_strName);
    game->m_side[1 - nEngine].m_strName = pSession->Name();
    game->m_side[1 - nEngine].m_strRank = QStringLiteral("NR");
    game->m_side[1 - nEngine].m_pSession = pSession;
    // The engine gets the game's own size and komi, so both work from the same setup, and it lives
    // as long as the game owns it.
    game->m_pEngine =
        std::make_unique<CEngine>(m_strEngineProgram, m_nEngineLevel, game->m_nSize, game->m_strKomi, 0);
    const QString number = QString::number(game->m_nNumber);
    Push(pSession,
         QStringLiteral("9 Match [%1] with %2 in %3 accepted.\r\n9 Creating match [%1] with %2.\r\n")
             .arg(number, QString::fromUtf16(kEngineName), QString::number(offer.m_nMinutes)));
    Announce(QStringLiteral("21 {Match %1: %2 [%3] vs. %4 [%5] }\r\n")
                 .arg(number, game->m_side[1].m_strName, Fit(game->m_side[1].m_strRank, 4, true),
                      game->m_side[0].m_strName, Fit(game->m_side[0].m_strRank, 4, true)));
    // The header follows the acceptance text, so the client hears of the match number before it
    // gets that game's state.
    SendToGame(*game, game->Header());
    if (!game->m_pEngine->IsExternal())
        Push(pSession, QStringLiteral(
                           "9 (gnugo is not installed here: a simple built-in player takes its place.)\r\n"));
    // Must come last, once sides, engine and header are in place. A user who asks for White gives
    // m_nToColour 0, so the engine has Black and opens the game.
    if (game->ToMove() == nEngine)
        EngineTurn(*game);
}
