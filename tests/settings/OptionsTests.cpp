#include "settings/Options.h"

#include "../support/Files.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Defaults before anything is written; what is written comes back from a second reader of the
// same file, as after a restart; the file is an INI file a person can read.
TEST(Options, DefaultsWritesAndRereads) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sabrel.ini"));
    COptions opts(path);
    EXPECT_FALSE(opts.ReconnectEnabled());
    EXPECT_TRUE(opts.NotifyEnabled(COptions::ENotify::Tell));
    EXPECT_FALSE(opts.PanelPosition().has_value());

    opts.SetReconnectEnabled(true);
    opts.SetNotifyEnabled(COptions::ENotify::OpponentMove, false);
    opts.SetPanelPosition(QPoint(640, -20));
    EXPECT_TRUE(opts.LastWriteOk());

    const COptions again(path);
    EXPECT_TRUE(again.ReconnectEnabled());
    EXPECT_FALSE(again.NotifyEnabled(COptions::ENotify::OpponentMove));
    EXPECT_TRUE(again.NotifyEnabled(COptions::ENotify::GameEnd));
    EXPECT_EQ(again.PanelPosition(), QPoint(640, -20));

    const QByteArray text = ReadAll(path);
    EXPECT_TRUE(text.contains("[Reconnect]\nEnabled=true")) << text.constData();
}

// A file a person wrote by hand with a value that is not a point gives no position.
TEST(Options, UnreadablePositionIsNone) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sabrel.ini"));
    WriteAll(path, "[Panel]\nPosition=nowhere\n[Reconnect]\nEnabled=true\n");
    const COptions opts(path);
    EXPECT_FALSE(opts.PanelPosition().has_value());
    EXPECT_TRUE(opts.ReconnectEnabled());
}

} // namespace
