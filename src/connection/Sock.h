#pragma once
#include <QObject>
#include <QPointer>
#include <QString>

class QTcpSocket;
class QTimer;

// The one server connection. It knows nothing of who listens: it emits what happened (connected,
// data ready, closed) and the owner reads, writes and decides.
class CSock : public QObject {
    Q_OBJECT

public:
    // What Qt takes from the kernel at one time: a quarter of a megabyte is several turns of
    // routing, and copying more at once only lengthens the turn that does it.
    static constexpr qint64 kReadBufferSize = 256 * 1024;
    // The error code of a connection the server reset (TCP RST); Qt reports it as an ordinary close.
    static constexpr int kResetError = 1000;

    CSock() = default;
    ~CSock() override;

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
    // Why the connection ended or could not be made, in the user's language, for an error code
    // that Closed carried.
    QString ErrorReason(int nErrorCode) const;

signals:
    void Connected();
    // Bytes wait to be read. Emitted again while any remain after the owner's read, since Qt tells
    // of an arrival only once.
    void DataReady();
    // The connection ended or a connect failed: 0 for an error-free close by the server, else an
    // error code for ErrorReason.
    void Closed(int nErrorCode);

private:
    void Release();
    void EmitDataReady();
    void OnSocketGone(int nErrorCode);
    bool PeerReset() const;

    QPointer<QTcpSocket> m_pSocket;
    QString m_strLastError;
    bool m_bReceiveQueued = false;
    QTimer *m_pReceiveTimer = nullptr; // reads again what one read left
    bool m_bClosedSent = false;
    qint64 m_nTotalReceived = 0;
    // A second descriptor of the connected socket: Qt reads a reset as an end of stream and closes
    // its own, so the TCP state is asked through this one.
    int m_nWatchFd = -1;
};
