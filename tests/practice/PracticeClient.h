#pragma once
// A raw protocol client of the practice server, for its tests.
#include <QHostAddress>
#include <QStringList>
#include <QTcpSocket>

#include "support/Commands.h"
#include "support/ScriptedServer.h"
#include "text/Cp932.h"

// The client's typed form: code page 932 closed by CR LF.
inline QByteArray TypedBytes(const QString &text) {
    return Utf16ToCp932(text + QStringLiteral("\r\n"));
}

// A client of the practice server that collects what the server sends, decoded.
class CClient {
public:
    explicit CClient(quint16 nPort) { m_socket.connectToHost(QHostAddress::LocalHost, nPort); }

    bool Connected() {
        return PumpUntil([this] { return m_socket.state() == QAbstractSocket::ConnectedState; });
    }
    void Send(const QByteArray &bytes) { m_socket.write(bytes); }
    void Login(const QString &name) {
        Send(CommandBytes(name) + CommandBytes("secret") + CommandBytes("set client on") +
             CommandBytes("term J"));
    }
    QString Received() { return Cp932ToUtf16(m_received += m_socket.readAll()); }
    // Waits until the text received so far holds n prompts.
    bool WaitForPrompts(int n) {
        return PumpUntil([this, n] { return Received().count(QStringLiteral("1 5\r\n")) >= n; });
    }
    // Forgets what has arrived so far.
    void Clear() {
        Received();
        m_received.clear();
    }
    QStringList Lines() { return Received().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts); }
    // Waits until a received line begins with the text; the time-out is generous for engine games.
    bool WaitForLine(const QString &start, int timeoutMs = 10000) {
        return PumpUntil(
            [this, start] {
                for (const QString &l : Lines()) {
                    if (l.startsWith(start))
                        return true;
                }
                return false;
            },
            timeoutMs);
    }
    bool Has(const QString &line) { return Lines().contains(line); }

    QTcpSocket m_socket;
    QByteArray m_received;
};
