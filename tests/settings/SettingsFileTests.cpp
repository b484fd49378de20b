/*
 * Pins down the settings byte format from both sides: what WriteSettings produces, and what
 * ReadSettings makes of complete, older, cut and unknown input. The tests share no state. Each
 * starts from Defaults(), because ReadSettings fills an existing structure and a field it does not
 * reach must still hold its earlier value. Input comes from DistinctFile, which builds its bytes
 * without WriteSettings, so an error made alike in reading and writing still shows. The offsets in
 * CDistinctFile hold only for that file's login and server name.
 */
#include "SettingsTestData.h"

#include "settings/Archive.h"
#include "settings/SettingsFile.h"

#include <gtest/gtest.h>

namespace {

// DefaultsLayout compares the written fonts with DefaultLogFont(96), so the argument here and the
// one there must change together.
CSettingsData Defaults() {
    return DefaultSettingsData(DefaultLogFont(96));
}

TEST(SettingsFile, DefaultsLayout) {
    const CSettingsData d = Defaults();
    const QByteArray bytes = WriteSettings(d);
    const qsizetype n = d.m_strServerName.size();
    // From 255 units on, a string takes a longer length form, and both the total below and the
    // single length byte in head would no longer hold.
    ASSERT_LT(n, 255);
    // 528 is 16 bytes of version and string headers, 12 of integers, 5 * 92 = 460 of fonts and 10
    // * 4 = 40 of trailing integers. The server name adds two bytes per unit.
    EXPECT_EQ(bytes.size(), 528 + 2 * n);

    const QByteArray head = QByteArray::fromHex("02000000"
                                                "fffeff00"
                                                "fffeff00"
                                                "fffeff") +
                            char(n);
    EXPECT_EQ(bytes.left(head.size()).toHex(' '), head.toHex(' ')) << "version, empty login and password";
    // These are the last two integers of the file, which hold the same flag twice.
    EXPECT_EQ(bytes.right(8).left(4), bytes.right(4)) << "fields 21 and 22 equal";
    // Port 2525, always show who 1, board area 0, then five default fonts.
    const qsizetype ints = head.size() + 2 * n;
    EXPECT_EQ(bytes.mid(ints, 12).toHex(' '), QByteArray::fromHex("dd090000 01000000 00000000").toHex(' '));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(bytes.mid(ints + 12 + 92 * i, 92), LogFontToBytes(DefaultLogFont(96))) << "font " << i;
    // Main 1, byo-yomi 12, consider 0, client clock 1, the rest 0.
    EXPECT_EQ(bytes.mid(ints + 472).toHex(' '),
              QByteArray::fromHex("01000000 0c000000 00000000 01000000 00000000 00000000 00000000 00000000 "
                                  "00000000 00000000")
                  .toHex(' '));
}

// Every field lands in its own member, and writing the result back reproduces the file byte for byte.
TEST(SettingsFile, DistinctVersion2FileRoundTrips) {
    const QByteArray file = DistinctFile(2).Bytes();
    // Guards the offsets themselves: 562 bytes, which is 528 + 2 * 13 for the server name + 2 * 4
    // for the login.
    ASSERT_EQ(file.size(), CDistinctFile::kField22End);
    CSettingsData d = Defaults();
    const CSettingsReadResult r = ReadSettings(file, d);
    EXPECT_EQ(r.status, CSettingsReadResult::Complete);
    EXPECT_EQ(r.nVersion, 2u);
    // The password in this file is empty, so the string alone could not tell a field that was read
    // from one never reached. The flag does.
    EXPECT_TRUE(r.bPasswordFieldRead);
    EXPECT_TRUE(r.strPassword.isEmpty());

    EXPECT_EQ(d.m_strStoredLoginName, "kiyo");
    EXPECT_EQ(d.m_strServerName, "go.example.jp");
    EXPECT_EQ(d.m_nServerPort, 6969);
    EXPECT_EQ(d.m_bAlwaysShowWho, 0);
    EXPECT_EQ(d.m_nBoardArea, 1);
    EXPECT_TRUE(d.m_lfWho == DistinctFont(-21, "Who"));
    EXPECT_TRUE(d.m_lfGames == DistinctFont(-22, "Games"));
    EXPECT_TRUE(d.m_lfText == DistinctFont(-23, "Text"));
    EXPECT_TRUE(d.m_lfBoard == DistinctFont(-24, "Board"));
    EXPECT_TRUE(d.m_lfButtons == DistinctFont(-25, "Buttons"));
    EXPECT_EQ(d.m_nMainTime, 45);
    EXPECT_EQ(d.m_nByoyomiTime, 7);
    EXPECT_EQ(d.m_nConsiderTime, 3);
    EXPECT_EQ(d.m_bClientClock, 0);
    EXPECT_EQ(d.m_bTwoClickMove, 1);
    EXPECT_EQ(d.m_bSoundOnMove, 1);
    EXPECT_EQ(d.m_bSoundOnMessage, 0);
    EXPECT_EQ(d.m_bSoundOnTimeWarning, 1);
    EXPECT_EQ(d.m_bNoImeControl, 1);

    // Comparing bytes also covers what the member checks leave out, such as the stale unit that
    // DistinctFont puts behind the face name's terminator.
    EXPECT_EQ(WriteSettings(d).toHex(' '), file.toHex(' '));
}

TEST(SettingsFile, VersionsAndTheRepeatedImeField) {
    struct Case {
        const char *name;
        QByteArray file;
        qint32 expectedIme;
    };
    // The two flags differ in the last two cases, so the result shows which field was used. With
    // equal flags either order of precedence would pass.
    const Case cases[] = {
        {"version 1 has no field 22", DistinctFile(1, 1).Bytes(), 1},
        {"version 1, flag off", DistinctFile(1, 0).Bytes(), 0},
        {"field 22 wins over field 21", DistinctFile(2, 0, 1).Bytes(), 1},
        {"field 22 wins, other way", DistinctFile(2, 1, 0).Bytes(), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CSettingsData d = Defaults();
        EXPECT_EQ(ReadSettings(c.file, d).status, CSettingsReadResult::Complete);
        EXPECT_EQ(d.m_bNoImeControl, c.expectedIme);
        // Written back as version 2 with both fields equal.
        EXPECT_EQ(WriteSettings(d), DistinctFile(2, c.expectedIme, c.expectedIme).Bytes());
    }
}

TEST(SettingsFile, LongLoginNameTakesTheLongLengthForm) {
    CSettingsData d = Defaults();
    // 255 is the smallest length that needs the long form: 254 still fits the single length byte,
    // where ff now announces a 16-bit length.
    d.m_strStoredLoginName = QString(255, QChar(u'k'));
    const QByteArray bytes = WriteSettings(d);
    // Offset 4 skips the version. The marker ff fe ff is followed by the escape ff and then 255 as
    // a little-endian 16-bit number, so the text starts at offset 10.
    EXPECT_EQ(bytes.mid(4, 6).toHex(' '), "ff fe ff ff ff 00");
    const QString scrambled = ScrambleString(QStringLiteral("k"));
    const char lo = char(scrambled[0].unicode() & 0xFF), hi = char(scrambled[0].unicode() >> 8);
    EXPECT_EQ(bytes.mid(10, 2), QByteArray() + lo + hi);
    EXPECT_EQ(bytes.mid(10 + 2 * 255, 4).toHex(' '), "ff fe ff 00") << "the password field follows";

    CSettingsData back = Defaults();
    EXPECT_EQ(ReadSettings(bytes, back).status, CSettingsReadResult::Complete);
    EXPECT_EQ(back.m_strStoredLoginName, d.m_strStoredLoginName);
}

TEST(SettingsFile, ScrambleIsItsOwnInverseAndHidesTheName) {
    QString all(65536, Qt::Uninitialized);
    // Covers every 16-bit unit, lone surrogates included, since the scrambling works on units and
    // not on whole characters.
    for (int u = 0; u < 65536; ++u)
        all[u] = QChar(char16_t(u));
    const QString once = ScrambleString(all);
    EXPECT_TRUE(ScrambleString(once) == all);
    int unchanged = 0;
    for (int u = 0; u < 65536; ++u)
        unchanged += once[u] == all[u];
    EXPECT_EQ(unchanged, 0);

    CSettingsData d = Defaults();
    d.m_strStoredLoginName = "kiyo";
    // The explicit size 8 is needed because the UTF-16LE text contains zero bytes, at which a
    // plain C string would end after "k".
    EXPECT_FALSE(WriteSettings(d).contains(QByteArray("k\0i\0y\0o\0", 8)));
}

TEST(SettingsFile, NarrowStringsFromAnotherWriter) {
    CFileBytes f;
    f.U32(2)
        .Narrow({})                                                     // empty login
        .Narrow({})                                                     // empty password
        .Narrow(QByteArray::fromHex("88cd8ce98354815b836f815b2e6a70")); // 囲碁サーバー.jp
    CFileBytes rest = DistinctFile(2);
    // Replaces everything up to the end of the server name, bytes 0 to 49, and keeps the numeric
    // fields and fonts. These must still be read correctly although the strings before them now
    // have other lengths.
    const QByteArray file = f.Bytes() + rest.Bytes().mid(CDistinctFile::kServerEnd);
    CSettingsData d = Defaults();
    EXPECT_EQ(ReadSettings(file, d).status, CSettingsReadResult::Complete);
    EXPECT_EQ(d.m_strServerName, QStringLiteral(u"囲碁サーバー.jp"));
    EXPECT_EQ(d.m_strStoredLoginName, "");
    EXPECT_EQ(d.m_nServerPort, 6969);
    EXPECT_EQ(d.m_bNoImeControl, 1);
}

// Cut the file at every byte: the fields wholly inside the cut are read, the others keep the
// values they had, and nothing reads past the end.
TEST(SettingsFile, EveryTruncationKeepsTheFieldsBeforeIt) {
    const QByteArray file = DistinctFile(2, 0, 1).Bytes();
    const CSettingsData before = Defaults();
    // The full length is left out because it would give Complete. Length 0, where even the version
    // is missing, counts as Truncated too.
    for (qsizetype len = 0; len < file.size(); ++len) {
        SCOPED_TRACE(len);
        CSettingsData d = before;
        const CSettingsReadResult r = ReadSettings(file.left(len), d);
        EXPECT_EQ(r.status, CSettingsReadResult::Truncated);
        using F = CDistinctFile;
        EXPECT_EQ(d.m_strStoredLoginName, len >= F::kLoginEnd ? "kiyo" : "");
        EXPECT_EQ(r.bPasswordFieldRead, len >= F::kPasswordEnd);
        EXPECT_EQ(d.m_strServerName, len >= F::kServerEnd ? "go.example.jp" : before.m_strServerName);
        EXPECT_EQ(d.m_nServerPort, len >= F::kPortEnd ? 6969 : before.m_nServerPort);
        EXPECT_EQ(d.m_nBoardArea, len >= F::kBoardAreaEnd ? 1 : before.m_nBoardArea);
        EXPECT_EQ(d.m_lfWho.lfHeight, len >= F::kFirstFontEnd ? -21 : before.m_lfWho.lfHeight);
        EXPECT_EQ(d.m_lfButtons.lfHeight, len >= F::kFontsEnd ? -25 : before.m_lfButtons.lfHeight);
        EXPECT_EQ(d.m_nMainTime, len >= F::kFontsEnd + 4 ? 45 : before.m_nMainTime);
        // Field 21 holds 0 and field 22 holds 1, so a cut inside field 22, at 558 to 561 bytes,
        // must leave the 0 standing.
        EXPECT_EQ(d.m_bNoImeControl, len >= F::kField21End ? 0 : before.m_bNoImeControl);
    }
}

TEST(SettingsFile, UnknownVersionReadsNothingMore) {
    // 0 and 3 lie directly beside the known versions 1 and 2. The largest value would pass for -1
    // if the version were compared as signed.
    for (quint32 version : {0u, 3u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(version);
        QByteArray file = DistinctFile(2).Bytes();
        file.replace(0, 4, CFileBytes().U32(version).Bytes());
        CSettingsData d = Defaults();
        const CSettingsReadResult r = ReadSettings(file, d);
        EXPECT_EQ(r.status, CSettingsReadResult::UnknownVersion);
        EXPECT_EQ(r.nVersion, version);
        // Comparing the written forms checks all stored fields at once, though the bytes after the
        // version were valid and could have been read.
        EXPECT_EQ(WriteSettings(d), WriteSettings(Defaults()));
    }
}

} // namespace
