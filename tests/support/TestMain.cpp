#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <utility>

#include <gtest/gtest.h>

namespace {
QtMessageHandler g_previousHandler = nullptr;

// The offscreen platform says on every dialog that it cannot raise windows; that is noise here.
void QuietHandler(QtMsgType type, const QMessageLogContext &context, const QString &msg) {
    if (msg.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (g_previousHandler)
        g_previousHandler(type, context, msg);
    else
        fprintf(stderr, "%s\n", qPrintable(msg));
}
} // namespace

// Every test executable runs in a fresh temporary working directory, so the settings file and
// wave files of one run never leak into another or into the source tree.
int main(int argc, char **argv) {
    // Nor into the user's home: Qt keeps its own settings (the file dialogs') and per-user data
    // there, so every test program gets a temporary home of its own, removed at the end.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    for (const auto &[name, sub] : {std::pair{"HOME", ""},
                                    {"XDG_CONFIG_HOME", "/.config"},
                                    {"XDG_DATA_HOME", "/.local/share"},
                                    {"XDG_CACHE_HOME", "/.cache"}})
        qputenv(name, QFile::encodeName(home.path() + QLatin1String(sub)));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    g_previousHandler = qInstallMessageHandler(QuietHandler);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    return RUN_ALL_TESTS();
}
