/*
 * Turns reported connection events into a wait or a refusal: OnLost raises the attempt count from
 * loss to loss, while a login or a stop sets it back to zero.
 */
#include "connection/ReconnectPolicy.h"

#include <iterator>

int CReconnectPolicy::DelaySeconds(int nAttempt) {
    static constexpr int kDelays[] = {2, 4, 8, 16, 30};
    constexpr int kLast = int(std::size(kDelays)) - 1;
    // Attempt 1 reads index 0 (2 s); attempt 7 is held at index 4 (30 s).
    return kDelays[qBound(0, nAttempt - 1, kLast)];
}

void CReconnectPolicy::OnUserConnect() {
    *this = CReconnectPolicy();
}

void CReconnectPolicy::OnLoggedIn(qint64 now) {
    m_bLoggedIn = true;
    m_tLogin = now;
    // m_nShortSessions is kept, because OnLost counts short sessions across logins.
    m_nAttempt = 0;
}

int CReconnectPolicy::OnLost(qint64 now) {
    if (m_eStop != EStop::None)
        return -1;
    if (m_bLoggedIn) {
        m_bLoggedIn = false;
        // A 9 s session adds one; a 10 s session clears the count.
        m_nShortSessions = now - m_tLogin < kShortSessionSeconds ? m_nShortSessions + 1 : 0;
        if (m_nShortSessions >= kShortSessionsToStop) {
            Stop(EStop::Flapping);
            return -1;
        }
    } else if (m_nAttempt == 0) {
        // A connection that never logged in is not ours to bring back.
        return -1;
    }
    ++m_nAttempt;
    return DelaySeconds(m_nAttempt);
}

void CReconnectPolicy::OnUserStop() {
    Stop(EStop::UserClosed);
}

void CReconnectPolicy::OnLoginRefused() {
    Stop(EStop::LoginRefused);
}

void CReconnectPolicy::Stop(EStop why) {
    m_eStop = why;
    m_nAttempt = 0;
    m_bLoggedIn = false;
}
