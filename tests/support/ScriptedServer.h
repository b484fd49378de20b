#pragma once
#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>

// Runs the event loop until pred holds or the time is up; returns pred's last value.
bool PumpUntil(const std::function<bool()> &pred, int timeoutMs = 5000);

// A server on 127.0.0.1 that sends chosen bytes in chosen chunks and records every byte the
// client sends. It runs in the test's own event loop, beside the client.
class CScriptedServer : public QObject {
    Q_OBJECT

public:
    CScriptedServer();

    quint16 Port() const { return m_server.serverPort(); }
    bool WaitForClient(int timeoutMs = 5000);
    bool HasClient() const { return m_pClient != nullptr; }

    // Sends one chunk and waits until the client has read everything sent so far, so every chunk
    // reaches the client as a read of its own.
    void SendChunk(const QByteArray &bytes);
    // Waits until the client has sent at least n bytes in all.
    bool WaitForBytes(qsizetype n, int timeoutMs = 5000);
    // Waits until the client has closed its end.
    bool WaitForClientClosed(int timeoutMs = 5000);
    void CloseClient();
    // Closes with SO_LINGER 0, so the client gets a reset (RST) instead of an orderly end.
    void ResetClient();

    QByteArray m_received;
    // Set by the test: how many bytes the client has read so far, so SendChunk can wait for them.
    std::function<qint64()> m_clientReceived;
    qint64 m_nSent = 0;

private:
    QTcpServer m_server;
    QPointer<QTcpSocket> m_pClient;
    bool m_bClientClosed = false;
};
