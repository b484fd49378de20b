// The games of the practice server: the residents' replays, matches, moves, scoring, the engine's
// side and the clocks.
#include "PracticeWorld.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cmath>

#include "Engine.h"
#include "PracticeServer.h"
#include "PracticeText.h"

using namespace practice;

namespace {

// One decimal is always printed, so a whole count such as 42 goes out as "42.0", in line with
// scores that carry a half-point komi.
QString ScoreNumber(double v) {
    return QString::number(v, 'f', 1);
}

struct SRecord {
    int m_nNumber;
    const char *m_pFile;
};
// The residents' games, replayed from bundled records; each is restarted under a new number when it ends.
const SRecord kRecords[] = {{12, ":/practice/records/game-19.sgf"},
                            {7, ":/practice/records/game-9.sgf"},
                            {15, ":/practice/records/game-13.sgf"}};

// Returns the first value stored under the key, or an empty string if the key is absent, which
// toInt then reads as 0. The key has to follow the start of the text, a semicolon, white space or
// a closing bracket, so it cannot match the tail of a longer property name. The value ends at the
// first closing bracket.
QString SgfValue(const QString &sgf, const QString &key) {
    const QRegularExpression re(QStringLiteral("(?:^|[;\\s\\]])%1\\[([^\\]]*)\\]").arg(key));
    const auto m = re.match(sgf);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

// The bundled records live in a static library's resources, which nothing links in until asked.
static void InitRecords() {
    // Q_INIT_RESOURCE declares a function of its own and must be used outside any namespace, which
    // is why this wrapper stands between the two anonymous ones.
    Q_INIT_RESOURCE(records);
}

int SPracticeGame::ToMove() const {
    // With no move recorded, White (1) starts a game that has a handicap of 2 or more, otherwise
    // Black (0) starts. Once the handicap is recorded as a move of Black's, the rule below gives
    // White as well.
    if (m_colours.isEmpty())
        return m_nHandicap >= 2 ? 1 : 0;
    // Turns follow from the colour of the last recorded move, passes included, so whatever is
    // appended to or taken from m_colours also changes whose turn it is.
    return 1 - m_colours.last();
}

QString SPracticeGame::Title() const {
    return m_side[1].m_strName + QStringLiteral(" vs ") + m_side[0].m_strName;
}

// White's name, prisoners, time and stones come first, then Black's. Times are held at 0 here
// because a clock may have run below zero by the time the header is built.
QString SPracticeGame::Header() const {
    const SGameSide &w = m_side[1], &b = m_side[0];
    return QStringLiteral("15 Game %1 I: %2 (%3 %4 %5) vs %6 (%7 %8 %9)\r\n")
        .arg(QString::number(m_nNumber), w.m_strName, QString::number(w.m_nPrisoners),
             QString::number(qMax(0, w.m_nTime)), QString::number(w.m_nStones), b.m_strName,
             QString::number(b.m_nPrisoners), QString::number(qMax(0, b.m_nTime)),
             QString::number(b.m_nStones));
}

// An index out of range gives an empty string instead of failing. Undo relies on this: after the
// only move is taken back it asks for move -1 and gets just the header. The number is padded to
// three places, so 7 becomes "  7".
QString SPracticeGame::MoveLine(int n) const {
    if (n < 0 || n >= m_moves.size())
        return QString();
    return QStringLiteral("15 %1(%2): %3\r\n")
        .arg(QString::number(n).rightJustified(3, u' '), QString(QLatin1Char(kColourLetter[m_colours[n]])),
             m_moves[n]);
}

QString SPracticeGame::AllMoves() const {
    QString out = Header();
    for (int n = 0; n < m_moves.size(); ++n)
        out += MoveLine(n);
    return out;
}

// --- Residents' replayed games ---

namespace {

// A bundled record as the residents replay it; read once per run of the program.
struct SReplayRecord {
    int m_nNumber = 0;
    int m_nSize = 19;
    QString m_strKomi;
    int m_nHandicap = 0;
    QString m_strName[2], m_strRank[2]; // [0] black, [1] white
    QStringList m_moves;
};

// The local static is filled by the lambda on the first call and shared afterwards, so the records
// are parsed once and the returned reference stays valid. A record that cannot be opened is left
// out, and its game simply does not appear.
const QVector<SReplayRecord> &ReplayRecords() {
    static const QVector<SReplayRecord> records = [] {
        // The resources must be registered before the first QFile is opened on a ":/" path, or the
        // open fails and the list stays empty.
        InitRecords();
        QVector<SReplayRecord> out;
        for (const SRecord &rec : kRecords) {
            QFile f(QString::fromLatin1(rec.m_pFile));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QString sgf = QString::fromUtf8(f.readAll());
            SReplayRecord r;
            r.m_nNumber = rec.m_nNumber;
            // The size is held to 2 to 19 because the coordinates below are counted from it and
            // the move pattern accepts only the letters a to s.
            r.m_nSize = qBound(2, SgfValue(sgf, QStringLiteral("SZ")).toInt(), 19);
            r.m_strKomi = SgfValue(sgf, QStringLiteral("KM"));
            r.m_nHandicap = SgfValue(sgf, QStringLiteral("HA")).toInt();
            r.m_strName[0] = SgfValue(sgf, QStringLiteral("PB"));
            r.m_strRank[0] = SgfValue(sgf, QStringLiteral("BR"));
            r.m_strName[1] = SgfValue(sgf, QStringLiteral("PW"));
            r.m_strRank[1] = SgfValue(sgf, QStringLiteral("WR"));
            // Only a move that directly follows a semicolon is taken, and empty brackets count as
            // a pass. The colour letter is matched but not kept: the replay takes the colour from
            // ToMove, so the moves of a record have to alternate.
            static const QRegularExpression move(QStringLiteral(";([BW])\\[([a-s]{2})?\\]"));
            for (auto it = move.globalMatch(sgf); it.hasNext();) {
                const QString pt = it.next().captured(2);
                // SGF counts rows from the top while the board here counts from the bottom, so the
                // row is turned over. On a 19-line board "dp" gives column 3 and row 19 - 1 - 15 =
                // 3.
                r.m_moves.append(pt.isEmpty()
                                     ? QStringLiteral("Pass")
                                     : CGoPosition::PointText(pt[0].unicode() - 'a',
                                                              r.m_nSize - 1 - (pt[1].unicode() - 'a')));
            }
            out.append(r);
        }
        return out;
    }();
    return records;
}

} // namespace

// Builds a game for each record that could be read, plays it silently up to its starting point and
// sets off its chain of timed steps. These sides get no session, so PlayMove has nobody to send to
// at this stage.
void CPracticeWorld::StartReplays() {
    for (const SReplayRecord &rec : ReplayRecords()) {
        auto owned = std::make_unique<SPracticeGame>();
        SPracticeGame *game = owned.get();
        game->m_nNumber = rec.m_nNumber;
        game->m_bReplay = true;
        game->m_nSize = rec.m_nSize;
        game->m_pos = CGoPosition(game->m_nSize);
        game->m_strKomi = rec.m_strKomi;
        game->m_nHandicap = rec.m_nHandicap;
        for (int i = 0; i < 2; ++i) {
            game->m_side[i].m_strName = rec.m_strName[i];
            game->m_side[i].m_strRank = rec.m_strRank[i];
            // Each side gets a random clock of 600 to 1799 seconds, since bounded excludes its
            // upper limit.
            game->m_side[i].m_nTime = 600 + int(QRandomGenerator::global()->bounded(1200));
        }
        game->m_record = rec.m_moves;
        QString error;
        if (game->m_nHandicap >= 2)
            PlayMove(*game, 0, QStringLiteral("Handicap %1").arg(game->m_nHandicap), error);
        // Start a third of the way in, so there is a game in progress to look at.
        const int nSkip = int(game->m_record.size()) / 3;
        // The map takes ownership here. The raw pointer stays usable because moving a unique_ptr
        // does not move the game it points to.
        m_games[game->m_nNumber] = std::move(owned);
        // A record of 200 moves starts with 66 already played. The index advances even when
        // PlayMove refuses a move, so the loop always ends.
        while (game->m_nRecordNext < nSkip)
            PlayMove(*game, game->ToMove(), game->m_record[game->m_nRecordNext++], error);
        // The timer keeps the number and not the pointer, because the game may be gone when it
        // fires. ReplayStep looks the number up again.
        const int nNumber = game->m_nNumber;
        QTimer::singleShot(m_nReplayMinMs, this, [this, nNumber] { ReplayStep(nNumber); });
    }
}

// Plays one move of the record and schedules itself for the next, so each replay has a single
// timer pending at a time. If the game has disappeared the chain just stops.
void CPracticeWorld::ReplayStep(int nNumber) {
    SPracticeGame *game = Game(nNumber);
    if (!game || !game->m_bReplay)
        return;
    if (game->m_nRecordNext < game->m_record.size()) {
        QString error;
        const int nColour = game->ToMove();
        // Tick skips replays, so their clocks move only here, by a random 5 to 29 seconds a move.
        game->m_side[nColour].m_nTime -= 5 + int(QRandomGenerator::global()->bounded(25));
        if (game->m_side[nColour].m_nTime <= 0) {
            // A replay that runs out of time is never lost: the side gets another 600 seconds and
            // 25 stones. PlayMove counts those stones down but does not renew them for replays.
            game->m_side[nColour].m_nTime = 600;
            game->m_side[nColour].m_nStones = 25;
        }
        PlayMove(*game, nColour, game->m_record[game->m_nRecordNext++], error);
        // The + 1 makes m_nReplayMaxMs itself possible, as bounded excludes its limit. The maximum
        // must not be below the minimum, or the range handed to bounded is not positive.
        const int nDelay =
            m_nReplayMinMs + int(QRandomGenerator::global()->bounded(m_nReplayMaxMs - m_nReplayMinMs + 1));
        QTimer::singleShot(nDelay, this, [this, nNumber] { ReplayStep(nNumber); });
        return;
    }
    // The record is over: count it and announce the result; the residents then start it again.
    EndGame(*game, ScoreText(*game));
}

// --- Playing ---

SPracticeGame *CPracticeWorld::GameOf(CPracticeSession *pSession) const {
    // A finished game stays in m_games until the event loop comes round again, so games that are
    // Over have to be skipped or their players would still count as playing. The session must not
    // be null: a side without a client holds a null session and would match.
    for (const auto &[nNumber, g] : m_games) {
        if (g->m_ePhase != SPracticeGame::Over &&
            (g->m_side[0].m_pSession == pSession || g->m_side[1].m_pSession == pSession))
            return g.get();
    }
    return nullptr;
}

// Finds an unfinished game by the exact name of either side, case included. Unlike the search by
// session, this also finds residents and others who have no client connected.
SPracticeGame *CPracticeWorld::GameOfName(const QString &name) const {
    for (const auto &[nNumber, g] : m_games) {
        if (g->m_ePhase != SPracticeGame::Over &&
            (g->m_side[0].m_strName == name || g->m_side[1].m_strName == name))
            return g.get();
    }
    return nullptr;
}

// Gives 0 for Black, 1 for White and -1 for a session that plays neither side. Callers use the
// result as an index into m_side, so -1 has to be ruled out first, as GameOf does by finding only
// games the session plays in.
int CPracticeWorld::SideOf(const SPracticeGame &game, CPracticeSession *pSession) const {
    if (game.m_side[0].m_pSession == pSession)
        return 0;
    return game.m_side[1].m_pSession == pSession ? 1 : -1;
}

void CPracticeWorld::SendToGame(const SPracticeGame &game, const QString &lines, bool bPlayers,
                                bool bObservers) {
    // Push closes what was not asked for with a prompt: a client takes the game lines before it as
    // one record still arriving until a line of another kind comes.
    if (bPlayers) {
        for (const SGameSide &s : game.m_side) {
            if (s.m_pSession)
                Push(s.m_pSession, lines);
        }
    }
    if (bObservers) {
        for (CPracticeSession *o : game.m_observers)
            Push(o, lines);
    }
}

// The one place where a move enters a game, whether it comes from a player, the engine or a
// record. The text is a handicap, a pass or a point. On failure it sets error and returns false
// before anything is recorded. It does not check whose turn it is and does not tell the engine;
// callers see to both.
bool CPracticeWorld::PlayMove(SPracticeGame &game, int nColour, const QString &text, QString &error) {
    // Position and prisoners are copied before the move changes them, so that Undo can put them
    // back without working out which stones were captured.
    const CGoPosition before = game.m_pos;
    const QPair<int, int> prisoners{game.m_side[0].m_nPrisoners, game.m_side[1].m_nPrisoners};
    QString moveText = text;
    int x, y;
    if (text.startsWith(QStringLiteral("Handicap"))) {
        // The number of stones comes from m_nHandicap, not from the text, so the field must be set
        // before this is called.
        for (const auto &pt : HandicapPoints(game.m_nSize, game.m_nHandicap))
            game.m_pos.Place(CGoPosition::Black, pt.first, pt.second);
        game.m_nPasses = 0;
    } else if (text.compare(QStringLiteral("pass"), Qt::CaseInsensitive) == 0) {
        moveText = QStringLiteral("Pass");
        game.m_pos.Pass();
        ++game.m_nPasses;
    } else if (CGoPosition::ParsePoint(text, game.m_nSize, x, y)) {
        int nTaken = 0;
        if (!game.m_pos.Play(nColour == 0 ? CGoPosition::Black : CGoPosition::White, x, y, &nTaken)) {
            error = QStringLiteral("5 Illegal move.\r\n");
            return false;
        }
        // Captured stones are credited to the side that made the capture.
        game.m_side[nColour].m_nPrisoners += nTaken;
        moveText = CGoPosition::PointText(x, y);
        game.m_nPasses = 0;
    } else {
        error = QStringLiteral("5 That is not a point on this board.\r\n");
        return false;
    }
    // These four lists grow together and index n means the same move in each of them. Every exit
    // on an error lies above this point, which keeps them the same length; Undo takes one entry
    // from each.
    game.m_history.append(before);
    game.m_prisonersBefore.append(prisoners);
    game.m_moves.append(moveText);
    game.m_colours.append(nColour);
    SGameSide &side = game.m_side[nColour];
    // A negative stone count means main time and is left alone. In byo-yomi each move uses up one
    // stone, and the 25th brings a fresh period: with 10 minutes of byo-yomi, the clock goes back
    // to 600 seconds and the count to 25.
    if (side.m_nStones > 0 && --side.m_nStones == 0 && !game.m_bReplay) {
        side.m_nStones = 25;
        side.m_nTime = game.m_nByoMinutes * 60;
    }
    // Every move goes out after a header, so a watcher who missed one still knows the game.
    if (game.m_side[0].m_pSession || game.m_side[1].m_pSession || !game.m_observers.isEmpty())
        SendToGame(game, game.Header() + game.MoveLine(int(game.m_moves.size()) - 1));
    return true;
}

// Returns the error to show, or an empty string when the move was accepted, since PlayMove or
// RemoveDead has then already sent the outcome to both players.
QString CPracticeWorld::Move(CPracticeSession *pSession, const QString &point) {
    SPracticeGame *game = GameOf(pSession);
    const int nSide = game ? SideOf(*game, pSession) : -1;
    if (!game || nSide < 0)
        return QStringLiteral("5 You are not playing a game.\r\n");
    int x, y;
    // During scoring a point no longer places a stone but names a dead group to remove. Either
    // player may do this, whoever's turn it would be.
    if (game->m_ePhase == SPracticeGame::Scoring) {
        if (!CGoPosition::ParsePoint(point, game->m_nSize, x, y) ||
            game->m_pos.At(x, y) == CGoPosition::Empty)
            return QStringLiteral("5 There is no stone there.\r\n");
        RemoveDead(*game, x, y);
        return QString();
    }
    if (game->ToMove() != nSide)
        return QStringLiteral("5 It is not your turn.\r\n");
    QString error;
    if (!PlayMove(*game, nSide, point, error))
        return error;
    // Two passes in a row end the play, because any stone sets the count back to 0. This is tested
    // before the engine is called, so it is not asked for a move in a game that has gone over to
    // scoring.
    if (game->m_nPasses >= 2)
        BeginScoring(*game);
    else if (game->m_pEngine)
        EngineTurn(*game);
    return QString();
}

QString CPracticeWorld::Pass(CPracticeSession *pSession, const QString &) {
    SPracticeGame *game = GameOf(pSession);
    // The phase is checked here because Move, during scoring, would take "pass" for a point and
    // answer that there is no stone there.
    if (!game || game->m_ePhase != SPracticeGame::Playing)
        return QStringLiteral("5 You are not playing a game.\r\n");
    return Move(pSession, QStringLiteral("pass"));
}

// May be called after any change to the game: it does nothing without an engine, outside play,
// when it is the other side's turn or while an answer is still awaited.
void CPracticeWorld::EngineTurn(SPracticeGame &game) {
    if (!game.m_pEngine || game.m_bEngineThinking || game.m_ePhase != SPracticeGame::Playing)
        return;
    const int nEngine = game.m_nEngineColour;
    if (game.ToMove() != nEngine)
        return;
    // The engine learns the opponent's last move first.
    if (!game.m_moves.isEmpty() && game.m_colours.last() != nEngine && !game.m_moves.last().startsWith(u'H'))
        game.m_pEngine->Play(nEngine == 0 ? CGoPosition::White : CGoPosition::Black, game.m_moves.last());
    // Set before the timer starts, so that a second call cannot ask for another move and Undo is
    // refused until the answer has arrived.
    game.m_bEngineThinking = true;
    const int nNumber = game.m_nNumber;
    // Both the delay and the engine's answer come back later, when the game may have ended and
    // been erased. Each callback therefore carries only the number and looks the game up again.
    QTimer::singleShot(m_nEngineDelayMs, this, [this, nNumber, nEngine] {
        SPracticeGame *g = Game(nNumber);
        if (!g || !g->m_pEngine)
            return;
        g->m_pEngine->GenMove(
            nEngine == 0 ? CGoPosition::Black : CGoPosition::White,
            [this, nNumber, nEngine](bool, const QString &answer) {
                SPracticeGame *g = Game(nNumber);
                if (!g || g->m_ePhase != SPracticeGame::Playing)
                    return;
                g->m_bEngineThinking = false;
                if (answer.compare(QStringLiteral("resign"), Qt::CaseInsensitive) == 0) {
                    SendToGame(*g, QStringLiteral("9 %1 has resigned the game.\r\n").arg(kEngineName));
                    EndGame(*g, EndWords(nEngine, QStringLiteral("resigns")));
                    return;
                }
                QString error;
                // An answer that cannot be played, such as an empty or unreadable one, is turned
                // into a pass so that the game goes on instead of waiting for the engine forever.
                if (!PlayMove(*g, nEngine, answer, error))
                    PlayMove(*g, nEngine, QStringLiteral("pass"), error);
                if (g->m_nPasses >= 2) {
                    BeginScoring(*g);
                    return;
                }
                // A hopeless game is given up rather than played out.
                const int nMoves = int(g->m_moves.size());
                // The engine moves at every second count, so a window of two catches one of its
                // turns in every ten moves. On a 19-line board the limit is 361 / 3 = 120: as
                // Black it first asks after move 121, as White after move 130.
                if (nMoves > g->m_nSize * g->m_nSize / 3 && nMoves % 10 < 2) {
                    g->m_pEngine->EstimateScore([this, nNumber, nEngine](bool bOk, const QString &score) {
                        SPracticeGame *g = Game(nNumber);
                        if (!bOk || !g || g->m_ePhase != SPracticeGame::Playing)
                            return;
                        // The score is read as a letter, a sign and a number, with anything after
                        // a space ignored: "B+52.5 ..." gives the leader B and a margin of 52.5.
                        const QChar leader = score.isEmpty() ? QChar() : score[0];
                        const double margin = score.mid(2).section(u' ', 0, 0).toDouble();
                        // The engine resigns only when the other side leads by more than two and a
                        // half points per line, which is 47.5 on a 19-line board and 22.5 on a
                        // 9-line one.
                        if (leader == QLatin1Char(kColourLetter[1 - nEngine]) && margin > g->m_nSize * 2.5) {
                            SendToGame(*g,
                                       QStringLiteral("9 %1 has resigned the game.\r\n").arg(kEngineName));
                            EndGame(*g, EndWords(nEngine, QStringLiteral("resigns")));
                        }
                    });
                }
            });
    });
}

// Moves the game from play to scoring and clears both agreements. From here Move removes groups,
// Done collects the agreements, and Tick leaves the clocks alone. Only the players are told, not
// the observers.
void CPracticeWorld::BeginScoring(SPracticeGame &game) {
    game.m_ePhase = SPracticeGame::Scoring;
    for (SGameSide &s : game.m_side)
        s.m_bDone = false;
    SendToGame(game,
               m_eDialect == EDialect::Nngs
                   ? QStringLiteral(
                         "9 You can check your score with the score command, type 'done' when finished.\r\n")
                   : QStringLiteral("9 You can check your score with the score command.\r\n"
                                    "9 type 'done' when finished.\r\n"),
               true, false);
    if (game.m_pEngine)
        EngineScoring(game);
}

// Asks the engine for the dead stones, removes them and records its agreement. The answer may
// arrive after the game is over or gone, hence the lookup and the phase check.
void CPracticeWorld::EngineScoring(SPracticeGame &game) {
    const int nNumber = game.m_nNumber;
    game.m_pEngine->DeadStones([this, nNumber](bool bOk, const QString &answer) {
        SPracticeGame *g = Game(nNumber);
        if (!g || g->m_ePhase != SPracticeGame::Scoring)
            return;
        if (bOk) {
            for (const QString &pt : Words(answer)) {
                int x, y;
                // The answer may list several stones of one group. The first takes the whole group
                // off, so the rest are found empty and skipped, and nothing is counted twice.
                if (CGoPosition::ParsePoint(pt, g->m_nSize, x, y) && g->m_pos.At(x, y) != CGoPosition::Empty)
                    RemoveDead(*g, x, y);
            }
        }
        // Set after the removals and even if the engine gave no usable list, so that the player's
        // own "done" is enough to finish the game.
        g->m_side[g->m_nEngineColour].m_bDone = true;
        if (CPracticeSession *s = g->m_side[1 - g->m_nEngineColour].m_pSession)
            Push(s, QStringLiteral("9 %1 has typed done.\r\n").arg(kEngineName));
    });
}

void CPracticeWorld::RemoveDead(SPracticeGame &game, int x, int y) {
    // There must be a stone at the point, and its colour has to be read before the group is
    // removed, because afterwards the point is empty.
    const int nColour = game.m_pos.At(x, y);
    const int nTaken = game.m_pos.RemoveGroup(x, y);
    // Dead stones count as prisoners of the other side.
    game.m_side[nColour == CGoPosition::Black ? 1 : 0].m_nPrisoners += nTaken;
    // A removal reopens the agreement.
    for (SGameSide &s : game.m_side)
        s.m_bDone = false;
    SendToGame(game, QStringLiteral("9 Removing @ %1\r\n").arg(CGoPosition::PointText(x, y)), true, false);
    // The engine is asked about dead stones only once, so its agreement is restored at once.
    // Otherwise a removal by the player would leave the game waiting for it.
    if (game.m_pEngine)
        game.m_side[game.m_nEngineColour].m_bDone = true;
}

// The first "done" is passed on to the other player; the second finishes the scoring. Any group
// removed in between clears both flags, so both have to agree to the final position.
QString CPracticeWorld::Done(CPracticeSession *pSession, const QString &) {
    SPracticeGame *game = GameOf(pSession);
    if (!game || game->m_ePhase != SPracticeGame::Scoring)
        return QStringLiteral("5 There is nothing to agree on: the game is not being scored.\r\n");
    const int nSide = SideOf(*game, pSession);
    game->m_side[nSide].m_bDone = true;
    if (game->m_side[0].m_bDone && game->m_side[1].m_bDone) {
        FinishScoring(*game);
        return QString();
    }
    if (CPracticeSession *other = game->m_side[1 - nSide].m_pSession)
        Push(other, QStringLiteral("9 %1 has typed done.\r\n").arg(pSession->Name()));
    return QString();
}

// Each side gets its territory plus its prisoners, and White the komi too. Black with 60 and 5,
// and White with 55, 4 and a komi of 6.5, gives "W 65.5 B 65.0". The counts are also handed out
// through the two pointers, either of which may be null. ReplayStep uses the same text when a
// record ends.
QString CPracticeWorld::ScoreText(const SPracticeGame &game, double *pBlack, double *pWhite) const {
    int nBlack = 0, nWhite = 0;
    game.m_pos.CountTerritory(nBlack, nWhite);
    const double black = nBlack + game.m_side[0].m_nPrisoners;
    const double white = nWhite + game.m_side[1].m_nPrisoners + game.m_strKomi.toDouble();
    if (pBlack)
        *pBlack = black;
    if (pWhite)
        *pWhite = white;
    return QStringLiteral("W %1 B %2").arg(ScoreNumber(white), ScoreNumber(black));
}

// Counts the position both players agreed on, sends the result in the wording of the dialect, and
// only then ends the game.
void CPracticeWorld::FinishScoring(SPracticeGame &game) {
    double black = 0, white = 0;
    const QString score = ScoreText(game, &black, &white);
    if (m_eDialect == EDialect::Parts) {
        SendToGame(game, QStringLiteral("9 Game %1: %2 : %3. %4 wins.\r\n")
                             .arg(QString::number(game.m_nNumber), game.Title(), score,
                                  white > black ? game.m_side[1].m_strName : game.m_side[0].m_strName));
        EndGame(game, score);
        return;
    }
    // NNGS words a counted game as a resignation of the side that has less, then gives the score.
    const QString result = QStringLiteral("%1 resigns. %2").arg(white > black ? "Black" : "White", score);
    // The same result text goes into the block and into EndGame, so the players and everyone who
    // reads the announcement see identical words.
    SendScoreBlock(game, black, white, result);
    EndGame(game, result);
}

// NNGS's count: the two scores, then a status block of both players and the board, row by row
// (0 black, 1 white, 3 no one's, 4 white's, 5 black's).
void CPracticeWorld::SendScoreBlock(SPracticeGame &game, double black, double white, const QString &result) {
    const SGameSide &w = game.m_side[1], &b = game.m_side[0];
    QString out = QStringLiteral("20 %1 (W:O): %2 to %3 (B:#): %4\r\n")
                      .arg(w.m_strName, ScoreNumber(white), b.m_strName, ScoreNumber(black));
    // Black's status line comes before White's, although the score line above names White first.
    for (const SGameSide *s : {&b, &w}) {
        out += QStringLiteral("22 %1 %2 %3 %4 %5 T %6 %7\r\n")
                   .arg(s->m_strName, Fit(s->m_strRank, 3, true),
                        Fit(QString::number(s->m_nPrisoners), 2, true), QString::number(qMax(0, s->m_nTime)),
                        QString::number(s->m_nStones), game.m_strKomi, QString::number(game.m_nHandicap));
    }
    const QVector<int> owners = game.m_pos.Owners();
    const int n = game.m_nSize;
    // Each line sent is one column of the board, read from the top row down. The owners are stored
    // row by row, so column 3 of row 15 on a 19-line board is entry 15 * 19 + 3 = 288.
    for (int x = 0; x < n; ++x) {
        QString row;
        for (int y = n - 1; y >= 0; --y) {
            const int v = owners[y * n + x];
            const int code = v == CGoPosition::Black       ? 0
                             : v == CGoPosition::White     ? 1
                             : v == CGoPosition::BlackArea ? 5
                             : v == CGoPosition::WhiteArea ? 4
                                                           : 3;
            row += QChar(u'0' + code);
        }
        out += QStringLiteral("22 %1: %2\r\n").arg(Fit(QString::number(x), 2, true), row);
    }
    out += QStringLiteral("22 {Game %1: %2 : %3}\r\n")
               .arg(QString::number(game.m_nNumber), game.Title(), result);
    SendToGame(game, out);
}

// Allowed during play and during scoring alike, and at either player's turn, since GameOf excludes
// only games that are over.
QString CPracticeWorld::Resign(CPracticeSession *pSession, const QString &) {
    SPracticeGame *game = GameOf(pSession);
    if (!game)
        return QStringLiteral("5 You are not playing a game.\r\n");
    const int nSide = SideOf(*game, pSession);
    SendToGame(*game, QStringLiteral("9 %1 has resigned the game.\r\n").arg(pSession->Name()));
    EndGame(*game, EndWords(nSide, QStringLiteral("resigns")));
    return QString();
}

// The first argument is the side that lost, 0 for Black. It makes no difference to an adjournment,
// which names no side, and any reason other than "adjourned" and "time" is worded as a
// resignation.
QString CPracticeWorld::EndWords(int nLoser, const QString &how) const {
    const QString side = QString::fromLatin1(nLoser == 0 ? "Black" : "White");
    if (how == u"adjourned")
        return QStringLiteral("has adjourned.");
    if (how == u"time")
        return m_eDialect == EDialect::Nngs ? side + QStringLiteral(" forfeits on time.")
                                            : side + QStringLiteral(" has run out of time.");
    return side + QStringLiteral(" resigns.");
}

// Every ending goes through here. The phase is set to Over before anything is sent, so a second
// call returns at once and GameOf no longer finds the game, although it still exists until the
// timer below erases it.
void CPracticeWorld::EndGame(SPracticeGame &game, const QString &result) {
    if (game.m_ePhase == SPracticeGame::Over)
        return;
    game.m_ePhase = SPracticeGame::Over;
    const QString line =
        QStringLiteral("{Game %1: %2 : %3}\r\n").arg(QString::number(game.m_nNumber), game.Title(), result);
    if (m_eDialect == EDialect::Nngs)
        SendToGame(game, QStringLiteral("9 ") + line);
    Announce(QStringLiteral("21 ") + line);
    const int nNumber = game.m_nNumber;
    const bool bReplay = game.m_bReplay;
    // Dropped on the next turn of the loop: callers up the stack may still hold the game. Its
    // engine, if any, is told to quit and left to end on its own.
    QTimer::singleShot(0, this, [this, nNumber] { m_games.erase(nNumber); });
    if (bReplay) {
        // The residents sit down to the same record again, as a new game.
        const QStringList record = game.m_record;
        // The game will have been erased when the timer further down fires, so what the next round
        // needs is copied out now. Prisoners, moves and clocks are left behind, as the new game
        // starts afresh.
        SPracticeGame copy;
        copy.m_nSize = game.m_nSize;
        copy.m_strKomi = game.m_strKomi;
        copy.m_nHandicap = game.m_nHandicap;
        copy.m_side[0].m_strName = game.m_side[0].m_strName;
        copy.m_side[0].m_strRank = game.m_side[0].m_strRank;
        copy.m_side[1].m_strName = game.m_side[1].m_strName;
        copy.m_side[1].m_strRank = game.m_side[1].m_strRank;
        QTimer::singleShot(m_nReplayMaxMs * 2, this, [this, record, copy = std::move(copy)]() mutable {
            // NewGame gives the replay a number of its own, which the announcement and the step
            // timer below must use in place of the old one. Unlike StartReplays, nothing is
            // skipped, so viewers can follow the record from its first move.
            SPracticeGame *g = NewGame(copy.m_nSize, copy.m_strKomi, 20, 10);
            g->m_bReplay = true;
            g->m_nHandicap = copy.m_nHandicap;
            g->m_record = record;
            for (int i = 0; i < 2; ++i) {
                g->m_side[i].m_strName = copy.m_side[i].m_strName;
                g->m_side[i].m_strRank = copy.m_side[i].m_strRank;
            }
            QString error;
            if (g->m_nHandicap >= 2)
                PlayMove(*g, 0, QStringLiteral("Handicap %1").arg(g->m_nHandicap), error);
            Announce(QStringLiteral("21 {Match %1: %2 [%3] vs. %4 [%5] }\r\n")
                         .arg(QString::number(g->m_nNumber), g->m_side[1].m_strName,
                              Fit(g->m_side[1].m_strRank, 4, true), g->m_side[0].m_strName,
                              Fit(g->m_side[0].m_strRank, 4, true)));
            const int n = g->m_nNumber;
            QTimer::singleShot(m_nReplayMinMs, this, [this, n] { ReplayStep(n); });
        });
    }
}

QString CPracticeWorld::Undo(CPracticeSession *pSession, const QString &) {
    SPracticeGame *game = GameOf(pSession);
    if (!game || game->m_ePhase != SPracticeGame::Playing || game->m_moves.isEmpty() ||
        game->m_moves.last().startsWith(u'H'))
        return QStringLiteral("5 There is no move to take back.\r\n");
    // The engine's answer to the move would come after the move is gone, out of turn.
    if (game->m_bEngineThinking)
        return QStringLiteral("5 %1 is thinking; take the move back after its answer.\r\n").arg(kEngineName);
    const int nSide = SideOf(*game, pSession);
    // Against the engine the engine's answer goes too, so it is the user's turn again.
    int nTakeBack = game->m_colours.last() == nSide ? 1 : 0;
    // With an engine whose answer came last, two moves have to go: the answer and the user's move
    // before it. Between two people, a player whose opponent has already replied gets 0 here and
    // is refused below.
    if (game->m_pEngine && game->m_colours.last() != nSide && game->m_moves.size() >= 2)
        nTakeBack = 2;
    if (nTakeBack == 0)
        return QStringLiteral("5 You can only take back your own last move.\r\n");
    for (int i = 0; i < nTakeBack && !game->m_moves.isEmpty() && !game->m_moves.last().startsWith(u'H');
         ++i) {
        // One entry is taken from each of the four lists that PlayMove fills, which puts board and
        // prisoners back exactly as they were before the move.
        const QString move = game->m_moves.takeLast();
        const int nColour = game->m_colours.takeLast();
        game->m_pos = game->m_history.takeLast();
        const auto prisoners = game->m_prisonersBefore.takeLast();
        game->m_side[0].m_nPrisoners = prisoners.first;
        game->m_side[1].m_nPrisoners = prisoners.second;
        game->m_nPasses = 0;
        // PlayMove and Undo do not reach the engine by themselves, so it takes back one move for
        // each one removed here to keep its board the same as the game's.
        if (game->m_pEngine)
            game->m_pEngine->Undo();
        const QString who = game->m_side[nColour].m_strName;
        // Built after the move is gone, so the header shows the restored prisoners and the line
        // shows the move that is now last.
        const QString again = game->Header() + game->MoveLine(int(game->m_moves.size()) - 1);
        // Players and observers get different wordings of the same event, each followed by the
        // refreshed game lines. When two moves are taken back, both messages are sent twice.
        SendToGame(*game, QStringLiteral("28 %1 undid the last move (%2).\r\n").arg(who, move) + again, true,
                   false);
        SendToGame(*game,
                   QStringLiteral("28 Undo in game %1: %2:  %3\r\n")
                           .arg(QString::number(game->m_nNumber), game->Title(), move) +
                       again,
                   false, true);
    }
    return QString();
}

QString CPracticeWorld::Adjourn(CPracticeSession *pSession, const QString &) {
    SPracticeGame *game = GameOf(pSession);
    if (!game)
        return QStringLiteral("5 You are not playing a game.\r\n");
    const int nSide = SideOf(*game, pSession);
    // The request stays on the player's side, so the game is adjourned as soon as the other player
    // also asks, however many moves later. An engine agrees at once.
    game->m_side[nSide].m_bAdjourn = true;
    if (game->m_pEngine || game->m_side[1 - nSide].m_bAdjourn) {
        SendToGame(*game, QStringLiteral("9 Game %1 has been adjourned.\r\n").arg(game->m_nNumber), true,
                   false);
        EndGame(*game, EndWords(nSide, QStringLiteral("adjourned")));
        return QString();
    }
    if (CPracticeSession *other = game->m_side[1 - nSide].m_pSession)
        Push(other, QStringLiteral("9 %1 would like to adjourn the game. Use adjourn to agree.\r\n")
                        .arg(pSession->Name()));
    return QStringLiteral("9 Your request to adjourn has been sent.\r\n");
}

QString CPracticeWorld::Komi(CPracticeSession *pSession, const QString &rest) {
    SPracticeGame *game = GameOf(pSession);
    if (!game || game->m_ePhase != SPracticeGame::Playing)
        return QStringLiteral("5 You are not playing a game.\r\n");
    bool bOk = false;
    const double komi = rest.trimmed().toDouble(&bOk);
    if (!bOk || !std::isfinite(komi) || komi < -100 || komi > 100)
        return QStringLiteral("5 Usage: komi <number from -100 to 100>\r\n");
    // Stored as text with one decimal, so "7" becomes "7.0"; ScoreText turns it back into a
    // number. The change applies at once, without asking the other player.
    game->m_strKomi = QString::number(komi, 'f', 1);
    SendToGame(*game, QStringLiteral("9 Set the komi to %1.\r\n").arg(game->m_strKomi), true, false);
    return QString();
}

QString CPracticeWorld::Handicap(CPracticeSession *pSession, const QString &rest) {
    SPracticeGame *game = GameOf(pSession);
    if (!game || game->m_ePhase != SPracticeGame::Playing)
        return QStringLiteral("5 You are not playing a game.\r\n");
    if (SideOf(*game, pSession) != 0 || !game->m_moves.isEmpty())
        return QStringLiteral("5 Only Black can set the handicap, before the first move.\r\n");
    bool bOk = false;
    const int n = rest.trimmed().toInt(&bOk);
    if (!bOk || n < 2 || n > 9)
        return QStringLiteral("5 Usage: handicap <2 to 9>\r\n");
    // Has to be set before PlayMove, which takes the number of stones from this field.
    game->m_nHandicap = n;
    // The engine is given the stones one by one as Black's moves, because PlayMove only changes
    // the server's own board.
    if (game->m_pEngine) {
        for (const auto &pt : HandicapPoints(game->m_nSize, n))
            game->m_pEngine->Play(CGoPosition::Black, CGoPosition::PointText(pt.first, pt.second));
    }
    QString error;
    PlayMove(*game, 0, QStringLiteral("Handicap %1").arg(n), error);
    // The handicap is recorded as Black's move, so White is next. This starts the engine if it
    // plays White and does nothing otherwise.
    EngineTurn(*game);
    return QString();
}

// --- Clocks ---

void CPracticeWorld::EnterByoYomi(SPracticeGame &game, int nColour) {
    // Setting the stone count to 25 also marks the change of period: Tick and PlayMove take a
    // count below 0 as main time.
    SGameSide &side = game.m_side[nColour];
    side.m_nTime = game.m_nByoMinutes * 60;
    side.m_nStones = 25;
    if (m_eDialect == EDialect::Parts) {
        if (side.m_pSession)
            Push(side.m_pSession, QStringLiteral("9 秒読みになりました。25手を%1分で打ってください。\r\n")
                                      .arg(game.m_nByoMinutes));
        return;
    }
    // NNGS's two sentences come on one line.
    const QString line =
        QStringLiteral("9 The player %1 is now in byo-yomi.9 %2 25 stones and %3 minutes.\r\n");
    const QString minutes = QString::number(game.m_nByoMinutes);
    if (side.m_pSession)
        Push(side.m_pSession, line.arg(side.m_strName, QStringLiteral("You have"), minutes));
    const QString other = line.arg(side.m_strName, QStringLiteral("He has"), minutes);
    if (CPracticeSession *s = game.m_side[1 - nColour].m_pSession)
        Push(s, other);
    for (CPracticeSession *o : std::as_const(game.m_observers))
        Push(o, other);
}

// Takes one second from the clock of the side to move in each live game, so it has to be called
// once a second. Clocks stand still until the first move is recorded, and again during scoring.
void CPracticeWorld::Tick() {
    for (const auto &[nNumber, game] : m_games) {
        if (game->m_bReplay || game->m_ePhase != SPracticeGame::Playing || game->m_moves.isEmpty())
            continue;
        SGameSide &side = game->m_side[game->ToMove()];
        if (side.m_pSession == nullptr)
            continue; // the engine does not run out of time
        --side.m_nTime;
        // The one-minute warning belongs to main time only, and m_bWarned keeps it from being sent
        // again to the same side.
        if (side.m_nStones < 0 && side.m_nTime == 60 && !side.m_bWarned && m_eDialect == EDialect::Parts) {
            side.m_bWarned = true;
            Push(side.m_pSession, QStringLiteral("9 残り1分になりました。\r\n"));
        }
        if (side.m_nTime > 0)
            continue;
        // The end of main time leads into byo-yomi if the game has any. Without it, or when a
        // byo-yomi period runs out with stones still to play, the side loses on time.
        if (side.m_nStones < 0 && game->m_nByoMinutes > 0) {
            EnterByoYomi(*game, game->ToMove());
            continue;
        }
        // This is possible inside the loop because EndGame only marks the game and leaves the
        // erasing to a timer. Erasing it here would invalidate the iterator over m_games.
        EndGame(*game, EndWords(game->ToMove(), QStringLiteral("time")));
    }
}
