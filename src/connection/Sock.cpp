#include "connection/Sock.h"

#include <QTcpSocket>
#include <QTimer>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Error codes carry Qt's socket error shifted past 0, which means an error-free close.
constexpr int kQtErrorBase = 100;
} // namespace

CSock::~CSock() {
    if (m_pSocket) {
        m_pSocket->disconnect(this);
        m_pSocket->abort();
        delete m_pSocket;
    }
    if (m_nWatchFd >= 0)
        ::close(m_nWatchFd);
}

void CSock::Release() {
    if (m_nWatchFd >= 0) {
        ::close(m_nWatchFd);
        m_nWatchFd = -1;
    }
    m_bReceiveQueued = false;
    if (!m_pSocket)
        return;
    QTcpSocket *old = m_pSocket;
    m_pSocket = nullptr;
    old->disconnect(this);
    // Let the old socket finish writing what is queued (the "quit" line), then go.
    if (old->state() == QAbstractSocket::UnconnectedState) {
        old->deleteLater();
    } else {
        QObject::connect(old, &QAbstractSocket::disconnected, old, &QObject::deleteLater);
        QObject::connect(old, &QAbstractSocket::errorOccurred, old, &QObject::deleteLater);
        old->disconnectFromHost();
    }
}

void CSock::Create() {
    Release();
    m_bClosedSent = false;
    m_pSocket = new QTcpSocket(this);
    QTcpSocket *s = m_pSocket;
    // A server that sends faster than the lines are routed is slowed down by TCP instead of
    // filling memory.
    s->setReadBufferSize(kReadBufferSize);
    connect(s, &QTcpSocket::connected, this, [this, s] {
        m_nWatchFd = s->socketDescriptor() >= 0 ? ::dup(int(s->socketDescriptor())) : -1;
        emit Connected();
    });
    connect(s, &QTcpSocket::readyRead, this, &CSock::EmitDataReady);
    connect(s, &QTcpSocket::disconnected, this, [this] { OnSocketGone(PeerReset() ? kResetError : 0); });
    connect(s, &QTcpSocket::errorOccurred, this, [this, s](QAbstractSocket::SocketError err) {
        if (err == QAbstractSocket::RemoteHostClosedError) {
            // An end of stream or a reset: disconnected follows unless the socket is already down.
            if (s->state() == QAbstractSocket::UnconnectedState)
                OnSocketGone(PeerReset() ? kResetError : 0);
            return;
        }
        m_strLastError = s->errorString();
        OnSocketGone(kQtErrorBase + static_cast<int>(err));
    });
}

void CSock::OnSocketGone(int nErrorCode) {
    if (m_bClosedSent)
        return;
    m_bClosedSent = true;
    if (m_nWatchFd >= 0) {
        ::close(m_nWatchFd);
        m_nWatchFd = -1;
    }
    emit Closed(nErrorCode);
}

bool CSock::PeerReset() const {
    if (m_nWatchFd < 0)
        return false;
    tcp_info info{};
    socklen_t len = sizeof info;
    if (::getsockopt(m_nWatchFd, IPPROTO_TCP, TCP_INFO, &info, &len) != 0)
        return false;
    // A server's FIN leaves the socket waiting for our close; a reset closes it outright.
    return info.tcpi_state == TCP_CLOSE;
}

void CSock::EmitDataReady() {
    m_bReceiveQueued = false;
    emit DataReady();
    // The owner reads a bounded amount; what is left would otherwise wait for the next arrival.
    // A zero timer rather than a posted call: posted events run back to back in one batch, so a
    // long burst would starve the window's own timers and input between two reads.
    if (m_pSocket && BytesAvailable() > 0 && !m_bReceiveQueued) {
        m_bReceiveQueued = true;
        if (!m_pReceiveTimer) {
            m_pReceiveTimer = new QTimer(this);
            m_pReceiveTimer->setSingleShot(true);
            m_pReceiveTimer->setInterval(0);
            connect(m_pReceiveTimer, &QTimer::timeout, this, [this] {
                if (m_bReceiveQueued)
                    EmitDataReady();
            });
        }
        m_pReceiveTimer->start();
    }
}

void CSock::Connect(const QString &host, quint16 port) {
    if (m_pSocket)
        m_pSocket->connectToHost(host, port);
}

qint64 CSock::Receive(char *pBuf, qint64 nMax) {
    if (!m_pSocket || !m_pSocket->isOpen())
        return -1;
    const qint64 n = m_pSocket->read(pBuf, nMax);
    if (n > 0)
        m_nTotalReceived += n;
    return n;
}

qint64 CSock::BytesAvailable() const {
    return m_pSocket ? m_pSocket->bytesAvailable() : 0;
}

qint64 CSock::Send(const QByteArray &bytes) {
    if (!m_pSocket || m_pSocket->state() != QAbstractSocket::ConnectedState)
        return -1;
    return m_pSocket->write(bytes);
}

void CSock::Close() {
    Release();
}

QString CSock::ErrorReason(int nErrorCode) const {
    if (nErrorCode == kResetError)
        return QStringLiteral("サーバーに接続をリセットされました");
    switch (nErrorCode - kQtErrorBase) {
    case QAbstractSocket::ConnectionRefusedError:
        return QStringLiteral("サーバーに接続を拒否されました");
    case QAbstractSocket::HostNotFoundError:
        return QStringLiteral("サーバーが見つかりません");
    case QAbstractSocket::SocketTimeoutError:
        return QStringLiteral("時間内に応答がありませんでした");
    case QAbstractSocket::NetworkError:
        return QStringLiteral("ネットワークに到達できません");
    default:
        // The rare rest keeps the system's own words.
        return m_strLastError;
    }
}
