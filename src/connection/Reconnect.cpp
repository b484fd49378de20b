// Bringing a lost connection back by itself, when the options ask for it: the attempts, the
// login with the last name and password, and observing again what the lost connection observed.
#include "app/SabrelView.h"

#include <QDateTime>
#include <QPushButton>

#include "boards/Board.h"
#include "settings/SabrelDoc.h"

namespace {

qint64 WallSeconds() {
    return QDateTime::currentSecsSinceEpoch();
}

} // namespace

void CSabrelView::WatchLogin(const QString &line) {
    // The first prompt comes once the server has taken the password; on a server in client mode
    // it is "1 5", before the answers to the lines sent after the password.
    if (line.startsWith(QLatin1String("1 5"))) {
        m_bLoggedIn = 1;
        OnLoggedIn();
    } else if (line.contains(QLatin1String("Invalid password"))) {
        const bool bAttempt = m_bReconnectAttempt == 1;
        m_reconnect.OnLoginRefused();
        KillTimer(kReconnectTimer);
        if (bAttempt)
            m_strOutput += QStringLiteral("パスワードが受け付けられなかったため、再接続を中止しました。\r\n");
    }
}

void CSabrelView::OnLoggedIn() {
    m_reconnect.OnLoggedIn(m_fnReconnectClock ? m_fnReconnectClock() : WallSeconds());
    if (m_bReconnectAttempt == 0)
        return;
    m_bReconnectAttempt = 0;
    m_strOutput += QStringLiteral("再接続しました。\r\n");
    // Observing anew sends the last move only; the record follows from refresh, as for any new
    // observed board. The answers land on the boards that still hold these games.
    for (int g : std::as_const(m_arrReobserve)) {
        SendCommand(QStringLiteral("observe %1").arg(g));
        SendCommand(QStringLiteral("refresh %1").arg(g));
    }
    const CBoard *played = m_boards.Board(kPlayedBoard);
    if (played && m_boards.GameNo(kPlayedBoard) > 0 &&
        (!played->m_result.IsOver() || played->m_result.eEnd == EGameEnd::Interrupted) &&
        !played->m_strWhiteName.isEmpty() && !played->m_strBlackName.isEmpty()) {
        m_strOutput += QStringLiteral("対局%1 (白 %2、黒 %3) がサーバーで中断されていれば、"
                                      "「load %2-%3」で再開できます。\r\n")
                           .arg(m_boards.GameNo(kPlayedBoard))
                           .arg(played->m_strWhiteName, played->m_strBlackName);
    }
}

void CSabrelView::OnConnectionLost() {
    const CSabrelDoc *doc = GetDocument();
    if (!doc || !doc->m_options.ReconnectEnabled())
        return;
    if (m_bLoggedIn == 1) {
        m_bLoggedIn = 0;
        // What this connection observed, to observe again; a game that ended keeps its board.
        m_arrReobserve.clear();
        for (int i = 1; i <= m_boards.ObservedCount(); ++i) {
            const int g = m_boards.GameNo(i);
            const CBoard *board = m_boards.Board(i);
            // A game cut off by the lost connection may still go on; one that ended stays as it is.
            const bool bEnded =
                board && board->m_result.IsOver() && board->m_result.eEnd != EGameEnd::Interrupted;
            if (g > 0 && board && !bEnded && !m_arrReobserve.contains(g))
                m_arrReobserve.append(g);
        }
    }
    const int nWait = m_reconnect.OnLost(m_fnReconnectClock ? m_fnReconnectClock() : WallSeconds());
    if (nWait < 0) {
        m_bReconnectAttempt = 0;
        if (m_reconnect.Stopped() == CReconnectPolicy::EStop::Flapping)
            m_strOutput += QStringLiteral("ログインしてもすぐに接続が切れるため、再接続を中止しました。\r\n");
        UpdateOutputPane();
        return;
    }
    m_strOutput += QStringLiteral("%1秒後に再接続します。\r\n").arg(nWait);
    SetTimer(kReconnectTimer, nWait * 1000);
    if (m_btnConnect)
        m_btnConnect->setText(QStringLiteral("中止"));
    UpdateOutputPane();
}

void CSabrelView::StopReconnecting(bool bTell) {
    const bool bWasActive = Reconnecting();
    m_reconnect.OnUserStop();
    m_bReconnectAttempt = 0;
    m_arrReobserve.clear();
    KillTimer(kReconnectTimer);
    if (!bWasActive || m_bConnected == 1)
        return;
    m_bConnecting = 0;
    m_sock.Close(); // an attempt under way
    if (m_btnConnect)
        m_btnConnect->setText(QStringLiteral("接続"));
    if (bTell) {
        m_strOutput += QStringLiteral("再接続を中止しました。\r\n");
        UpdateOutputPane();
    }
}

bool CSabrelView::TakeReobserved(int nGameNo) {
    return m_arrReobserve.removeOne(nGameNo);
}

void CSabrelView::OnReconnectTimer() {
    if (m_bConnected == 1 || !Reconnecting())
        return;
    m_bReconnectAttempt = 1;
    m_strOutput += QStringLiteral("再接続を試みています (%1回目)…\r\n").arg(m_reconnect.Attempt());
    UpdateOutputPane();
    ConnectToServer();
}
