/*
 * Shows desktop notifications over the session D-Bus, keeping a minimum gap between two of the
 * same kind. Notify stores the newest text for its kind and either sends it at once or leaves it
 * to that kind's timer; Send reads the stored text, so of several calls held within a gap only the
 * last is shown. The calls to the service are asynchronous, and their answers later update the
 * markup flag and the bubble id that following sends use.
 */
#include "platform/DesktopNotifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

#include <algorithm>

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

// Markup that a service would read in a body, written as text; a line end stays one.
QString EscapedBody(const QString &text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == QLatin1Char('&'))
            out += QLatin1String("&amp;");
        else if (c == QLatin1Char('<'))
            out += QLatin1String("&lt;");
        else if (c == QLatin1Char('>'))
            out += QLatin1String("&gt;");
        else
            out += c;
    }
    return out;
}

// Control characters other than the line end would show as boxes or be dropped by the service.
QString Printable(QString text, int nMax) {
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    if (text.size() > nMax)
        text = text.left(nMax - 1) + QChar(0x2026);
    for (QChar &c : text) {
        if (c.unicode() < 0x20 && c != QLatin1Char('\n'))
            c = QLatin1Char(' ');
    }
    return text;
}
} // namespace

CDesktopNotifier::CDesktopNotifier(QObject *parent) : QObject(parent) {}

void CDesktopNotifier::Notify(const QString &strSummary, const QString &strBody, int nKind) {
    SKind &k = m_kinds[nKind];
    k.strSummary = strSummary;
    k.strBody = strBody;
    if (!k.sent.isValid() || k.sent.elapsed() >= kMinGapMs) {
        Send(nKind);
        return;
    }
    k.bHeld = true;
    if (!k.pTimer) {
        k.pTimer = std::make_unique<QTimer>();
        k.pTimer->setSingleShot(true);
        connect(k.pTimer.get(), &QTimer::timeout, this, [this, nKind] {
            // A Notify after the gap but before this timeout may have sent already and cleared the
            // flag; the same text would otherwise go out twice.
            if (m_kinds[nKind].bHeld)
                Send(nKind);
        });
    }
    // The timer runs for the rest of the gap only: with 300 ms gone it waits kMinGapMs - 300.
    // Further calls meanwhile replace the text, not the deadline.
    if (!k.pTimer->isActive())
        k.pTimer->start(int(std::max<qint64>(0, kMinGapMs - k.sent.elapsed())));
}

void CDesktopNotifier::Send(int nKind) {
    SKind &k = m_kinds[nKind];
    k.bHeld = false;
    // The gap counts from here even when there is no bus, so tries without one are spaced out too.
    k.sent.start();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    if (!m_bAskedCapabilities) {
        // Set before the answer comes, so that the question is asked once; the body sent below is
        // still built with the flag's earlier value.
        m_bAskedCapabilities = true;
        const QDBusMessage ask =
            QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("GetCapabilities"));
        auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(ask), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
            const QDBusPendingReply<QStringList> reply = *w;
            if (reply.isValid())
                m_bBodyMarkup = reply.value().contains(QStringLiteral("body-markup"));
            w->deleteLater();
        });
    }
    // Cut before escaping, so that the limit cannot split the entity written for an ampersand or
    // angle bracket.
    const QString body = Printable(k.strBody, kMaxBodyChars);
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // A non-zero k.nId asks the service to replace that bubble, while 0 asks for a new one; the -1
    // at the end leaves the display time to the service.
    call << QStringLiteral("さぶれるβ") << k.nId << QStringLiteral("jp.sabrel.Sabrel")
         << Printable(k.strSummary, kMaxBodyChars) << (m_bBodyMarkup ? EscapedBody(body) : body)
         << QStringList()
         << QVariantMap{{QStringLiteral("desktop-entry"), QStringLiteral("jp.sabrel.Sabrel")}} << int(-1);
    // Sent without waiting for the answer: a slow service must not stall the window. The answer
    // names the bubble, for the next of its kind to replace.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, nKind](QDBusPendingCallWatcher *w) {
        const QDBusPendingReply<uint> reply = *w;
        if (reply.isValid())
            m_kinds[nKind].nId = reply.value();
        w->deleteLater();
    });
}
