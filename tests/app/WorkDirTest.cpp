/*
 * Runs EnterUserWorkDir against a temporary tree that holds a made-up install prefix and a made-up
 * data home, then reads the result through relative file names. The current directory and
 * XDG_DATA_HOME belong to the whole process, so the test saves both before its first call and puts
 * them back at the end.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/WorkDir.h"

namespace {
void WriteFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    // ASSERT leaves only this helper, so after a failed open the calling test is marked failed but
    // runs on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
QByteArray ReadFile(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// An installed program moves into the user's data folder and fills in only the missing sounds; a
// program in a build folder stays where it was started.
TEST(WorkDir, InstalledProgramUsesUserDataFolderAndKeepsUserSounds) {
    QTemporaryDir root;
    const QString prefix = root.path() + QStringLiteral("/prefix");
    const QString data = root.path() + QStringLiteral("/data");
    ASSERT_TRUE(QDir().mkpath(prefix + QStringLiteral("/bin")));
    ASSERT_TRUE(QDir().mkpath(prefix + QStringLiteral("/share/sabrel/sounds")));
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("/sabrel")));
    WriteFile(prefix + QStringLiteral("/share/sabrel/sounds/soundmove.wav"), "default move");
    WriteFile(prefix + QStringLiteral("/share/sabrel/sounds/soundalarm.wav"), "default alarm");
    WriteFile(data + QStringLiteral("/sabrel/soundalarm.wav"), "the user's alarm");

    const QString oldDir = QDir::currentPath();
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", data.toLocal8Bit());

    EXPECT_TRUE(EnterUserWorkDir(root.path() + QStringLiteral("/build")).isEmpty());
    EXPECT_EQ(QDir::currentPath(), oldDir);

    const QString work = EnterUserWorkDir(prefix + QStringLiteral("/bin"));
    // Compared in canonical form, since the temporary folder may be reached through a symbolic
    // link.
    EXPECT_EQ(QDir(work).canonicalPath(), QDir(data + QStringLiteral("/sabrel")).canonicalPath());
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(work).canonicalPath());
    EXPECT_EQ(ReadFile(QStringLiteral("soundmove.wav")), "default move");
    EXPECT_EQ(ReadFile(QStringLiteral("soundalarm.wav")), "the user's alarm");

    // Only EXPECT checks follow the save, so a failed one still gets here, and the process leaves
    // the tree before root deletes it.
    QDir::setCurrent(oldDir);
    if (oldData.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", oldData);
}
