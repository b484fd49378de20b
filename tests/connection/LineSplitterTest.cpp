/*
 * Checks how received bytes become lines of text: they are split at CR LF, telnet commands are
 * removed, and code page 932 is converted to and from UTF-16. A read may end anywhere, so the
 * caller keeps the state between reads, an SLineCarry for the unfinished line and an ETelnetState
 * for a command cut in the middle. The tables feed input in awkward chunks and compare both the
 * output and the state left behind.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "support/QtPrinters.h"

#include "connection/LineSplitter.h"
#include "connection/Telnet.h"
#include "text/Cp932.h"

namespace {

// The lines the chunks give, read one after another.
QList<QByteArray> Split(SLineCarry &carry, const QList<QByteArray> &chunks) {
    QList<QByteArray> got;
    // The same carry goes into each call, which is what joins a line cut between chunks. The
    // callback copies the bytes, so the result does not depend on how long p stays valid.
    for (const QByteArray &chunk : chunks)
        SplitReceivedLines(carry, chunk.constData(), chunk.size(),
                           [&](const char *p, qsizetype n) { got.append(QByteArray(p, n)); });
    return got;
}

// carry is the unfinished text that must be left after the last chunk.
struct SplitCase {
    const char *name;
    QList<QByteArray> chunks;
    QList<QByteArray> lines;
    QByteArray carry;
};

TEST(LineSplitter, SplitsOnCrLfAcrossChunks) {
    // The row with the NUL byte gives its length, 9, because a plain literal would end at the NUL.
    // Only CR directly followed by LF ends a line, also across chunks: "b\r" and then "\r\n" keep
    // the first CR as text.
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
        // A new carry for each row, or the rest of one case would lead the next.
        SLineCarry carry;
        EXPECT_EQ(Split(carry, c.chunks), c.lines);
        EXPECT_EQ(carry.bytes, c.carry);
    }
}

TEST(LineSplitter, ALineLongerThanTheBoundIsCutWithAMark) {
    const QByteArray bound(kMaxLineBytes, 'x');
    const QByteArray over = bound + "yyyy";
    const QByteArray mark = "\x81\x63\r\n"; // "…" in code page 932
    // "あ" standing across the bound: the cut keeps no half of it.
    const QByteArray across = QByteArray(kMaxLineBytes - 1, 'x') + "\x82\xa0z";
    // A megabyte in reads of the client's size, and the line after it.
    QList<QByteArray> reads;
    // 175 reads of 6000 bytes make 1,050,000. The letter changes with each read, so a piece kept
    // from the wrong place would show in the comparison.
    for (int i = 0; i < 175; ++i)
        reads.append(QByteArray(6000, char('a' + i % 26)));
    reads.append("end\r\n9 next\r\n");
    const QByteArray huge = reads.mid(0, 175).join();
    // bSkipping is true while the rest of a cut line is still being dropped, so it is set at the
    // end only where no CR LF has come yet. NUL bytes are dropped before the pair is looked for:
    // CR, NUL, LF still ends the skipped line.
    const struct {
        const char *name;
        QList<QByteArray> chunks;
        QList<QByteArray> lines;
        bool bSkipping;
    } cases[] = {
        {"a line at the bound is whole", {bound + "\r\n"}, {bound + "\r\n"}, false},
        {"also when its LF comes in the next read", {bound + "\r", "\n"}, {bound + "\r\n"}, false},
        {"one byte more is cut", {bound + "y\r\n9 next\r\n"}, {bound + mark, "9 next\r\n"}, false},
        {"a two-byte character is not halved",
         {across + "\r\n"},
         {across.left(kMaxLineBytes - 1) + mark},
         false},
        {"a megabyte in small reads", reads, {huge.left(kMaxLineBytes) + mark, "9 next\r\n"}, false},
        {"cut as soon as the bound is passed", {over}, {bound + mark}, true},
        {"the rest is dropped up to its CR LF",
         {over, "zzz", "\nz\rz", "\r", "\n9 a\r\n"},
         {bound + mark, "9 a\r\n"},
         false},
        {"CR at the bound and LF in the next read",
         {bound + "y\r", "\n9 a\r\n"},
         {bound + mark, "9 a\r\n"},
         false},
        {"NUL bytes in the dropped rest",
         {over, QByteArray("z\0\r\0\n9 a\r\n", 10)},
         {bound + mark, "9 a\r\n"},
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SLineCarry carry;
        EXPECT_EQ(Split(carry, c.chunks), c.lines);
        // The cut line has already been handed out, so nothing of it may stay in the carry, even
        // while its rest is being skipped.
        EXPECT_EQ(carry.bytes, QByteArray());
        EXPECT_EQ(carry.bSkipping, c.bSkipping);
    }
    EXPECT_EQ(Cp932ToUtf16(mark), QStringLiteral("…\r\n"));
}

TEST(Telnet, CommandsAreDroppedAcrossReads) {
    // After 0xFF, the bytes 0xFB to 0xFE (WILL, WONT, DO, DONT) take one option byte, so three
    // bytes go; 0xF1 takes none, so two go. The literals are split because a hex escape would
    // swallow a following b or digit.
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
        // A copy on purpose: StripTelnetCommands shortens the chunk in place, and the table is
        // const.
        for (QByteArray chunk : c.chunks) {
            StripTelnetCommands(state, chunk);
            got += chunk;
        }
        EXPECT_EQ(got, c.text);
        // Back in Text, no half-read command is left to eat the next input.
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
