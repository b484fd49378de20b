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

    void Join(CPracticeSession *pSession);
    void Leave(CPracticeSession *pSession);
    // A command after login: answers on the session, ending with the prompt.
    void Command(CPracticeSession *pSession, const QString &text);

    // A login name already used by a user or a resident.
    bool IsNameTaken(const QString &name) const { return IsOnLine(name); }
    // For the server's own tests and notes.
    int GameCount() const { return int(m_games.size()); }
    const SPracticeGame *FindGame(int nNumber) const;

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

    // Commands.
    QString Who(CPracticeSession *pSession) const;
    QString Games(int nOnly) const;
    QString Stats(CPracticeSession *pSession, const QString &name) const;
    QString Tell(CPracticeSession *pSession, const QString &rest);
    QString Say(CPracticeSession *pSession, const QString &rest);
    QString Kibitz(CPracticeSession *pSession, const QString &rest);
    QString Observe(CPracticeSession *pSession, const QString &rest, bool bToggle);
    QString Refresh(const QString &rest) const;
    QString Match(CPracticeSession *pSession, const QString &cmd, const QString &rest);
    QString Decline(CPracticeSession *pSession, const QString &rest);
    QString Move(CPracticeSession *pSession, const QString &point);
    QString Pass(CPracticeSession *pSession);
    QString Done(CPracticeSession *pSession);
    QString Resign(CPracticeSession *pSession);
    QString Undo(CPracticeSession *pSession);
    QString Adjourn(CPracticeSession *pSession);
    QString Komi(CPracticeSession *pSession, const QString &rest);
    QString Handicap(CPracticeSession *pSession, const QString &rest);
    QString Channel(CPracticeSession *pSession, const QString &rest);
    QString ChannelList() const;

    // Games.
    SPracticeGame *NewGame(int nSize, const QString &strKomi, int nMinutes, int nByoMinutes);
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
    void EngineTurn(SPracticeGame &game);
    void EngineScoring(SPracticeGame &game);
    void ReplayStep(int nNumber);
    void Tick();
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
    QMap<int, SPracticeGame *> m_games; // owned
    QList<SOffer> m_offers;
    QMap<int, QList<CPracticeSession *>> m_channels;
    int m_nNextGame = 20;
    QString m_strEngineProgram;
    int m_nEngineLevel = 1;
    int m_nEngineDelayMs = 400;
    int m_nReplayMinMs = 2500;
    int m_nReplayMaxMs = 6000;
    QTimer m_clock; // one tick a second for every clock
};
