#include "PracticeServer.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTextStream>

#include <cstring>
#include <iterator>

#include "PracticeText.h"
#include "text/Cp932.h"

namespace {

// Reading stops while this much of our output waits unsent, so a client that never reads cannot make
// us queue replies without bound; the socket's own read buffer is capped as well.
constexpr qint64 kMaxPendingOutput = 256 * 1024;
constexpr qint64 kReadChunk = 16 * 1024;
constexpr int kMaxNameLength = 10;

} // namespace

bool CLineReader::Next(SClientLine &line) {
    const char *p = m_buf.constData();
    const qsizetype n = m_buf.size();

    // A byte 00 among the first two can only be UTF-16 (code page 932 text has none), and then a
    // CR LF pair is no line end. Otherwise a Japanese first character leaves the form open, and the
    // first end found decides: CR LF anywhere, or the unit CR at an even offset.
    EForm eForm = m_eSkipForm;
    if (eForm == FormUnknown && n >= 2 && (p[0] == 0 || p[1] == 0))
        eForm = FormCommand;

    qsizetype nEnd = -1;
    bool bTyped = false;
    for (qsizetype i = 0; i + 1 < n; ++i) {
        const void *pCr = std::memchr(p + i, '\r', static_cast<size_t>(n - 1 - i));
        if (!pCr)
            break;
        i = static_cast<const char *>(pCr) - p;
        if (p[i + 1] == 0 && i % 2 == 0 && eForm != FormTyped) {
            nEnd = i;
            break;
        }
        if (p[i + 1] == '\n' && eForm != FormCommand) {
            nEnd = i;
            bTyped = true;
            break;
        }
    }

    if (nEnd < 0) {
        if (n > kMaxLineBytes) {
            // Throw the line's bytes away but keep its tail (a CR may wait for its second byte), an
            // even count for UTF-16 so the units stay aligned; the rest of the line is skipped when
            // its end arrives.
            if (m_eSkipForm == FormUnknown)
                m_eSkipForm = (eForm == FormCommand || m_buf.contains('\0')) ? FormCommand : FormTyped;
            const qsizetype nKeep = m_eSkipForm == FormCommand ? 2 + n % 2 : 1;
            m_buf.remove(0, n - nKeep);
        }
        return false;
    }

    line = SClientLine();
    line.m_bTyped = bTyped;
    // A line over the limit is dropped however it was split into reads.
    if (m_eSkipForm != FormUnknown || nEnd > kMaxLineBytes) {
        line.m_bTooLong = true;
        m_eSkipForm = FormUnknown;
    } else if (bTyped) {
        line.m_strText = Cp932ToUtf16(p, nEnd);
    } else {
        line.m_strText.resize(nEnd / 2);
        for (qsizetype k = 0; k < nEnd / 2; ++k) {
            const auto lo = static_cast<unsigned char>(p[2 * k]);
            const auto hi = static_cast<unsigned char>(p[2 * k + 1]);
            line.m_strText[k] = QChar(static_cast<char16_t>(lo | (hi << 8)));
        }
    }
    m_buf.remove(0, nEnd + 2);
    return true;
}

CPracticeServer::CPracticeServer(QObject *pParent) : QObject(pParent) {
    connect(&m_server, &QTcpServer::newConnection, this, &CPracticeServer::OnNewConnection);
}

CPracticeServer::~CPracticeServer() {
    // Sessions leave the world as they go, so they go while it still exists.
    qDeleteAll(findChildren<CPracticeSession *>(Qt::FindDirectChildrenOnly));
}

bool CPracticeServer::Listen(quint16 nPort) {
    return m_server.listen(QHostAddress::LocalHost, nPort);
}

void CPracticeServer::OnNewConnection() {
    while (QTcpSocket *pSocket = m_server.nextPendingConnection()) {
        if (m_nClients >= kMaxClients) {
            pSocket->write(
                Utf16ToCp932(QStringLiteral("9 The practice server is full; try again later.\r\n")));
            connect(pSocket, &QTcpSocket::disconnected, pSocket, &QObject::deleteLater);
            pSocket->disconnectFromHost();
            if (pSocket->state() == QAbstractSocket::UnconnectedState)
                pSocket->deleteLater();
            continue;
        }
        ++m_nClients;
        auto *pSession = new CPracticeSession(pSocket, &m_world, m_bVerbose, this);
        connect(pSession, &QObject::destroyed, this, [this] { --m_nClients; });
    }
}

