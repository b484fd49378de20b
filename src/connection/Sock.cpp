#include "connection/Sock.h"

#include <QTcpSocket>
#include <QTimer>

#include "app/SabrelView.h"

CSock::~CSock() {
    if (m_pSocket) {
        m_pSocket->disconnect(this);
        m_pSocket->abort();
        delete m_pSocket;
    }
}

void CSock::Release() {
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
    m_pSocket = new QTcpSocket(this);
    QTcpSocket *s = m_pSocket;
    // A server that sends faster than the lines are routed is slowed down by TCP instead of
    // filling memory.
    s->setReadBufferSize(kReadBufferSize);
    connect(s, &QTcpSocket::connected, this, [this] { OnConnect(0); });
    connect(s, &QTcpSocket::readyRead, this, [this] { OnReceive(0); });
    connect(s, &QTcpSocket::disconnected, this, [this] { OnClose(0); });
    connect(s, &QTcpSocket::errorOccurred, this, [this, s](QAbstractSocket::SocketError err) {
        // The server closing the connection is an ordinary close: disconnected follows.
        if (err == QAbstractSocket::RemoteHostClosedError && s->state() != QAbstractSocket::UnconnectedState)
            return;
        if (err == QAbstractSocket::RemoteHostClosedError) {
            OnClose(0);
            return;
        }
        m_strLastError = s->errorString();
        OnClose(static_cast<int>(err) + 1);
    });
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

qint64 CSock::BytesAvailable() const { return m_pSocket ? m_pSocket->bytesAvailable() : 0; }

qint64 CSock::Send(const QByteArray &bytes) {
    if (!m_pSocket || m_pSocket->state() != QAbstractSocket::ConnectedState)
        return -1;
    return m_pSocket->write(bytes);
}

void CSock::Close() { Release(); }

void CSock::OnReceive(int nErrorCode) {
    if (nErrorCode != 0 || !m_pView)
        return;
    m_bReceiveQueued = false;
    m_pView->ProcessReceivedData();
    // Qt signals an arrival once; bytes left over after one bounded read would otherwise wait
    // for the next arrival, so another read is queued while any remain.
    if (BytesAvailable() > 0 && !m_bReceiveQueued) {
        m_bReceiveQueued = true;
        QTimer::singleShot(0, this, [this] {
            if (m_bReceiveQueued)
                OnReceive(0);
        });
    }
}

void CSock::OnConnect(int nErrorCode) {
    if (nErrorCode == 0 && m_pView)
        m_pView->OnConnected();
}

void CSock::OnClose(int nErrorCode) {
    if (!m_pView)
        return;
    if (nErrorCode == 0) {
        m_pView->OnConnectionClosed();
    } else {
        m_pView->OnConnectionFailed(m_strLastError);
    }
}
