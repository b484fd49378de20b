#pragma once
#include <QObject>
#include <QString>

// Desktop notifications through the freedesktop Notifications service on the session bus.
// Nothing here waits for the service: a desktop without one, or without a session bus, simply
// shows nothing.
class CDesktopNotifier : public QObject {
    Q_OBJECT

public:
    explicit CDesktopNotifier(QObject *parent = nullptr);

    // Shows strSummary with strBody, both plain text (server text stays text even where the
    // service reads markup in the body). A long body is cut: a notification is a glance.
    void Notify(const QString &strSummary, const QString &strBody);

    static constexpr int kMaxBodyChars = 200;

private:
    // What the service said it reads; until it answers, the body is escaped as markup would be.
    bool m_bBodyMarkup = true;
    bool m_bAskedCapabilities = false;
};
