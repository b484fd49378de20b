#pragma once
#include <QObject>
#include <QProcess>
#include <QQueue>
#include <QRandomGenerator>
#include <QStringList>

#include <functional>

#include "GoPosition.h"

// The resident opponent's player: an engine spoken to over the Go Text Protocol when one is
// installed, else a simple built-in player of legal moves. Every answer comes back through a
// callback on the event loop; nothing here blocks the server.
class CEngine : public QObject {
    Q_OBJECT

public:
    using Reply = std::function<void(bool bOk, const QString &answer)>;
    // How long an engine told to quit may take before it is killed.
    static constexpr int kQuitGraceMs = 2000;

    // The engine program; empty or missing means the built-in player.
    CEngine(const QString &strProgram, int nLevel, int nSize, const QString &strKomi, int nHandicap,
            QObject *pParent = nullptr);
    ~CEngine() override;

    bool IsExternal() const { return m_bExternal; }
    // The opponent's move ("D4" or "Pass"), so the engine's board follows the game.
    void Play(int nColour, const QString &move);
    void Undo();
    // A move for nColour: "D4", "PASS" or "resign".
    void GenMove(int nColour, Reply reply);
    // The points of the dead stones at the end, one per line.
    void DeadStones(Reply reply);
    // "B+12.5" or "W+3.5", the engine's view of the score.
    void EstimateScore(Reply reply);

    // Where the engine is found when the server was not told: GNU Go's usual places.
    static QString FindDefaultProgram();

private:
    void Send(const QString &command, Reply reply);
    void OnReadyRead();
    void FailAll();
    // Keeps the own position in step with a move played, undoable.
    void Track(int nColour, const QString &move);
    QString BuiltInMove(int nColour);

    // Owned until the engine ends; then it quits on its own time and deletes itself.
    QProcess *m_pProcess;
    bool m_bExternal = false;
    QByteArray m_buffer;
    QQueue<Reply> m_pending;
    // The built-in player's own board and history.
    CGoPosition m_pos;
    QVector<CGoPosition> m_history;
    QRandomGenerator m_random{20261217};
};
