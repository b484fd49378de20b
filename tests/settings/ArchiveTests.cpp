/*
 * Pins the byte format of the settings archive: length-prefixed strings, little-endian integers
 * and the 92-byte font record. Writer output is compared with literal bytes and then read back,
 * while forms the writer does not produce are fed to the reader directly. The reader keeps a
 * position that a successful read moves past the value and a failed read leaves alone, so the
 * tests check Remaining() after reads of both kinds.
 */
#include "settings/Archive.h"
#include "settings/LogFont.h"

#include <gtest/gtest.h>

namespace {

QByteArray Hex(const char *hex) {
    return QByteArray::fromHex(hex);
}

QString Units(int n, char16_t unit) {
    return QString(n, QChar(unit));
}

// Low byte first, as in the file: 'A' (0x0041) becomes 41 00.
QByteArray UnitBytes(int n, char16_t unit) {
    QByteArray b;
    for (int i = 0; i < n; ++i) {
        b.append(char(unit & 0xFF));
        b.append(char(unit >> 8));
    }
    return b;
}

// The writer's length forms, at each boundary, and the reader taking each back.
TEST(ArchiveString, WideLengthFormsRoundTrip) {
    struct Case {
        int n;
        QByteArray header;
    };
    // After the mark ff fe ff, lengths up to 254 take one byte. From 255 an ff escapes to 16 bits,
    // and from 65534 a further ff ff escapes to 32 bits. 65534 is 0xFFFE, the value that serves as
    // the wide mark, so 65533 is the last 16-bit length. 70000 is 0x00011170, stored as 70 11 01
    // 00.
    const Case cases[] = {
        {0, Hex("fffeff00")},
        {3, Hex("fffeff03")},
        {254, Hex("fffefffe")},
        {255, Hex("fffeffffff00")},
        {65533, Hex("fffefffffdff")},
        {65534, Hex("fffeffffffff"
                    "feff0000")},
        {70000, Hex("fffeffffffff"
                    "70110100")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.n);
        const QString text = Units(c.n, u'碁');
        CArchiveWriter w;
        w.WriteString(text);
        EXPECT_EQ(w.Data(), c.header + UnitBytes(c.n, u'碁'));

        CArchiveReader r(w.Data());
        QString back;
        ASSERT_TRUE(r.ReadString(back));
        // Compared inside EXPECT_TRUE, since EXPECT_EQ would print both strings, up to 70000
        // characters each, on a failure.
        EXPECT_TRUE(back == text);
        EXPECT_EQ(r.Remaining(), 0);
    }
}

// Forms that other writers produce: narrow strings in every length form, and wide strings in the
// longer forms than needed.
TEST(ArchiveString, ReadsNarrowAndOverlongForms) {
    struct Case {
        const char *name;
        QByteArray bytes;
        QString expected;
    };
    // 300 is 0x012C, hence the length bytes 2c 01 in the 16-bit case.
    const QByteArray a300(300, 'a');
    // Narrow lengths count bytes, not characters: the code page 932 case has length 0e, 14 bytes
    // for 7 characters. Wide lengths count 16-bit units. A bad byte costs one U+FFFD and decoding
    // goes on after it, so 41 a0 42 still ends in B.
    const Case cases[] = {
        {"narrow short", Hex("03") + "abc", "abc"},
        {"narrow empty", Hex("00"), ""},
        {"narrow 16-bit", Hex("ff2c01") + a300, QString(a300)},
        {"narrow 32-bit", Hex("ffffff03000000") + "xyz", "xyz"},
        {"narrow 64-bit", Hex("ffffffffffffff0200000000000000") + "hi", "hi"},
        {"wide 16-bit for a short string", Hex("fffeffff0200") + UnitBytes(2, u'A'), "AA"},
        {"wide 32-bit", Hex("fffeffffffff01000000") + UnitBytes(1, u'B'), "B"},
        {"wide 64-bit", Hex("fffeffffffffffffffff0100000000000000") + UnitBytes(1, u'C'), "C"},
        // Code page 932, with a character where it differs from plain Shift_JIS (81 60 is U+FF5E).
        {"narrow code page 932", Hex("0e88cd8ce98354815b836f815b8160"), QStringLiteral(u"囲碁サーバー～")},
        {"narrow invalid byte",
         Hex("03"
             "41"
             "a0"
             "42"),
         QStringLiteral(u"A\uFFFDB")},
        {"narrow lead byte cut off",
         Hex("02"
             "41"
             "88"),
         QStringLiteral(u"A\uFFFD")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CArchiveReader r(c.bytes);
        QString back;
        ASSERT_TRUE(r.ReadString(back));
        EXPECT_EQ(back, c.expected);
        EXPECT_EQ(r.Remaining(), 0);
    }
}

// A length that runs past the data is the end of the file, however large it claims to be; the
// position stays put, and nothing of that size is allocated.
TEST(ArchiveString, LengthPastTheEndIsEndOfFile) {
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    // The cases cut the data inside the mark, inside a length and inside the text. A wide length
    // of 1 needs two bytes, so one byte after it is too few. The length 0x8000000000000000 doubles
    // to 0 in 64 bits, so a check on the doubled byte count alone would let it pass.
    const Case cases[] = {
        {"nothing", {}},
        {"narrow short", Hex("05") + "abcd"},
        {"mark cut", Hex("fffe")},
        {"wide length missing", Hex("fffeff")},
        {"wide odd byte", Hex("fffeff01") + "a"},
        {"wide 16-bit cut", Hex("fffeffff01")},
        {"wide 16-bit", Hex("fffeffff0001") + "ab"},
        {"wide 32-bit huge", Hex("fffeffffffffffffff7f") + "abcdef"},
        {"wide 64-bit huge", Hex("fffeffffffffffffffffffffffffffffff7f") + "abcdef"},
        {"wide 64-bit wraps when doubled", Hex("fffeffffffffffffffff0000000000000080") + "ab"},
        {"narrow 64-bit huge", Hex("ffffffffffffffffffffffffffffff") + "abc"},
        {"narrow 64-bit cut", Hex("ffffffffffffff0100")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CArchiveReader r(c.bytes);
        // A value no case could produce, to show that a failed read does not touch its output.
        QString back = "unchanged";
        EXPECT_FALSE(r.ReadString(back));
        EXPECT_EQ(back, "unchanged");
        // The length bytes already looked at are given back too.
        EXPECT_EQ(r.Remaining(), c.bytes.size());
    }
}

TEST(ArchiveIntegers, LittleEndianAndEndOfFile) {
    CArchiveWriter w;
    w.WriteU32(2);
    w.WriteI32(-11);
    w.WriteU8(0xAB);
    EXPECT_EQ(w.Data(), Hex("02000000"
                            "f5ffffff"
                            "ab"));

    CArchiveReader r(w.Data());
    quint32 u = 0;
    qint32 i = 0;
    ASSERT_TRUE(r.ReadU32(u));
    ASSERT_TRUE(r.ReadI32(i));
    EXPECT_EQ(u, 2u);
    EXPECT_EQ(i, -11);
    // Two 4-byte reads have used 8 of the 9 bytes; a third must fail without taking the last one.
    EXPECT_FALSE(r.ReadI32(i)) << "one byte left";
    EXPECT_EQ(i, -11);
    EXPECT_EQ(r.Remaining(), 1);
}

// The 92-byte layout at the offsets the file format fixes, including the face name's tail.
TEST(LogFont, DefaultBytesAndRoundTrip) {
    const LOGFONTW lf = DefaultLogFont(96);
    EXPECT_EQ(lf.lfHeight, -11);
    // The heights agree with 8 points at 72 points to the inch, rounded: 8 * 120 / 72 = 13.3 gives
    // 13, and 144 gives exactly 16. The minus sign is part of the stored value.
    EXPECT_EQ(DefaultLogFont(120).lfHeight, -13);
    EXPECT_EQ(DefaultLogFont(144).lfHeight, -16);

    const QByteArray bytes = LogFontToBytes(lf);
    ASSERT_EQ(bytes.size(), 92);
    // Fields not set below must be zero, the weight and the unused end of the face name included.
    QByteArray expected(92, '\0');
    expected.replace(0, 4, Hex("f5ffffff"));
    expected[23] = 1; // DEFAULT_CHARSET
    // Seven UTF-16 units, low byte first, at the start of the 64-byte face name.
    expected.replace(28, 14, Hex("2dff33ff2000b430b730c330af30"));
    EXPECT_EQ(bytes.toHex(' '), expected.toHex(' '));
    EXPECT_EQ(LogFontFaceName(lf), QStringLiteral(u"ＭＳ ゴシック"));

    LOGFONTW odd = lf;
    odd.lfWeight = 700;
    odd.lfItalic = 1;
    odd.lfPitchAndFamily = 0x31;
    odd.lfFaceName[20] = u'z'; // after the terminator
    const QByteArray oddBytes = LogFontToBytes(odd);
    // 700 is 0x02BC, and the weight is the fifth 4-byte field, at offset 16.
    EXPECT_EQ(oddBytes.mid(16, 4), Hex("bc020000"));
    EXPECT_EQ(quint8(oddBytes[20]), 1);
    EXPECT_EQ(quint8(oddBytes[27]), 0x31);
    EXPECT_TRUE(LogFontFromBytes(oddBytes.constData()) == odd);
}

} // namespace
