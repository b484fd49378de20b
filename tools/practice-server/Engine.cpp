/*
 * Supplies the opponent's moves, dead stones and score estimates, either from an external process
 * speaking the Go Text Protocol or from a random player of legal moves. Commands to the process go
 * through one function that queues a callback for each, and answers are matched to callbacks
 * purely by order. A second board with its history is kept here in both modes, so the random
 * player can carry on from the current position when the process ends. Callbacks run from the
 * event loop.
 */
#include "Engine.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>

// The process gets no parent on purpose: as a child it would be destroyed together with this
// object, while the destructor needs it to live on until it has quit.
CEngine::CEngine(const QString &strProgram, int nLevel, int nSize, const QString &strKomi, int nHandicap,
                 QObject *pParent)
    : QObject(pParent), m_pProcess(new QProcess), m_pos(nSize) {
    // The own board gets its handicap stones even when an engine runs, since the built-in player
    // may have to continue from it later.
    for (const auto &pt : HandicapPoints(nSize, nHandicap))
        m_pos.Place(CGoPosition::Black, pt.first, pt.second);
    if (!strProgram.isEmpty() && QFileInfo(strProgram).isExecutable()) {
        m_pProcess->setProgram(strProgram);
        m_pProcess->setArguments({QStringLiteral("--mode"), QStringLiteral("gtp"), QStringLiteral("--level"),
                                  QString::number(nLevel)});
        m_pProcess->setProcessChannelMode(QProcess::SeparateChannels);
        m_pProcess->setStandardErrorFile(QProcess::nullDevice());
        // Connected before start(), so a failure to start is seen too. A crash can raise both
        // errorOccurred and finished; the second FailAll then finds an empty queue and does
        // nothing.
        connect(m_pProcess, &QProcess::readyReadStandardOutput, this, &CEngine::OnReadyRead);
        connect(m_pProcess, &QProcess::errorOccurred, this, [this](QProcess::ProcessError) { FailAll(); });
        connect(m_pProcess, &QProcess::finished, this, [this] { FailAll(); });
        m_pProcess->start();
        if (m_pProcess->waitForStarted(3000)) {
            m_bExternal = true;
            // Even an answer nobody needs must take a place in the queue, or the next answer would
            // go to the wrong callback.
            const auto ignore = [](bool, const QString &) {};
            Send(QStringLiteral("boardsize %1").arg(nSize), ignore);
            Send(QStringLiteral("clear_board"), ignore);
            Send(QStringLiteral("komi %1").arg(strKomi), ignore);
            if (nHandicap >= 2)
                Send(QStringLiteral("fixed_handicap %1").arg(nHandicap), ignore);
        }
    }
}

CEngine::~CEngine() {
    // Dropped first, so no caller is called back for an engine that is going away.
    m_pending.clear();
    QProcess *pProcess = m_pProcess;
    pProcess->disconnect(this);
    if (pProcess->state() == QProcess::NotRunning) {
        delete pProcess;
        return;
    }
    // The server does not wait for an engine to end: it is told to quit and ends on its own, or is
    // killed when it takes too long. A process that will not die is left to the system.
    // The application holds it meanwhile, so that one still quitting when the program ends goes too.
    pProcess->setParent(QCoreApplication::instance());
    connect(pProcess, &QProcess::finished, pProcess, &QObject::deleteLater);
    // The process is the timer's context: if it ends and is deleted within the grace time, the
    // kill never runs.
    QTimer::singleShot(kQuitGraceMs, pProcess, [pProcess] { pProcess->kill(); });
    pProcess->write("quit\n");
    pProcess->closeWriteChannel();
}

QString CEngine::FindDefaultProgram() {
    QString path = QStandardPaths::findExecutable(QStringLiteral("gnugo"));
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(
            QStringLiteral("gnugo"), {QStringLiteral("/usr/games"), QStringLiteral("/usr/local/games")});
    return path;
}

void CEngine::Send(const QString &command, Reply reply) {
    // Every command needs exactly one queued reply, in the order written; OnReadyRead relies on
    // nothing else to pair them.
    m_pending.enqueue(std::move(reply));
    m_pProcess->write(command.toLatin1() + '\n');
}

