#pragma once
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>

#include <map>
#include <memory>

#include "GoPosition.h"

class CEngine;
class CPracticeSession;

// One player's side of a game.
struct SGameSide {
    QString m_strName;
    QString m_strRank;
    CPracticeSession *m_pSession = nullptr; // null for a resident or the engine
    int m_nTime = 0;                        // seconds left in the current period
    int m_nStones = -1;                     // byo-yomi stones still to play, -1 = main time
    int m_nPrisoners = 0;                   // stones this side has taken
    bool m_bDone = false;                   // agreed to the scoring
    bool m_bWarned = false;                 // told that one minute is left
    bool m_bAdjourn = false;                // asked to adjourn
};

// A game on the server: a replayed record between residents, a game between two users, or a game
// against the engine.
struct SPracticeGame {
    enum EPhase { Playing, Scoring, Over };

    int m_nNumber = 0;
    int m_nSize = 19;
    QString m_strKomi = QStringLiteral("0.5");
    int m_nHandicap = 0;
    int m_nByoMinutes = 10;
    SGameSide m_side[2];                        // [0] black, [1] white
    QStringList m_moves;                        // text of server move n: "D4", "Pass" or "Handicap 4"
    QVector<int> m_colours;                     // the colour of move n, 0 black, 1 white
    QVector<CGoPosition> m_history;             // the position before move n, for undo
    QVector<QPair<int, int>> m_prisonersBefore; // both prisoner counts before move n
    CGoPosition m_pos;
    EPhase m_ePhase = Playing;
    int m_nPasses = 0;
    QList<CPracticeSession *> m_observers;
    // A replay: the record's moves and the next one to play.
    bool m_bReplay = false;
    QStringList m_record;
    int m_nRecordNext = 0;
    std::unique_ptr<CEngine> m_pEngine; // the engine's side, if any
    int m_nEngineColour = -1;           // 0 black, 1 white
    bool m_bEngineThinking = false;

    int ToMove() const;
    QString Header() const;
    QString MoveLine(int n) const;
    QString AllMoves() const;
    QString Title() const; // "white vs black"
};

// The lines and commands the server speaks: NNGS's exactly (its banner, its answers to unknown
// commands and wrong arguments, no ematch, fmatch, record, tempo ...), or the forms the client's own
// protocol description uses (ematch, fmatch, a match with four numbers, record, tempo, vars ...).
enum class EDialect { Nngs, Parts };

// Everything the practice server's users share: who is on line, the games, match offers and
// channels. Sessions hand it each command after login; it answers and tells the others.
class CPracticeWorld : public QObject {
    Q_OBJECT

public:
    explicit CPracticeWorld(QObject *pParent = nullptr);
    ~CPracticeWorld() override;

    // The engine that plays as the resident "gnugo"; empty for the built-in player.
    void SetEngineProgram(const QString &strProgram, int nLevel);
    // Milliseconds between two moves of a replayed game; tests make it quick.
    void SetReplayPace(int nMinMs, int nMaxMs);
    void SetEngineDelay(int nMs) { m_nEngineDelayMs = nMs; }
    // Starts the residents' replayed games.
    void StartReplays();
    void SetDialect(EDialect eDialect) { m_eDialect = eDialect; }
    EDialect Dialect() const { return m_eDialect; }
    // The number the next new game gets (tests start above 99).
    void SetNextGame(int nNumber) { m_nNextGame = nNumber; }

    void Join(CPracticeSession *pSession);
    void Leave(CPracticeSession *pSession);
    // A command after login: answers on the session, ending with the prompt.
    void Command(CPracticeSession *pSession, const QString &text);

    // A login name already used by a user or a resident.
    bool IsNameTaken(const QString &name) const { return IsOnLine(name); }
    // For the server's own tests and notes.
    int GameCount() const { return int(m_games.size()); }
    const SPracticeGame *FindGame(int nNumber) const;
    // One second of every clock; the timer calls it once a second.
    void Tick();

    static constexpr const char16_t *kEngineName = u"gnugo";

private:
    struct SResident {
        QString m_strName;
        QString m_strRank;
        QChar m_cStatus;
    };
    struct SOffer {
        QString m_strFrom; // who asked
        QString m_strTo;
        int m_nToColour; // the colour the receiver would play: 0 black, 1 white
        int m_nSize;
        int m_nMinutes;
        int m_nByoMinutes;
    };

