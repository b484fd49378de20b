#include "ScriptedServer.h"

#include <QThread>

bool PumpUntil(const std::function<bool()> &pred, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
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
        connect(s, &QTcpSocket::readyRead, this, [this, s] { m_received += s->readAll(); });
        connect(s, &QTcpSocket::disconnected, this, [this, s] {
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

void CScriptedServer::CloseClient() {
    if (m_pClient)
        m_pClient->disconnectFromHost();
}
