#include "SettingsTestData.h"
#include "support/Files.h"

#include "settings/KeychainCredentialStore.h"
#include "settings/SabrelDoc.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/types.h>

namespace {

// Runs the event loop until done() or ms have passed.
bool WaitFor(const std::function<bool()> &done, int ms) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return done();
}

std::optional<QString> ReadNow(ICredentialStore &store) {
    std::optional<std::optional<QString>> answer;
    store.ReadPassword([&](std::optional<QString> stored) { answer = stored; });
    WaitFor([&] { return answer.has_value(); }, 60000);
    return answer.value_or(std::nullopt);
}

bool WriteNow(ICredentialStore &store, const QString &password) {
    std::optional<bool> answer;
    store.WritePassword(password, [&](bool ok) { answer = ok; });
    WaitFor([&] { return answer.has_value(); }, 60000);
    return answer.value_or(false);
}

// Runs against the session's real Secret Service (scripts/with-keyring starts one on a private
// session bus). Without a session bus there is nothing to test against.
class KeychainTest : public ::testing::Test {
protected:
    void SetUp() override {
        const bool required = qEnvironmentVariableIntValue("SABREL_REQUIRE_KEYRING") != 0;
        if (!CKeychainCredentialStore::SessionBusSet()) {
            if (required)
                FAIL() << "SABREL_REQUIRE_KEYRING is set but there is no D-Bus session bus";
            GTEST_SKIP() << "no D-Bus session bus, so no Secret Service to test against";
        }
        // A new entry needs an unlocked default collection, not only a service on the bus.
        if (!WriteNow(m_store, QStringLiteral("probe")) || !WriteNow(m_store, QString())) {
            if (required)
                FAIL()
                    << "the Secret Service on the session bus does not take entries (no unlocked keyring?)";
            GTEST_SKIP() << "the Secret Service on the session bus does not take entries";
        }
        ASSERT_TRUE(m_dir.isValid());
        m_strOldDir = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
    }
    void TearDown() override {
        if (!m_strOldDir.isEmpty())
            QDir::setCurrent(m_strOldDir);
    }

    // A service name of its own, so a developer's real entry is never touched.
    CKeychainCredentialStore m_store{QStringLiteral("sabrel-test"), QStringLiteral("password")};
    QTemporaryDir m_dir;
    QString m_strOldDir;
};

TEST_F(KeychainTest, PasswordFieldMigratesIntoTheSecretService) {
    const std::optional<QString> cleared = ReadNow(m_store);
    ASSERT_TRUE(cleared.has_value());
    EXPECT_TRUE(cleared->isEmpty());

    const QString password = QStringLiteral(u"kc-パス-1");
    WriteAll("sabrel.dat", DistinctFile(2, 1, 1, password).Bytes());
    {
        CSabrelDoc doc(&m_store);
        EXPECT_TRUE(doc.m_strStoredPassword == password);
        EXPECT_TRUE(WaitFor([] { return ReadAll("sabrel.dat") == DistinctFile(2).Bytes(); }, 30000))
            << "rewritten with an empty password field once the store holds it";
    }
    const std::optional<QString> stored = ReadNow(m_store);
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(*stored == password);
    {
        // The next start finds the password in the store.
        CSabrelDoc doc(&m_store);
        EXPECT_TRUE(WaitFor([&] { return doc.m_strStoredPassword == password; }, 30000));
        doc.m_strStoredPassword.clear();
        EXPECT_TRUE(doc.SaveSettings());
        EXPECT_TRUE(WaitFor([&] { return ReadNow(m_store) == QString(); }, 30000))
            << "saving an empty password clears the entry";
    }
}

// The process id of the Secret Service on the session bus.
qint64 SecretServicePid() {
    QProcess p;
    p.start(QStringLiteral("dbus-send"),
            {QStringLiteral("--session"), QStringLiteral("--print-reply"),
             QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
             QStringLiteral("org.freedesktop.DBus.GetConnectionUnixProcessID"),
             QStringLiteral("string:org.freedesktop.secrets")});
    if (!p.waitForFinished(10000))
        return 0;
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("uint32 (\\d+)"))
                                          .match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}

