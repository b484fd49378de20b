/*
 * Runs the server end of a connection in the same thread as the client under test. Every wait goes
 * through PumpUntil, since a blocking wait would stop the client as well. The socket handlers fill
 * m_received and m_bClientClosed, which the waits then poll. Both byte totals run on across
 * connections.
 */
#include "ScriptedServer.h"

#include <QThread>

#include <sys/socket.h>

bool PumpUntil(const std::function<bool()> &pred, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the clock, so one that already holds returns true without
    // processing events.
    while (!pred()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::usleep(200);
    }
    return true;
}

CScriptedServer::CScriptedServer() {
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        QTcpSocket *s = m_server.nextPendingConnection();
        if (!s)
            return;
        m_pClient = s;
        m_bClientClosed = false;
        connect(s, &QTcpSocket::readyRead, this, [this, s] { m_received += s->readAll(); });
        connect(s, &QTcpSocket::disconnected, this, [this, s] {
            // Collects bytes that arrived together with the close; reading a closed device would
            // only give a warning.
            if (s->isOpen())
                m_received += s->readAll();
            m_bClientClosed = true;
        });
    });
}

bool CScriptedServer::WaitForClient(int timeoutMs) {
    return PumpUntil([this] { return m_pClient != nullptr; }, timeoutMs);
}

void CScriptedServer::SendChunk(const QByteArray &bytes) {
    if (!m_pClient)
        return;
    m_pClient->write(bytes);
    m_nSent += bytes.size();
    m_pClient->flush();
    // The client may disconnect during the wait, so the pointer is tested again each time.
    PumpUntil([this] { return !m_pClient || m_pClient->bytesToWrite() == 0; });
    if (m_clientReceived)
        PumpUntil([this] { return m_clientReceived() >= m_nSent; });
}

bool CScriptedServer::WaitForBytes(qsizetype n, int timeoutMs) {
    return PumpUntil([this, n] { return m_received.size() >= n; }, timeoutMs);
}

bool CScriptedServer::WaitForClientClosed(int timeoutMs) {
    return PumpUntil([this] { return m_bClientClosed; }, timeoutMs);
}

// Both closes forget the client, so WaitForClient waits for the next connection.
void CScriptedServer::CloseClient() {
    if (m_pClient)
        m_pClient->disconnectFromHost();
    m_pClient = nullptr;
}

void CScriptedServer::ResetClient() {
    if (!m_pClient)
        return;
    // Must be set before abort(), which closes the descriptor.
    const linger noLinger{1, 0};
    setsockopt(int(m_pClient->socketDescriptor()), SOL_SOCKET, SO_LINGER, &noLinger, sizeof noLinger);
    m_pClient->abort();
    m_pClient = nullptr;
}