void CEngine::OnReadyRead() {
    m_buffer += m_pProcess->readAllStandardOutput();
    // Each answer is "= text" or "? text" closed by an empty line.
    for (;;) {
        // Output may arrive in pieces or several answers at once, so an unfinished one stays in
        // the buffer. "= D4\n\n" gives bOk true and "D4"; a list over several lines keeps its
        // single line breaks.
        const qsizetype end = m_buffer.indexOf("\n\n");
        if (end < 0)
            return;
        const QString answer = QString::fromLatin1(m_buffer.left(end)).trimmed();
        m_buffer.remove(0, end + 2);
        if (m_pending.isEmpty())
            continue;
        // Taken off the queue before it is called, so a callback may send further commands.
        Reply reply = m_pending.dequeue();
        const bool bOk = answer.startsWith(u'=');
        reply(bOk, answer.mid(1).trimmed());
    }
}

void CEngine::FailAll() {
    // Callers hear of the failure later, on the event loop, never inside their own call.
    QQueue<Reply> pending;
    // The swap empties the queue before any callback runs, and clearing m_bExternal sends later
    // requests to the built-in player.
    pending.swap(m_pending);
    m_bExternal = false;
    for (Reply &reply : pending)
        QTimer::singleShot(0, this, [reply] { reply(false, QString()); });
}

void CEngine::Track(int nColour, const QString &move) {
    // The snapshot is taken even if the move turns out to be a pass or is refused, so that one
    // Undo always matches one tracked move.
    m_history.append(m_pos);
    int x, y;
    if (CGoPosition::ParsePoint(move, m_pos.Size(), x, y))
        m_pos.Play(nColour, x, y);
    else
        m_pos.Pass();
}

void CEngine::Play(int nColour, const QString &move) {
    Track(nColour, move);
    if (m_bExternal)
        Send(QStringLiteral("play %1 %2").arg(nColour == CGoPosition::Black ? "black" : "white", move),
             [](bool, const QString &) {});
}

void CEngine::Undo() {
    if (!m_history.isEmpty())
        m_pos = m_history.takeLast();
    if (m_bExternal)
        Send(QStringLiteral("undo"), [](bool, const QString &) {});
}

void CEngine::GenMove(int nColour, Reply reply) {
    if (m_bExternal) {
        Send(QStringLiteral("genmove %1").arg(nColour == CGoPosition::Black ? "black" : "white"),
             [this, nColour, reply](bool bOk, const QString &answer) {
                 // An engine that died mid-game hands over to the built-in player.
                 QString move = answer;
                 // The engine has already put its own move on its board, so only the position here
                 // is updated and no "play" is sent.
                 if (bOk)
                     Track(nColour, move);
                 else
                     move = BuiltInMove(nColour);
                 reply(true, move);
             });
        return;
    }
    // The board changes at once; only the callback waits for the event loop.
    const QString move = BuiltInMove(nColour);
    QTimer::singleShot(0, this, [reply, move] { reply(true, move); });
}

QString CEngine::BuiltInMove(int nColour) {
    // Any legal point that is not one of its own eyes, picked at random; a pass when none is left.
    QVector<QPair<int, int>> candidates;
    const int n = m_pos.Size();
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            if (m_pos.At(x, y) != CGoPosition::Empty)
                continue;
            // Stays true when every neighbour on the board is a stone of nColour. Edges do not
            // count against it, so a corner point needs just two such stones.
            bool bOwnEye = true;
            const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto &dd : d) {
                const int nx = x + dd[0], ny = y + dd[1];
                if (m_pos.OnBoard(nx, ny) && m_pos.At(nx, ny) != nColour)
                    bOwnEye = false;
            }
            if (!bOwnEye && m_pos.IsLegal(nColour, x, y))
                candidates.append({x, y});
        }
    }
    // Saved before a pass as well, as Undo takes back one entry per turn.
    m_history.append(m_pos);
    if (candidates.isEmpty()) {
        m_pos.Pass();
        return QStringLiteral("PASS");
    }
    // m_random starts from a fixed seed, so the same course of calls gives the same moves.
    const auto pt = candidates[int(m_random.bounded(int(candidates.size())))];
    m_pos.Play(nColour, pt.first, pt.second);
    return CGoPosition::PointText(pt.first, pt.second);
}

void CEngine::DeadStones(Reply reply) {
    if (m_bExternal) {
        Send(QStringLiteral("final_status_list dead"), reply);
        return;
    }
    // Success with an empty text means no dead stones, whereas EstimateScore reports failure
    // because the built-in player has no estimate.
    QTimer::singleShot(0, this, [reply] { reply(true, QString()); });
}

void CEngine::EstimateScore(Reply reply) {
    if (m_bExternal) {
        Send(QStringLiteral("estimate_score"), reply);
        return;
    }
    QTimer::singleShot(0, this, [reply] { reply(false, QString()); });
}
