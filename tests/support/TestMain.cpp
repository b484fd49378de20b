#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    g_previousHandler = qInstallMessageHandler(QuietHandler);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    return RUN_ALL_TESTS();
}
