#pragma once
#include <QObject>
#include <QPointer>
#include <QString>

class QTcpSocket;
class CSabrelView;

// The one server connection. It forwards three notifications to the view: connected, data
// arrived and closed. Reading and writing go straight to the socket.
class CSock : public QObject {
    Q_OBJECT

public:
    static constexpr qint64 kReadBufferSize = 64 * 1024;

    CSock() = default;
    ~CSock() override;

    CSabrelView *m_pView = nullptr;

    // Makes a fresh socket; one from an earlier attempt is let go.
    void Create();
    void Connect(const QString &host, quint16 port);
    // Reads at most nMax bytes; -1 when the socket cannot be read.
    qint64 Receive(char *pBuf, qint64 nMax);
    qint64 BytesAvailable() const;
    // Bytes read from the server since the program started.
    qint64 TotalReceived() const { return m_nTotalReceived; }
    qint64 Send(const QByteArray &bytes);
    // Writes what is queued, then lets the connection go; no notification follows.
    void Close();

    // Notifications; an error code other than 0 does not reach the view as such.
    virtual void OnReceive(int nErrorCode);
    virtual void OnConnect(int nErrorCode);
    virtual void OnClose(int nErrorCode);

private:
    void Release();

    QPointer<QTcpSocket> m_pSocket;
    QString m_strLastError;
    bool m_bReceiveQueued = false;
    qint64 m_nTotalReceived = 0;
};
