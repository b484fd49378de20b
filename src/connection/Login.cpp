// Opening and closing the connection, and the login sequence.
#include "app/SabrelView.h"

#include <QPushButton>
#include <QTimer>

#include "messages/MyEdit.h"
#include "settings/SabrelDoc.h"

namespace {
// How many lines after the login may still name the server: NNGS names itself again after the
// password, behind its message of the day.
constexpr int kBannerLines = 400;
} // namespace

void CSabrelView::OnConnectButton() {
    if (m_bConnecting == 1 && !Reconnecting()) {
        // A server that does not answer would keep the user waiting for a minute.
        m_bConnecting = 0;
        m_sock.Close();
        OnConnectionClosed();
        m_strOutput += QStringLiteral("接続を中止しました。\r\n");
        UpdateOutputPane();
    } else if (m_bConnected == 0 && Reconnecting()) {
        StopReconnecting(true); // the button reads 中止 while attempts wait
    } else if (m_bConnected == 0) {
        m_reconnect.OnUserConnect();
        m_bReconnectAttempt = 0;
        m_arrReobserve.clear();
        const CSabrelDoc *doc = GetDocument();
        if (m_btnConnect)
            m_btnConnect->setText(QStringLiteral("中止"));
        m_strOutput +=
            QStringLiteral("接続中: %1 ポート %2\r\n").arg(doc->m_strServerName).arg(doc->m_nServerPort);
        UpdateOutputPane();
        ConnectToServer();
    } else {
        StopReconnecting(false);
        SendCommand(QStringLiteral("quit"));
        FlushCarry();
        OnConnectionClosed();
    }
    update();
}

void CSabrelView::ConnectToServer() {
    const CSabrelDoc *doc = GetDocument();
    m_sock.Create();
    const int port = doc->m_nServerPort;
    m_bConnecting = 1;
    m_sock.Connect(doc->m_strServerName, static_cast<quint16>(port >= 0 && port <= 65535 ? port : 0));
}

void CSabrelView::OnConnected() {
    m_bConnecting = 0;
    ++m_nConnection;
    // An answer to a request of the last connection must not reach this one.
    DropMatchRequest();
    SetDialect(EServerDialect::Classic);
    m_nBannerLines = 0;
    if (m_editCommand)
        m_editCommand->setFocus();
    m_bConnected = 1;
    m_bLoggedIn = 0;
    // An attempt logs in as the last login did, whatever the edits hold now, and keeps the
    // observed boards so that observing them again fills them instead of opening new ones.
    if (m_bReconnectAttempt == 0) {
        m_strLoginName = m_editLoginName ? m_editLoginName->GetWindowText() : QString();
        m_strPassword = m_editPassword ? m_editPassword->GetWindowText() : QString();
    }
    ResetForConnection();
    if (m_bBoardScreen == 1 && m_bReconnectAttempt == 0) // an attempt leaves the user where he was
        ToggleScreen();
    if (m_editLoginName)
        m_editLoginName->setEnabled(false);
    if (m_editPassword)
        m_editPassword->setEnabled(false);
    if (m_btnConnect)
        m_btnConnect->setText(QStringLiteral("切断"));
    for (const QString &line : {m_strLoginName, m_strPassword, QStringLiteral("set client on")})
        SendCommand(line);
    // The rest waits for the server to say who it is; NNGS has no "term".
    m_bLoginTailPending = 1;
    if (!m_pBannerTimer) {
        m_pBannerTimer = new QTimer(this);
        m_pBannerTimer->setSingleShot(true);
        connect(m_pBannerTimer, &QTimer::timeout, this, &CSabrelView::SendLoginTail);
    }
    m_pBannerTimer->start(m_nBannerWaitMs);
}

void CSabrelView::NoteBannerLine(const QString &line) {
    if (m_nBannerLines >= kBannerLines || m_bConnected == 0)
        return;
    ++m_nBannerLines;
    if (line.trimmed().isEmpty())
        return;
    if (DialectOfBannerLine(line) == EServerDialect::Nngs)
        SetDialect(EServerDialect::Nngs);
    SendLoginTail();
}

void CSabrelView::SendLoginTail() {
    if (m_bLoginTailPending == 0 || m_bConnected == 0)
        return;
    m_bLoginTailPending = 0;
    if (m_pBannerTimer)
        m_pBannerTimer->stop();
    if (DialectSendsTermJ(m_eDialect))
        SendCommand(QStringLiteral("term J"));
    SendCommand(QStringLiteral("who"));
    SendCommand(QStringLiteral("games"));
}

void CSabrelView::SetDialect(EServerDialect eDialect) {
    if (eDialect == m_eDialect)
        return;
    m_eDialect = eDialect;
    UpdateServerCommands();
}

void CSabrelView::ResetForConnection() {
    // What the old connection left half done cannot continue on this one: a who block left open
    // would swallow the new session's lines, an old game number would take a new game's moves.
    // Each subsystem says in its own file what it forgets.
    ResetReceptionForConnection();
    ResetNoticesForConnection();
    ResetWhoListForConnection();
    ResetGamesListForConnection();
    ResetBoardsForConnection();
    ResetClocksForConnection();
    ResetMouseInputForConnection();
    ResetIncomingForConnection();
}

void CSabrelView::OnConnectionClosed() {
    AutosaveGame(); // a game cut off by the connection's end is kept as far as it went
    m_bConnected = 0;
    m_bConnecting = 0;
    m_bLoginTailPending = 0;
    if (m_pBannerTimer)
        m_pBannerTimer->stop();
    DropMatchRequest();
    for (CMyEdit *edit : {m_editLoginName, m_editPassword}) {
        if (edit) {
            edit->setEnabled(true);
            edit->setVisible(true);
        }
    }
    if (m_btnConnect)
        m_btnConnect->setText(QStringLiteral("接続"));
    m_sock.Close();
    // No line of a game can arrive any more: what still ran is interrupted, its clocks stop.
    InterruptGames();
    update();
}

void CSabrelView::OnConnectionFailed(const QString &reason) {
    const bool bWasConnected = m_bConnected == 1;
    OnConnectionClosed();
    m_strOutput += (bWasConnected ? QStringLiteral("接続が切れました: %1\r\n")
                                  : QStringLiteral("接続できませんでした: %1\r\n"))
                       .arg(reason);
    UpdateOutputPane();
}

void CSabrelView::OnSocketClosed(int nErrorCode) {
    // Bytes that arrived before the end are still routed, and a last line without its end shown.
    while (m_sock.BytesAvailable() > 0 && ReadAndRoute())
        UpdateOutputPane();
    FlushCarry();
    if (nErrorCode == 0 && m_bConnected == 1)
        OnConnectionFailed(QStringLiteral("サーバーが接続を閉じました"));
    else if (nErrorCode == 0)
        OnConnectionClosed();
    else
        OnConnectionFailed(m_sock.ErrorReason(nErrorCode));
    OnConnectionLost();
}