CPracticeSession::CPracticeSession(QTcpSocket *pSocket, CPracticeWorld *pWorld, bool bVerbose,
                                   QObject *pParent)
    : QObject(pParent), m_pSocket(pSocket), m_pWorld(pWorld), m_bVerbose(bVerbose) {
    if (m_pWorld->Dialect() == EDialect::Nngs)
        Send(QStringLiteral("----- Welcome to the No Name Go Server (NNGS) -----\r\n"));
    if (!pSocket)
        return;
    pSocket->setParent(this);
    pSocket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, kSocketSendBuffer);
    pSocket->setReadBufferSize(CLineReader::kMaxLineBytes);
    connect(pSocket, &QTcpSocket::readyRead, this, &CPracticeSession::Pump);
    connect(pSocket, &QTcpSocket::bytesWritten, this, &CPracticeSession::Pump);
    connect(pSocket, &QTcpSocket::disconnected, this, [this] {
        if (m_bJoined) {
            m_bJoined = false;
            m_pWorld->Leave(this);
        }
        if (m_bVerbose)
            QTextStream(stderr) << "client "
                                << (m_strName.isEmpty() ? QStringLiteral("(not logged in)") : m_strName)
                                << " left\n";
        deleteLater();
    });
    if (m_bVerbose)
        QTextStream(stderr) << "client connected from port " << pSocket->peerPort() << "\n";
}

void CPracticeSession::Pump() {
    for (;;) {
        SClientLine line;
        while (!m_bClosing && m_pSocket->bytesToWrite() < kMaxPendingOutput && m_reader.Next(line))
            HandleLine(line);
        if (m_bClosing || m_pSocket->bytesToWrite() >= kMaxPendingOutput || m_pSocket->bytesAvailable() <= 0)
            return;
        m_reader.Append(m_pSocket->read(kReadChunk));
    }
}

CPracticeSession::~CPracticeSession() {
    if (m_bJoined)
        m_pWorld->Leave(this);
}

void CPracticeSession::Send(const QString &lines) {
    if (!m_pSocket) {
        m_strOutput += lines;
        if (m_strOutput.size() > 64 * 1024)
            m_strOutput.remove(0, m_strOutput.size() - 32 * 1024);
        return;
    }
    if (lines.isEmpty() || m_bClosing || m_pSocket->state() != QAbstractSocket::ConnectedState)
        return;
    // A client that reads nothing while games go on around it is cut off rather than buffered
    // without end. The close is left to the event loop: the world may be in the middle of a loop
    // over its sessions.
    if (m_pSocket->bytesToWrite() > kMaxUnreadOutput) {
        m_bClosing = true;
        if (m_bVerbose)
            QTextStream(stderr) << "client " << m_strName << " reads nothing; cut off\n";
        QMetaObject::invokeMethod(m_pSocket, &QTcpSocket::abort, Qt::QueuedConnection);
        return;
    }
    m_pSocket->write(Utf16ToCp932(lines));
}

void CPracticeSession::Feed(const QByteArray &bytes) {
    m_reader.Append(bytes);
    SClientLine line;
    while (!m_bClosing && m_reader.Next(line))
        HandleLine(line);
}

void CPracticeSession::HandleLine(const SClientLine &line) {
    if (line.m_bTooLong && m_eStage == StageLoggedIn) {
        SendWithPrompt(QStringLiteral("5 Line too long.\r\n"));
        return;
    }
    switch (m_eStage) {
    case StageName:
        m_strName = practice::Clean(line.m_strText.trimmed(), kMaxNameLength, true);
        if (m_strName.isEmpty())
            m_strName = QStringLiteral("guest");
        // Names are unique on line: a second "bob" becomes "bob2".
        for (int n = 2; m_pWorld->IsNameTaken(m_strName); ++n)
            m_strName = m_strName.left(kMaxNameLength - 2) + QString::number(n);
        m_eStage = StagePassword;
        return;
    case StagePassword:
        // Any password is accepted; it is neither kept nor shown. Another client may have taken the
        // name since it was given, so it is made unique again as the user joins.
        for (int n = 2; m_pWorld->IsNameTaken(m_strName); ++n)
            m_strName = m_strName.left(kMaxNameLength - 2) + QString::number(n);
        m_eStage = StageLoggedIn;
        if (m_bVerbose)
            QTextStream(stderr) << m_strName << " logged in\n";
        if (m_pWorld->Dialect() == EDialect::Nngs)
            Send(QStringLiteral("No Name Go Server (NNGS) version 1.1.22\r\n"));
        SendWithPrompt(
            QStringLiteral("9 Welcome to the practice server, %1.\r\n"
                           "9 ようこそ練習サーバーへ。\r\n"
                           "9 The residents replay recorded games; gnugo plays anyone who asks.\r\n"
                           "9 Type help for the commands.\r\n")
                .arg(m_strName));
        m_bJoined = true;
        m_pWorld->Join(this);
        return;
    case StageLoggedIn:
        RunCommand(line.m_strText.trimmed());
        return;
    }
}

void CPracticeSession::RunCommand(const QString &text) {
    const QString cmd = text.section(u' ', 0, 0).toLower();
    if (cmd == u"quit" || cmd == u"exit") {
        Send(QStringLiteral("9 Thank you for playing.\r\n"));
        m_bClosing = true;
        if (m_pSocket)
            m_pSocket->disconnectFromHost(); // after what is queued has gone out
        return;
    }
    m_pWorld->Command(this, text);
}
