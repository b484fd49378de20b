// Being told while the window is in the background, seen by a real notification receiver on the
// test's session bus.
#include "support/ViewFixture.h"

#include "platform/DesktopNotifier.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QTest>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace {

// The desktop's notification service, as far as the client uses it. Other test programs share the
// test bus, so only this process's client is heard.
class CNotificationReceiver : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct SShown {
        QString app, summary, body;
        uint nReplaces = 0;
    };
    QList<SShown> shown;
    bool bBodyMarkup = true;

public slots:
    QStringList GetCapabilities() {
        return bBodyMarkup ? QStringList{QStringLiteral("body"), QStringLiteral("body-markup")}
                           : QStringList{QStringLiteral("body")};
    }
    uint Notify(const QString &app, uint nReplaces, const QString &, const QString &summary,
                const QString &body, const QStringList &, const QVariantMap &, int) {
        if (calledFromDBus() && message().service() != QDBusConnection::sessionBus().baseService())
            return 0;
        shown.append({app, summary, body, nReplaces});
        // A replaced bubble keeps its id.
        return nReplaces != 0 ? nReplaces : uint(shown.size()) + 100;
    }
};

class AttentionTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("receiver"));
        if (!m_bus.isConnected()) {
            if (qEnvironmentVariableIntValue("SABREL_REQUIRE_KEYRING") != 0)
                FAIL() << "no D-Bus session bus";
            GTEST_SKIP() << "no D-Bus session bus";
        }
        ASSERT_TRUE(m_bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &m_receiver,
                                         QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(m_bus.registerService(QStringLiteral("org.freedesktop.Notifications")));
    }
    void TearDown() override {
        if (m_bus.isConnected()) {
            m_bus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
            m_bus.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("receiver"));
    }
    // Lets the bus carry what was sent; true once the receiver holds n notifications.
    bool WaitForShown(qsizetype n, int ms = 5000) {
        const QDeadlineTimer deadline(ms);
        while (m_receiver.shown.size() < n && !deadline.hasExpired())
            QTest::qWait(10);
        return m_receiver.shown.size() >= n;
    }

    QDBusConnection m_bus{QString()};
    CNotificationReceiver m_receiver;
    CViewFixture m_f;
};

TEST_F(AttentionTest, TellInTheBackgroundIsShownAsPlainText) {
    CSabrelView &view = m_f.View();
    ASSERT_FALSE(view.window()->isActiveWindow());
    view.RouteLine(QStringLiteral("24 *bob*: <b>会おう</b> & go\r\n"));
    ASSERT_TRUE(WaitForShown(1));
    EXPECT_EQ(m_receiver.shown[0].app, QStringLiteral("さぶれるβ"));
    EXPECT_EQ(m_receiver.shown[0].summary, QStringLiteral("bob からのメッセージ"));
    // The service reads markup in bodies: the server's text must reach it as text.
    EXPECT_EQ(m_receiver.shown[0].body, QStringLiteral(" &lt;b&gt;会おう&lt;/b&gt; &amp; go"));
}

TEST_F(AttentionTest, NothingWhileActiveOrSwitchedOff) {
    CSabrelView &view = m_f.View();
    m_f.Doc().m_options.SetNotifyEnabled(COptions::ENotify::Tell, false);
    view.RouteLine(QStringLiteral("24 *bob*: one\r\n"));
    m_f.Doc().m_options.SetNotifyEnabled(COptions::ENotify::Tell, true);

    view.show();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    view.RouteLine(QStringLiteral("24 *bob*: two\r\n"));

    // A third tell from the background is the only one shown: the receiver sees calls in order.
    view.hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.isActiveWindow(); }));
    view.RouteLine(QStringLiteral("24 *bob*: three\r\n"));
    ASSERT_TRUE(WaitForShown(1));
    QTest::qWait(100);
    ASSERT_EQ(m_receiver.shown.size(), 1);
    EXPECT_EQ(m_receiver.shown[0].body, QStringLiteral(" three"));
}

// A flood of tells is one bubble: the first at once, then, once the gap is over, the newest in its
// place; the messages between are in the conversation, not on the desktop.
TEST_F(AttentionTest, AFloodOfTellsIsOneBubbleThatKeepsUpWithTheNewest) {
    CSabrelView &view = m_f.View();
    for (int i = 1; i <= 50; ++i)
        view.RouteLine(QStringLiteral("24 *bob*: message %1\r\n").arg(i));
    ASSERT_TRUE(WaitForShown(2, CDesktopNotifier::kMinGapMs + 3000));
    QTest::qWait(300);
    ASSERT_EQ(m_receiver.shown.size(), 2);
    EXPECT_EQ(m_receiver.shown[0].body, QStringLiteral(" message 1"));
    EXPECT_EQ(m_receiver.shown[0].nReplaces, 0u);
    EXPECT_EQ(m_receiver.shown[1].body, QStringLiteral(" message 50"));
    EXPECT_EQ(m_receiver.shown[1].nReplaces, 101u);
}

// The other kinds: a match request, the opponent's move and the end of the player's own game, each
// in the background; the player's own move is never announced to him.
TEST_F(AttentionTest, RequestsMovesAndTheEndOfTheOwnGame) {
    CSabrelView &view = m_f.View();
    view.m_strLoginName = QStringLiteral("alice");
    view.RouteLine(QStringLiteral("9 Use <match alice W 19 10 10> or <decline bob> to respond.\r\n"));
    view.RouteLine(QStringLiteral("9 Creating match [1] with bob.\r\n"));
    view.RouteLine(QStringLiteral("15 Game 1 I: bob (0 600 -1) vs alice (0 600 -1)\r\n"));
    // The games row names the players; here they are named directly.
    view.m_boards.Played().m_strWhiteName = QStringLiteral("bob [ 3k ]");
    view.m_boards.Played().m_strBlackName = QStringLiteral("alice [ 5k ]");
    view.RouteLine(QStringLiteral("15   0(B): Q16\r\n"));
    view.RouteLine(QStringLiteral("15 Game 1 I: bob (0 600 -1) vs alice (0 600 -1)\r\n"));
    view.RouteLine(QStringLiteral("15   1(W): D4\r\n"));
    view.RouteLine(QStringLiteral("9 {Game 1: bob vs alice : Black resigns.}\r\n"));
    ASSERT_TRUE(WaitForShown(3));
    QTest::qWait(100);
    QStringList summaries;
    for (const auto &shown : m_receiver.shown)
        summaries << shown.summary;
    EXPECT_EQ(summaries, (QStringList{QStringLiteral("対局の申し込み"), QStringLiteral("相手が打ちました"),
                                      QStringLiteral("対局が終わりました")}));
    EXPECT_TRUE(m_receiver.shown.value(1).body.contains(u"D4"))
        << m_receiver.shown.value(1).body.toStdString();
    EXPECT_EQ(m_receiver.shown.value(2).body, QStringLiteral("白の中押し勝ち"));
}

} // namespace

#include "AttentionTest.moc"
