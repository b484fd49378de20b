#pragma once
#include <QtGlobal>

// When to try again after a lost connection, and when to give up. Pure bookkeeping on the times
// it is given, so the whole schedule can be checked without waiting.
//
// A sequence of attempts starts only when a connection that had logged in is lost without the
// user asking. Attempts wait 2, 4, 8, 16, 30 s and then 30 s each. A login ends the sequence;
// the user's own close, a refused login, or five logins in a row that each drop within 10 s
// stop it for good (until the user connects again).
class CReconnectPolicy {
public:
    enum class EStop {
        None,         // nothing stopped it (no sequence, or one that is running)
        UserClosed,   // the user closed the connection or pressed 中止
        LoginRefused, // the server refused the name or the password
        Flapping,     // five logins in a row each dropped within kShortSessionSeconds
    };

    static constexpr int kShortSessionSeconds = 10;
    static constexpr int kShortSessionsToStop = 5;

    // A connection was opened at the user's request: everything before it is forgotten.
    void OnUserConnect();
    // The server accepted the login on the current connection.
    void OnLoggedIn(qint64 now);
    // The current connection ended, or an attempt could not connect, without the user asking.
    // Returns the seconds to wait before the next attempt, or -1 when none follows.
    int OnLost(qint64 now);
    // The user closed the connection, or stopped the waiting.
    void OnUserStop();
    // The server said the password or the name was wrong.
    void OnLoginRefused();

    // True between a loss that schedules an attempt and the login that ends the sequence.
    bool Active() const { return m_nAttempt > 0; }
    // The number of the attempt scheduled or under way, from 1; 0 when none.
    int Attempt() const { return m_nAttempt; }
    EStop Stopped() const { return m_eStop; }

    // The wait before attempt n (from 1).
    static int DelaySeconds(int nAttempt);

private:
    void Stop(EStop why);

    int m_nAttempt = 0;
    bool m_bLoggedIn = false; // the current connection has logged in
    qint64 m_tLogin = 0;
    int m_nShortSessions = 0;
    EStop m_eStop = EStop::None;
};