// A frozen Secret Service: the document comes up at once, says in one notice that the store does not
// answer, saves without waiting, and takes the password when the store wakes up.
TEST_F(KeychainTest, FrozenSecretServiceStallsNothing) {
    ASSERT_TRUE(WriteNow(m_store, QStringLiteral("frozen-pw")));
    WriteAll("sabrel.dat", DistinctFile(2).Bytes());
    const qint64 pid = SecretServicePid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid_t(pid), SIGSTOP), 0);
    struct Thaw {
        qint64 pid;
        ~Thaw() { ::kill(pid_t(pid), SIGCONT); }
    } thaw{pid};

    QStringList notices;
    QStringList oldPasswords;
    CSabrelDoc doc(&m_store, 300);
    doc.SetNoticeSink([&](const QString &text) { notices << text; });
    doc.SetPasswordSink([&](const QString &strOld) { oldPasswords << strOld; });
    EXPECT_TRUE(doc.m_strStoredPassword.isEmpty()) << "the store has not answered yet";
    EXPECT_EQ(doc.m_strServerName, "go.example.jp") << "the file is read without the store";

    ASSERT_TRUE(WaitFor([&] { return !notices.isEmpty(); }, 10000));
    EXPECT_EQ(notices.size(), 1);
    doc.m_nMainTime = 30;
    EXPECT_TRUE(doc.SaveSettings()) << "a save while the store is frozen";
    EXPECT_EQ(ReadAll("sabrel.dat").size(), CDistinctFile::kField22End);
    EXPECT_TRUE(doc.m_strStoredPassword.isEmpty());

    ::kill(pid_t(pid), SIGCONT);
    EXPECT_TRUE(WaitFor([&] { return doc.m_strStoredPassword == "frozen-pw"; }, 60000))
        << "filled once the store answers";
    EXPECT_EQ(oldPasswords, QStringList{QString()});
    EXPECT_TRUE(ReadNow(m_store) == QStringLiteral("frozen-pw")) << "the save did not clear the entry";
    EXPECT_EQ(notices.size(), 1);
    ASSERT_TRUE(WriteNow(m_store, QString()));
}

// No session bus: nothing may start one; the store is unreachable at once, and a password that
// only the file holds stays in it across saves, with one notice saying where it is.
TEST(KeychainNoBus, UnsetBusMeansUnreachableAndTheFileKeepsThePassword) {
    const QByteArray oldAddress = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    CKeychainCredentialStore::PreventBusAutolaunch();
    EXPECT_EQ(qgetenv("DBUS_SESSION_BUS_ADDRESS"), "disabled:");
    EXPECT_FALSE(CKeychainCredentialStore::SessionBusSet());

    QTemporaryDir dir;
    const QString oldDir = QDir::currentPath();
    QDir::setCurrent(dir.path());
    {
        CKeychainCredentialStore store(QStringLiteral("sabrel-test"), QStringLiteral("password"));
        EXPECT_FALSE(ReadNow(store).has_value());

        const QString password = QStringLiteral("v1-pw");
        const QByteArray file = DistinctFile(1, 1, 1, password).Bytes();
        WriteAll("sabrel.dat", file);
        QStringList notices;
        CSabrelDoc doc(&store);
        doc.SetNoticeSink([&](const QString &text) { notices << text; });
        EXPECT_TRUE(doc.m_strStoredPassword == password);
        WaitFor([&] { return !notices.isEmpty(); }, 5000);
        for (int save = 0; save < 2; ++save) {
            ASSERT_TRUE(doc.SaveSettings());
            WaitFor([] { return false; }, 50);
            EXPECT_EQ(ReadAll("sabrel.dat"), DistinctFile(2, 1, 1, password).Bytes())
                << "the password stays in the file while no store takes it";
        }
        ASSERT_EQ(notices.size(), 1);
        EXPECT_TRUE(notices[0].contains("sabrel.dat"));
        EXPECT_FALSE(notices[0].contains(password));
    }
    QDir::setCurrent(oldDir);
    if (oldAddress.isEmpty())
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    else
        qputenv("DBUS_SESSION_BUS_ADDRESS", oldAddress);
}

} // namespace
