#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTcpServer>

#include <utility>

#include "PracticeWorld.h"

class QTcpSocket;

// One line as the client wrote it.
struct SClientLine {
    QString m_strText;
    bool m_bTyped = false;   // code page 932 ending in CR LF; otherwise UTF-16LE ending in the unit CR
    bool m_bTooLong = false; // the line passed the limit and was thrown away; m_strText is empty
};

// Cuts a client's byte stream into lines. The client mixes two forms on one connection: the lines it
// composes are UTF-16LE units closed by the unit CR (0D 00), the lines the user typed are code page 932
// closed by CR LF. Each line is told apart on its own. At most kMaxLineBytes of an unfinished line are
// kept, so no input can make the buffer grow without bound.
class CLineReader {
public:
    static constexpr qsizetype kMaxLineBytes = 64 * 1024;

    void Append(const QByteArray &bytes) { m_buf += bytes; }
    // Takes the next complete line; false when none is complete yet.
    bool Next(SClientLine &line);
    qsizetype Buffered() const { return m_buf.size(); }

private:
    enum EForm { FormUnknown, FormCommand, FormTyped };

    QByteArray m_buf;
    // While a too long line is being skipped: its form, so that its end is found with the right rule.
    EForm m_eSkipForm = FormUnknown;
};

// A small server on 127.0.0.1 that logs anyone in and answers the common commands with made-up
// players and games, for demonstrations and manual testing of the client.
class CPracticeServer : public QObject {
    Q_OBJECT

public:
    static constexpr int kMaxClients = 32;

    explicit CPracticeServer(QObject *pParent = nullptr);
    ~CPracticeServer() override;

    // Listens on 127.0.0.1 only; port 0 takes any free port.
    bool Listen(quint16 nPort);
    quint16 Port() const { return m_server.serverPort(); }
    QString ErrorString() const { return m_server.errorString(); }
    int ClientCount() const { return m_nClients; }
    // Progress notes (connections, logins) go to standard error unless this is off.
    void SetVerbose(bool bVerbose) { m_bVerbose = bVerbose; }
    CPracticeWorld &World() { return m_world; }

private:
    void OnNewConnection();

    CPracticeWorld m_world;
    QTcpServer m_server;
    int m_nClients = 0;
    bool m_bVerbose = true;
};

// One connected client and its own state. Without a socket it is a scripted session: Feed gives it
// bytes as from a client, and what it would send collects in Output (the fuzz target drives the
// world this way).
class CPracticeSession : public QObject {
    Q_OBJECT

public:
    // Output a client leaves unread beyond this is cut off: it is reading nothing while the others'
    // games and talk go on. The socket's own send buffer is kept small so that the unread output
    // shows here, not in the system's buffers.
    static constexpr qint64 kMaxUnreadOutput = 1024 * 1024;
    static constexpr int kSocketSendBuffer = 64 * 1024;

    CPracticeSession(QTcpSocket *pSocket, CPracticeWorld *pWorld, bool bVerbose, QObject *pParent);
    ~CPracticeSession() override;

    const QString &Name() const { return m_strName; }
    // Lines in code page 932; dropped once the client has closed.
    void Send(const QString &lines);

    // A scripted session's input and output.
    void Feed(const QByteArray &bytes);
    QString TakeOutput() { return std::exchange(m_strOutput, QString()); }

private:
    enum EStage { StageName, StagePassword, StageLoggedIn };

    void Pump();
    void HandleLine(const SClientLine &line);
    void RunCommand(const QString &text);
    void SendWithPrompt(const QString &lines) { Send(lines + QStringLiteral("1 5\r\n")); }

    QTcpSocket *m_pSocket;
    CPracticeWorld *m_pWorld;
    bool m_bJoined = false;
    CLineReader m_reader;
    EStage m_eStage = StageName;
    QString m_strName;
    bool m_bClosing = false;
    bool m_bVerbose;
    QString m_strOutput; // a scripted session's output, its newest part
};