    // Commands: each takes the session and the text after the command word, and returns the answer.
    using Handler = QString (CPracticeWorld::*)(CPracticeSession *, const QString &);
    struct SCommand;
    static const SCommand kCommands[];
    static QString ArgumentsUsage(const char *pArgs);
    static bool ArgumentsFit(const char *pArgs, const QString &rest);
    QString Who(CPracticeSession *pSession, const QString &rest);
    QString Games(CPracticeSession *pSession, const QString &rest);
    QString Stats(CPracticeSession *pSession, const QString &rest);
    QString Tell(CPracticeSession *pSession, const QString &rest);
    QString Say(CPracticeSession *pSession, const QString &rest);
    QString Kibitz(CPracticeSession *pSession, const QString &rest);
    QString Shout(CPracticeSession *pSession, const QString &rest);
    QString Observe(CPracticeSession *pSession, const QString &rest);
    QString Unobserve(CPracticeSession *pSession, const QString &rest);
    QString Refresh(CPracticeSession *pSession, const QString &rest);
    QString Match(CPracticeSession *pSession, const QString &rest);
    QString EMatch(CPracticeSession *pSession, const QString &rest);
    QString Decline(CPracticeSession *pSession, const QString &rest);
    QString Pass(CPracticeSession *pSession, const QString &rest);
    QString Done(CPracticeSession *pSession, const QString &rest);
    QString Resign(CPracticeSession *pSession, const QString &rest);
    QString Undo(CPracticeSession *pSession, const QString &rest);
    QString Adjourn(CPracticeSession *pSession, const QString &rest);
    QString Komi(CPracticeSession *pSession, const QString &rest);
    QString Handicap(CPracticeSession *pSession, const QString &rest);
    QString Channel(CPracticeSession *pSession, const QString &rest);
    QString ChannelList(CPracticeSession *pSession, const QString &rest);
    QString Results(CPracticeSession *pSession, const QString &rest);
    QString Variables(CPracticeSession *pSession, const QString &rest);
    QString Stored(CPracticeSession *pSession, const QString &rest);
    QString NoRecords(CPracticeSession *pSession, const QString &rest);
    QString Help(CPracticeSession *pSession, const QString &rest);
    QString Nothing(CPracticeSession *pSession, const QString &rest);
    QString Move(CPracticeSession *pSession, const QString &point);
    QString MatchWith(CPracticeSession *pSession, const QString &name, int nMyColour,
                      const QStringList &terms, bool bExactTerms);

    // Games.
    SPracticeGame *NewGame(int nSize, const QString &strKomi, int nMinutes, int nByoMinutes);
    SPracticeGame *Game(int nNumber) const;
    SPracticeGame *GameOf(CPracticeSession *pSession) const;
    SPracticeGame *GameOfName(const QString &name) const;
    int SideOf(const SPracticeGame &game, CPracticeSession *pSession) const;
    void StartGame(const SOffer &offer, CPracticeSession *pFrom, CPracticeSession *pTo);
    void StartEngineGame(CPracticeSession *pSession, const SOffer &offer);
    // Records move text for nColour and sends the header and move to everyone in the game.
    bool PlayMove(SPracticeGame &game, int nColour, const QString &text, QString &error);
    void SendToGame(const SPracticeGame &game, const QString &lines, bool bPlayers = true,
                    bool bObservers = true);
    void BeginScoring(SPracticeGame &game);
    void RemoveDead(SPracticeGame &game, int x, int y);
    void FinishScoring(SPracticeGame &game);
    void EndGame(SPracticeGame &game, const QString &result);
    // NNGS's words for a game that ends otherwise than by scoring: "White resigns.", "Black forfeits
    // on time.", "has adjourned."; the practice server's own in the other dialect.
    QString EndWords(int nLoser, const QString &how) const;
    void SendScoreBlock(SPracticeGame &game, double black, double white, const QString &result);
    void EnterByoYomi(SPracticeGame &game, int nColour);
    void EngineTurn(SPracticeGame &game);
    void EngineScoring(SPracticeGame &game);
    void ReplayStep(int nNumber);
    QString ScoreText(const SPracticeGame &game, double *pBlack = nullptr, double *pWhite = nullptr) const;

    void Announce(const QString &line, CPracticeSession *pExcept = nullptr);
    // Sends lines a session did not ask for, with their prompt.
    void Push(CPracticeSession *pSession, const QString &lines);
    CPracticeSession *FindSession(const QString &name) const;
    const SResident *FindResident(const QString &name) const;
    bool IsOnLine(const QString &name) const;
    QString RankOf(const QString &name) const;

    QList<CPracticeSession *> m_sessions;
    CPracticeSession *m_pAnswering = nullptr; // the session whose command is being answered
    QVector<SResident> m_residents;
    std::map<int, std::unique_ptr<SPracticeGame>> m_games;
    QList<SOffer> m_offers;
    QMap<int, QList<CPracticeSession *>> m_channels;
    int m_nNextGame = 20;
    QString m_strEngineProgram;
    int m_nEngineLevel = 1;
    int m_nEngineDelayMs = 400;
    int m_nReplayMinMs = 2500;
    int m_nReplayMaxMs = 6000;
    QTimer m_clock; // one tick a second for every clock
    EDialect m_eDialect = EDialect::Nngs;
};
