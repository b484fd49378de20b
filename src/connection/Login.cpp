// Opening and closing the connection, and the login sequence.
#include "app/SabrelView.h"

#include <QPushButton>

#include "messages/MyEdit.h"
#include "settings/SabrelDoc.h"

void CSabrelView::OnConnectButton() {
    if (m_bConnected == 0) {
        const CSabrelDoc *doc = GetDocument();
        m_sock.Create();
        const int port = doc->m_nServerPort;
        m_sock.Connect(doc->m_strServerName, static_cast<quint16>(port >= 0 && port <= 65535 ? port : 0));
    } else {
        SendCommand(QStringLiteral("quit"));
        FlushCarry();
        OnConnectionClosed();
    }
    update();
}

void CSabrelView::OnConnected() {
    if (m_editCommand)
        m_editCommand->setFocus();
    m_nShownBoard = kPlayedBoard;
    m_bConnected = 1;
    m_strLoginName = m_editLoginName ? m_editLoginName->GetWindowText() : QString();
    m_strPassword = m_editPassword ? m_editPassword->GetWindowText() : QString();
    m_nObservedCount = 0;
    // A file block left open by an earlier connection cannot continue on this one, and neither
    // can a line it left unended.
    m_bFileBlock = 0;
    m_bFileBlockCut = 0;
    m_strCarry.clear();
    m_eTelnet = ETelnetState::Text;
    // Nor can any other listing, block or two-line message that the old connection cut off: a who
    // block left open would swallow the new session's lines until its footer.
    m_bWhoBlock = 0;
    m_bGamesBlock = 0;
    m_strHeldLine.clear();
    m_nHeaderBoard = -1;
    m_nUnclaimedObserved = -1;
    m_bRefusePending = 0;
    m_bRecordBlock = 0;
    m_bBlock43 = 0;
    m_bPlayerBlock = 0;
    m_bChannelBlock = 0;
    m_strKibitzHeader.clear();
    m_nKibitzGame = -1;
    if (m_bBoardScreen == 1)
        ToggleScreen();
    if (m_editLoginName)
        m_editLoginName->setEnabled(false);
    if (m_editPassword)
        m_editPassword->setEnabled(false);
    if (m_btnConnect)
        m_btnConnect->setText(QStringLiteral("切断"));
    for (const QString &line : {m_strLoginName, m_strPassword, QStringLiteral("set client on"),
                                QStringLiteral("term J"), QStringLiteral("who"), QStringLiteral("games")})
        SendCommand(line);
}

void CSabrelView::OnConnectionClosed() {
    AutosaveGame(); // a game cut off by the connection's end is kept as far as it went
    m_bConnected = 0;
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
}
