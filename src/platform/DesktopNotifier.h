#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <map>
#include <memory>

// Desktop notifications through the freedesktop Notifications service on the session bus.
// Nothing here waits for the service: a desktop without one, or without a session bus, simply
// shows nothing.
class CDesktopNotifier : public QObject {
    Q_OBJECT

public:
    explicit CDesktopNotifier(QObject *parent = nullptr);

    // Shows strSummary with strBody, both plain text (server text stays text even where the
    // service reads markup in the body). A long body is cut: a notification is a glance.
    //
    // A kind (any number the caller chooses) is shown at most once per kMinGapMs: what comes
    // sooner is held, and when the gap is over the newest of it replaces the kind's bubble. A
    // flood of tells is one bubble that keeps up with the newest, not thousands that bury the
    // desktop, each a call on the bus.
    void Notify(const QString &strSummary, const QString &strBody, int nKind = 0);

    static constexpr int kMaxBodyChars = 200;
    static constexpr int kMinGapMs = 2000;

private:
    struct SKind {
        QString strSummary; // the newest, held while bHeld
        QString strBody;
        bool bHeld = false;
        QElapsedTimer sent;
        uint nId = 0; // the service's id of the bubble shown last, which the next one replaces
        std::unique_ptr<QTimer> pTimer;
    };
    void Send(int nKind);

    // What the service said it reads; until it answers, the body is escaped as markup would be.
    bool m_bBodyMarkup = true;
    bool m_bAskedCapabilities = false;
    std::map<int, SKind> m_kinds;
};
