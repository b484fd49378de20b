#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The main of the core test programs: no widgets, a fresh temporary working directory.
int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    return RUN_ALL_TESTS();
}
