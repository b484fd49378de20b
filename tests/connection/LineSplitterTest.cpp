#include <gtest/gtest.h>

#include <QStringList>

#include "support/QtPrinters.h"

#include "connection/LineSplitter.h"
#include "connection/Telnet.h"
#include "text/Cp932.h"

namespace {

struct SplitCase {
    const char *name;
    QList<QByteArray> chunks;
    QList<QByteArray> lines;
    QByteArray carry;
};

TEST(LineSplitter, SplitsOnCrLfAcrossChunks) {
    const SplitCase cases[] = {
        {"two lines in one chunk", {"a\r\nb\r\n"}, {"a\r\n", "b\r\n"}, ""},
        {"line cut between chunks", {"9 Hel", "lo\r\n"}, {"9 Hello\r\n"}, ""},
        {"CR and LF in different chunks", {"ab\r", "\ncd"}, {"ab\r\n"}, "cd"},
        {"LF or CR alone does not end a line", {"a\nb\rc\r\n"}, {"a\nb\rc\r\n"}, ""},
        {"NUL bytes are dropped, the rest kept", {QByteArray("ab\0cd\r\nef", 9)}, {"abcd\r\n"}, "ef"},
        {"empty chunk leaves the carry", {"xy", ""}, {}, "xy"},
        {"CR LF alone is a line", {"\r\n\r\n"}, {"\r\n", "\r\n"}, ""},
        {"a carried LF or CR does not end the next chunk's line", {"a\n", "b\r", "\r\n"}, {"a\nb\r\r\n"}, ""},
    };
    for (const SplitCase &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray carry;
        QList<QByteArray> got;
        for (const QByteArray &chunk : c.chunks)
            SplitReceivedLines(carry, chunk.constData(), chunk.size(),
                               [&](const char *p, qsizetype n) { got.append(QByteArray(p, n)); });
        EXPECT_EQ(got, c.lines);
        EXPECT_EQ(carry, c.carry);
    }
}

TEST(LineSplitter, AnUnendingLineIsNotHeldBeyondTheCap) {
    QByteArray carry;
    QList<qsizetype> sizes;
    const QByteArray big(kMaxCarry + 10, 'x');
    SplitReceivedLines(carry, big.constData(), big.size(), [&](const char *p, qsizetype n) {
        sizes.append(n);
        EXPECT_EQ(QByteArray(p + n - 2, 2), QByteArray("\r\n"));
    });
    ASSERT_EQ(sizes.size(), 1);
    EXPECT_EQ(sizes[0], kMaxCarry + 2);
    EXPECT_EQ(carry.size(), 10);
}

TEST(Telnet, CommandsAreDroppedAcrossReads) {
    const struct {
        const char *name;
        QList<QByteArray> chunks;
        QByteArray text;
    } cases[] = {
        {"WILL and WONT with their option",
         {"Password: \xff\xfb\x01\xff\xfc\x01"
          "1 5\r\n"},
         "Password: 1 5\r\n"},
        {"cut after every byte", {"a\xff", "\xfd", "\x03", "b"}, "ab"},
        {"a two-byte command takes no option",
         {"a\xff\xf1"
          "bc"},
         "abc"},
        {"0xFF 0xFF is one 0xFF byte",
         {"a\xff", "\xff"
                   "b"},
         "a\xff"
         "b"},
        {"plain text untouched", {"9 \x82\xa0\r\n"}, "9 \x82\xa0\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ETelnetState state = ETelnetState::Text;
        QByteArray got;
        for (QByteArray chunk : c.chunks) {
            StripTelnetCommands(state, chunk);
            got += chunk;
        }
        EXPECT_EQ(got, c.text);
        EXPECT_EQ(state, ETelnetState::Text);
    }
}

TEST(Cp932, DecodesAndEncodes) {
    // あ is 82 A0, ゲーム is 83 51 81 5B 83 80 in code page 932.
    EXPECT_EQ(Cp932ToUtf16(QByteArray("\x82\xa0")), QStringLiteral("あ"));
    EXPECT_EQ(Cp932ToUtf16(QByteArray("21 \x83\x51\x81\x5b\x83\x80\r\n")), QStringLiteral("21 ゲーム\r\n"));
    EXPECT_EQ(Utf16ToCp932(QStringLiteral("tell a あ\r\n")), QByteArray("tell a \x82\xa0\r\n"));
    // Bytes that are not code page 932 become U+FFFD one by one; the line is kept.
    EXPECT_EQ(Cp932ToUtf16(QByteArray("a\x82")), QStringLiteral("a\uFFFD"));
    EXPECT_EQ(Cp932ToUtf16(QByteArray("\xff"
                                      "b\r\n")),
              QStringLiteral("\uFFFDb\r\n"));
    // What code page 932 cannot hold is sent as '?'.
    EXPECT_EQ(Utf16ToCp932(QStringLiteral("a\u00e9b")), QByteArray("a?b"));
}

} // namespace
