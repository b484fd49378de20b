// The view's timers, the own game's thinking-time count and the time warning.
#include "app/SabrelView.h"

#include <QTimer>

#include <iterator>

#include "settings/SabrelDoc.h"

void CSabrelView::SetTimer(int nId, int nElapseMs) {
    if (nId < 1 || nId >= int(std::size(m_arrTimers)))
        return;
    QTimer *&pTimer = m_arrTimers[nId];
    if (!pTimer) {
        pTimer = new QTimer(this);
        connect(pTimer, &QTimer::timeout, this, [this, nId] { OnTimer(nId); });
    }
    pTimer->start(nElapseMs);
}

void CSabrelView::KillTimer(int nId) {
    if (nId >= 1 && nId < int(std::size(m_arrTimers)) && m_arrTimers[nId])
        m_arrTimers[nId]->stop();
}

void CSabrelView::OnTimer(int nId) {
    switch (nId) {
    case kOwnClockTimer: // the own game's clock
        ++m_nTurnSeconds;
        if (m_nShownBoard == kPlayedBoard && m_bBoardScreen == 1)
            InvalidateClocks();
        break;
    case kObservedClockTimer: // an observed board's clock runs on the wall clock; only the clocks are redrawn
        if (m_bBoardScreen == 1 && m_nShownBoard != kPlayedBoard)
            InvalidateClocks();
        break;
    case kTwoClickTimer: // the two-click confirmation window has passed
        OnPendingMoveTimeout();
        break;
    case kReconnectTimer:
        KillTimer(kReconnectTimer); // one shot
        OnReconnectTimer();
        break;
    default:
        break;
    }
}

void CSabrelView::InvalidateClocks() {
    update(QRegion(m_rcClockLine) + m_rcTurnBar);
}

void CSabrelView::RestartTurnCount() {
    if (m_nTurnSeconds != -1) {
        KillTimer(kOwnClockTimer);
        m_nUsedSeconds += m_nTurnSeconds;
    }
    SetTimer(kOwnClockTimer, 1000);
    m_nTurnSeconds = 0;
}

void CSabrelView::OnTimeWarning() {
    // The setting and whether the wave file opened are checked by the player.
    PlayEventSound(ESound::Alarm);
}

void CSabrelView::ResetClocksForConnection() {
    // The old game's clock stops counting; the next header of the own game starts it again.
    KillTimer(kOwnClockTimer);
    m_nTurnSeconds = -1;
    m_nUsedSeconds = 0;
}
