#include "SettingsTestData.h"
#include "support/MemoryCredentialStore.h"

#include "settings/KeychainCredentialStore.h"
#include "settings/SabrelDoc.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs against the session's real Secret Service (the test script starts one under
// dbus-run-session). Without a session bus there is nothing to test against.
TEST(KeychainCredentialStore, PasswordFieldMigratesIntoTheSecretService) {
    const bool required = qEnvironmentVariableIntValue("SABREL_REQUIRE_KEYRING") != 0;
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        if (required)
            FAIL() << "SABREL_REQUIRE_KEYRING is set but there is no D-Bus session bus";
        GTEST_SKIP() << "no D-Bus session bus, so no Secret Service to test against";
    }
    // A service name of its own, so a developer's real entry is never touched.
    CKeychainCredentialStore store(QStringLiteral("sabrel-test"), QStringLiteral("password"));
    // A new entry needs an unlocked default collection, not only a service on the bus.
    if (!store.WritePassword(QStringLiteral("probe")) || !store.WritePassword(QString())) {
        if (required)
            FAIL() << "the Secret Service on the session bus does not take entries (no unlocked keyring?)";
        GTEST_SKIP() << "the Secret Service on the session bus does not take entries";
    }
    const std::optional<QString> cleared = store.ReadPassword();
    ASSERT_TRUE(cleared.has_value());
    EXPECT_TRUE(cleared->isEmpty());

    QTemporaryDir dir;
    const QString oldDir = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const QString password = QStringLiteral(u"kc-パス-1");
    {
        QFile f("sabrel.dat");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(DistinctFile(2, 1, 1, password).Bytes());
    }
    {
        CSabrelDoc doc(&store);
        EXPECT_TRUE(doc.m_strStoredPassword == password);
    }
    const std::optional<QString> stored = store.ReadPassword();
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(*stored == password);
    {
        QFile f("sabrel.dat");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll() == DistinctFile(2).Bytes()) << "rewritten with an empty password field";
    }
    {
        // The next start finds the password in the store.
        CSabrelDoc doc(&store);
        EXPECT_TRUE(doc.m_strStoredPassword == password);
        doc.m_strStoredPassword.clear();
        EXPECT_TRUE(doc.SaveSettings());
    }
    const std::optional<QString> afterClear = store.ReadPassword();
    ASSERT_TRUE(afterClear.has_value());
    EXPECT_TRUE(afterClear->isEmpty()) << "saving an empty password clears the entry";
    QDir::setCurrent(oldDir);
}

} // namespace
