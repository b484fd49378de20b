/*
 * Tests how the settings document loads, mends and saves sabrel.dat, and how it shares the
 * password with a credential store. The document opens the file by its bare name when constructed,
 * so a test first prepares the working directory and the store, then builds a CSabrelDoc, and
 * reads the disk and the store again to see what changed. Damage is made by cutting or patching
 * the bytes of a known good file at named offsets. Two rules run through the tests: loading does
 * not overwrite a file it could not read in full, and a stored password is not lost through a save
 * the user did not mean to clear it. The last tests cover the board picture, the test environment
 * and font conversion.
 */
#include "SettingsTestData.h"
#include "support/Files.h"
#include "support/MemoryCredentialStore.h"

#include "settings/LogFontQt.h"
#include "settings/SabrelDoc.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives the units in the machine's byte order, which matches the file's on a little-endian
// machine.
QByteArray Utf16(const QString &s) {
    return QByteArray(reinterpret_cast<const char *>(s.utf16()), s.size() * 2);
}

// The password in every form it could leak in: plain or scrambled, wide or narrow.
bool ContainsPassword(const QByteArray &file, const QString &password) {
    return file.contains(Utf16(password)) || file.contains(Utf16(ScrambleString(password))) ||
           file.contains(password.toUtf8());
}

// Each test starts in an empty working directory of its own.
class SabrelDocTest : public ::testing::Test {
protected:
    // The document looks for sabrel.dat and board.bmp in the current directory, so this change has
    // to come before any CSabrelDoc is built.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_strOldDir = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
    }
    // Runs before the members are destroyed, so the process has left the directory by the time
    // m_dir removes it.
    void TearDown() override { QDir::setCurrent(m_strOldDir); }

    // The default height depends on the screen's resolution, so it is computed here rather than
    // written as a number.
    static LOGFONTW ScreenDefaultFont() {
        return DefaultLogFont(QGuiApplication::primaryScreen()->logicalDotsPerInchY());
    }
    static void ExpectDefaults(const CSabrelDoc &doc) {
        EXPECT_EQ(doc.m_strServerName, kDefaultServerName);
        EXPECT_EQ(doc.m_nServerPort, 2525);
        // The list holds addresses of the document's font pointers, hence the two dereferences
        // below.
        for (const auto *lf : {&doc.m_pLogFontGames, &doc.m_pLogFontWho, &doc.m_pLogFontButtons,
                               &doc.m_pLogFontBoard, &doc.m_pLogFontText})
            EXPECT_TRUE(**lf == ScreenDefaultFont());
        EXPECT_EQ(doc.m_bAlwaysShowWho, 1);
        EXPECT_EQ(doc.m_nBoardArea, 0);
        EXPECT_EQ(doc.m_strStoredLoginName, "");
        EXPECT_TRUE(doc.m_strStoredPassword.isEmpty());
        EXPECT_EQ(doc.m_nMainTime, 1);
        EXPECT_EQ(doc.m_nByoyomiTime, 12);
        EXPECT_EQ(doc.m_nConsiderTime, 0);
        EXPECT_EQ(doc.m_bClientClock, 1);
        // One sum checks that all five switches are off.
        EXPECT_EQ(doc.m_bTwoClickMove + doc.m_bSoundOnMove + doc.m_bSoundOnTimeWarning +
                      doc.m_bSoundOnMessage + doc.m_bNoImeControl,
                  0);
    }

    QTemporaryDir m_dir;
    QString m_strOldDir;
    CMemoryCredentialStore m_store;
};

TEST_F(SabrelDocTest, MissingFileGivesDefaultsSilently) {
    // With no file the store is not consulted: ExpectDefaults below wants an empty password
    // although this one is there.
    m_store.m_strPassword = "left-over";
    CSabrelDoc doc(&m_store);
    ExpectDefaults(doc);
    EXPECT_EQ(doc.TakeLoadWarning(), "");
    EXPECT_FALSE(QFile::exists("sabrel.dat")) << "nothing is written until a save";

    ASSERT_TRUE(doc.SaveSettings());
    // 528 is what remains with empty login and password: version 4, three string headers of 4
    // each, port and two more values 12, five fonts of 92, and ten values of 4. That is 4 + 12 +
    // 12 + 460 + 40; the server name adds two bytes per character.
    EXPECT_EQ(ReadAll("sabrel.dat").size(), 528 + 2 * kDefaultServerName.size());
}

TEST_F(SabrelDocTest, ReadsAFileAtStart) {
    WriteAll("sabrel.dat", DistinctFile(2, 0, 1).Bytes());
    CSabrelDoc doc(&m_store);
    EXPECT_EQ(doc.TakeLoadWarning(), "");
    EXPECT_EQ(doc.m_strStoredLoginName, "kiyo");
    EXPECT_EQ(doc.m_strServerName, "go.example.jp");
    EXPECT_EQ(doc.m_nServerPort, 6969);
    // Each font has a height of its own, so two fonts read in the wrong order would show.
    EXPECT_EQ(doc.m_pLogFontWho->lfHeight, -21);
    EXPECT_EQ(doc.m_pLogFontGames->lfHeight, -22);
    EXPECT_EQ(doc.m_pLogFontText->lfHeight, -23);
    EXPECT_EQ(doc.m_pLogFontBoard->lfHeight, -24);
    EXPECT_EQ(doc.m_pLogFontButtons->lfHeight, -25);
    EXPECT_EQ(doc.m_bSoundOnMessage, 0);
    EXPECT_EQ(doc.m_bSoundOnTimeWarning, 1);
    EXPECT_EQ(doc.m_bNoImeControl, 1);

    ASSERT_TRUE(doc.SaveSettings());
    // The file read was made with 0 as the second argument and the saved one matches 1, so this
    // save is not a plain copy.
    EXPECT_EQ(ReadAll("sabrel.dat"), DistinctFile(2, 1, 1).Bytes());
}

TEST_F(SabrelDocTest, Version1IsSavedAsVersion2) {
    WriteAll("sabrel.dat", DistinctFile(1, 1).Bytes());
    CSabrelDoc doc(&m_store);
    EXPECT_EQ(doc.TakeLoadWarning(), "");
    // Its default is 0, so the 1 shows that a version 1 file carries this value too.
    EXPECT_EQ(doc.m_bNoImeControl, 1);
    EXPECT_EQ(ReadAll("sabrel.dat"), DistinctFile(1, 1).Bytes()) << "reading alone writes nothing";
    ASSERT_TRUE(doc.SaveSettings());
    EXPECT_EQ(ReadAll("sabrel.dat"), DistinctFile(2, 1, 1).Bytes());
}

// A password found in the file moves into the store and out of the file, but only once the store
// has taken it.
TEST_F(SabrelDocTest, PasswordFieldMovesIntoTheStore) {
    // The character outside ASCII makes a narrow conversion on the way to the store visible.
    const QString password = QStringLiteral(u"pw-碁-1");
    const QByteArray file = DistinctFile(2, 1, 1, password).Bytes();
    for (bool reachable : {true, false}) {
        SCOPED_TRACE(reachable ? "store reachable" : "store unreachable");
        CMemoryCredentialStore store;
        store.m_bReachable = reachable;
        // Written again for each round, because the reachable round replaces it.
        WriteAll("sabrel.dat", file);
        // This store answers at once unless held, so the move is finished when the constructor
        // returns and no event loop is needed.
        CSabrelDoc doc(&store);
        EXPECT_TRUE(doc.m_strStoredPassword == password);
        EXPECT_EQ(doc.m_strStoredLoginName, "kiyo");
        EXPECT_EQ(doc.TakeLoadWarning(), "");
        if (reachable) {
            EXPECT_TRUE(store.m_strPassword == password);
            EXPECT_TRUE(ReadAll("sabrel.dat") == DistinctFile(2).Bytes()) << "rewritten with an empty field";
        } else {
            EXPECT_TRUE(ReadAll("sabrel.dat") == file) << "left as it was, or the password would be lost";
        }
    }
}

TEST_F(SabrelDocTest, EmptyPasswordFieldTakesTheStoredOne) {
    WriteAll("sabrel.dat", DistinctFile(2).Bytes());
    // The file's field is empty, so the store is the only source of this password, and the last
    // check shows that it is not copied into the file.
    m_store.m_strPassword = "from-store";
    CSabrelDoc doc(&m_store);
    EXPECT_TRUE(doc.m_strStoredPassword == "from-store");
    EXPECT_EQ(ReadAll("sabrel.dat"), DistinctFile(2).Bytes());
}

TEST_F(SabrelDocTest, SavedPasswordGoesToTheStoreOnly) {
    for (bool reachable : {true, false}) {
        SCOPED_TRACE(reachable ? "store reachable" : "store unreachable");
        CMemoryCredentialStore store;
        store.m_bReachable = reachable;
        CSabrelDoc doc(&store);
        doc.m_strStoredLoginName = "kiyo";
        doc.m_strStoredPassword = "secret-pw";
        ASSERT_TRUE(doc.SaveSettings());
        const QByteArray file = ReadAll("sabrel.dat");
        // Field 3 starts after the version (4 bytes) and the login name: a 4-byte header and 8
        // bytes for "kiyo", 12 in all. A length byte of 00 after the mark means empty.
        EXPECT_EQ(file.mid(4 + 12, 4).toHex(' '), "ff fe ff 00") << "field 3 empty";
        EXPECT_FALSE(ContainsPassword(file, "secret-pw"));
        // An unreachable store takes nothing, yet SaveSettings still succeeds; the file save does
        // not depend on the store.
        EXPECT_TRUE(store.m_strPassword == (reachable ? "secret-pw" : ""));
        EXPECT_TRUE(doc.m_strStoredPassword == "secret-pw") << "kept in memory either way";

        doc.m_strStoredPassword.clear();
        ASSERT_TRUE(doc.SaveSettings());
        EXPECT_TRUE(store.m_strPassword.isEmpty()) << "an empty password clears the entry";
        // Without this the second round would start from the first round's file instead of from
        // defaults.
        QFile::remove("sabrel.dat");
    }
}

// A damaged file at start: the fields read so far, the defaults for the rest, and a warning.
TEST_F(SabrelDocTest, DamagedFileAtStartKeepsWhatWasRead) {
    struct Case {
        const char *name;
        QByteArray file;
        qsizetype usable; // how many bytes of the file hold fields that count
    };
    using F = CDistinctFile;
    const QByteArray full = DistinctFile(2).Bytes();
    QByteArray version7 = full;
    // The version is stored low byte first, so changing byte 0 turns 2 into 7.
    version7[0] = 7;
    // For a cut file, usable is its length. An unknown version makes it 0 although all the bytes
    // are there, because no field may be trusted when the layout is not known.
    const Case cases[] = {
        {"empty", {}, 0},
        {"half a version", full.left(2), 0},
        {"cut inside the server name", full.left(F::kServerEnd - 1), F::kServerEnd - 1},
        {"cut after the port", full.left(F::kPortEnd), F::kPortEnd},
        {"cut before field 22", full.left(F::kField21End), F::kField21End},
        {"unknown version", version7, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll("sabrel.dat", c.file);
        CSabrelDoc doc(&m_store);
        EXPECT_NE(doc.TakeLoadWarning(), "");
        // Taking the warning clears it, so it is shown to the user once.
        EXPECT_EQ(doc.TakeLoadWarning(), "") << "taken once";
        if (c.usable < F::kLoginEnd)
            ExpectDefaults(doc);
        // From here each expectation depends on whether the field's end lies within the usable
        // bytes. With the cut one byte before kServerEnd, the login name is kept while the server
        // name and all that follows take defaults.
        EXPECT_EQ(doc.m_strStoredLoginName, c.usable >= F::kLoginEnd ? "kiyo" : "");
        EXPECT_EQ(doc.m_strServerName, c.usable >= F::kServerEnd ? "go.example.jp" : kDefaultServerName);
        EXPECT_EQ(doc.m_nServerPort, c.usable >= F::kPortEnd ? 6969 : 2525);
        EXPECT_TRUE(*doc.m_pLogFontBoard ==
                    (c.usable >= F::kFontsEnd ? DistinctFont(-24, "Board") : ScreenDefaultFont()));
        EXPECT_EQ(doc.m_nMainTime, c.usable >= F::kField21End ? 45 : 1);
        EXPECT_EQ(ReadAll("sabrel.dat"), c.file) << "a damaged file is not overwritten by reading it";
    }
}

TEST_F(SabrelDocTest, DamagedFileNeverLosesTheStoredPassword) {
    const QByteArray full = DistinctFile(2).Bytes();
    QByteArray version7 = full;
    version7[0] = 7;
    // The first file ends before the password field and the second is not read at all, so neither
    // says that the password is empty.
    for (const QByteArray &file : {full.left(CDistinctFile::kLoginEnd), version7}) {
        WriteAll("sabrel.dat", file);
        m_store.m_strPassword = "kept";
        CSabrelDoc doc(&m_store);
        EXPECT_TRUE(doc.m_strStoredPassword == "kept");
        // The load took the password from the store, so this save writes the same one back instead
        // of clearing it.
        ASSERT_TRUE(doc.SaveSettings());
        EXPECT_TRUE(m_store.m_strPassword == "kept");
    }
}

// A value outside its range marks the file as damaged: that value takes its default, the rest is
// read, the file is left alone, and the next save writes the mended settings.
TEST_F(SabrelDocTest, OutOfRangeValuesAreMended) {
    using F = CDistinctFile;
    // Four bytes in the file's order, to lay over a field.
    const auto i32 = [](qint32 v) {
        QByteArray b(4, '\0');
        qToLittleEndian(v, b.data());
        return b;
    };
    const LOGFONTW defaultFont = ScreenDefaultFont();
    struct Case {
        const char *name;
        int offset;
        QByteArray bytes;
        // Run twice, on the document that met the damage and on one loaded from the mended file.
        std::function<bool(const CSabrelDoc &)> mended;
    };
    // Offsets inside a font follow its 92-byte record: the weight at 16, the face name at 28. A
    // bad part replaces the whole font by the default. The flipped byte turns height -21 (eb ff ff
    // ff) into -8388629. A face name of 64 'a' bytes has no zero unit to end it. The field 21 case
    // differs from the others: 3 becomes 1, while the default of that value is 0, but the warning
    // is still raised.
    const Case cases[] = {
        {"port -1", F::kServerEnd, i32(-1), [](const CSabrelDoc &d) { return d.m_nServerPort == 2525; }},
        {"port 65536", F::kServerEnd, i32(65536),
         [](const CSabrelDoc &d) { return d.m_nServerPort == 2525; }},
        {"always show who 7", F::kPortEnd, i32(7),
         [](const CSabrelDoc &d) { return d.m_bAlwaysShowWho == 1; }},
        {"board area 2", F::kPortEnd + 4, i32(2), [](const CSabrelDoc &d) { return d.m_nBoardArea == 0; }},
        {"flipped byte in a font height", F::kBoardAreaEnd + 2, QByteArray(1, char(0x7F)),
         [&](const CSabrelDoc &d) { return *d.m_pLogFontWho == defaultFont; }},
        {"font weight 5000", F::kBoardAreaEnd + 92 + 16, i32(5000),
         [&](const CSabrelDoc &d) { return *d.m_pLogFontGames == defaultFont; }},
        {"face name without an end", F::kBoardAreaEnd + 4 * 92 + 28, QByteArray(64, 'a'),
         [&](const CSabrelDoc &d) { return *d.m_pLogFontButtons == defaultFont; }},
        {"main time -5", F::kFontsEnd, i32(-5), [](const CSabrelDoc &d) { return d.m_nMainTime == 1; }},
        {"client clock 2", F::kFontsEnd + 12, i32(2),
         [](const CSabrelDoc &d) { return d.m_bClientClock == 1; }},
        {"field 21 is 3", F::kFontsEnd + 32, i32(3),
         [](const CSabrelDoc &d) { return d.m_bNoImeControl == 1; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray file = DistinctFile(2).Bytes();
        // The patch has the length of what it covers, so later fields keep their offsets.
        file.replace(c.offset, c.bytes.size(), c.bytes);
        WriteAll("sabrel.dat", file);
        CSabrelDoc doc(&m_store);
        EXPECT_NE(doc.TakeLoadWarning(), "");
        EXPECT_TRUE(c.mended(doc));
        EXPECT_EQ(doc.m_strServerName, "go.example.jp") << "the good values are read";
        // Consider time lies after most of the patched fields, so reading has to go on past the
        // damage.
        EXPECT_EQ(doc.m_nConsiderTime, 3);
        EXPECT_EQ(ReadAll("sabrel.dat"), file) << "nothing written back until a save";

        ASSERT_TRUE(doc.SaveSettings());
        CSabrelDoc again(&m_store);
        EXPECT_EQ(again.TakeLoadWarning(), "") << "the save wrote the mended values";
        EXPECT_TRUE(c.mended(again));
    }
}

// A password from field 3 never replaces the one in the store, and a damaged file moves nothing in.
TEST_F(SabrelDocTest, FieldPasswordNeverReplacesTheStoredOne) {
    QByteArray damaged = DistinctFile(2, 1, 1, "from-field").Bytes();
    // Board area 2; the field's ten units move it along.
    damaged.replace(CDistinctFile::kPortEnd + 4 + 2 * 10, 4, QByteArray::fromHex("02000000"));
    const struct {
        const char *name;
        QByteArray file;
        QString stored;
    } cases[] = {
        {"whole file, store holds one", DistinctFile(2, 1, 1, "from-field").Bytes(), "real-pw"},
        {"damaged file, store holds one", damaged, "real-pw"},
        {"damaged file, store empty", damaged, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll("sabrel.dat", c.file);
        CMemoryCredentialStore store;
        store.m_strPassword = c.stored;
        CSabrelDoc doc(&store);
        EXPECT_TRUE(store.m_strPassword == c.stored);
        // With a damaged file and an empty store the password stays empty, even though the file
        // has one in field 3.
        EXPECT_TRUE(doc.m_strStoredPassword == c.stored);
        EXPECT_EQ(ReadAll("sabrel.dat"), c.file);
        // The save may not bring the field's password into the store by a side way either.
        ASSERT_TRUE(doc.SaveSettings());
        EXPECT_TRUE(store.m_strPassword == c.stored);
    }
}

// A store that answers late: nothing waits for it, one notice says so, a save in the meantime does
// not clear the entry, and the answer fills the password unless the user has set one since.
TEST_F(SabrelDocTest, SlowStore) {
    WriteAll("sabrel.dat", DistinctFile(2).Bytes());
    for (bool bUserSetsOne : {false, true}) {
        SCOPED_TRACE(bUserSetsOne ? "user sets a password meanwhile" : "user waits");
        CMemoryCredentialStore store;
        store.m_strPassword = "late-pw";
        // Answers are held back until Release(), which stands for a store that is slow rather than
        // absent.
        store.m_bHeld = true;
        QStringList notices, oldPasswords;
        // The second argument is kept small so that the notice comes within the loop below, which
        // gives up after 100 rounds of at least 5 ms each.
        CSabrelDoc doc(&store, 10);
        doc.SetNoticeSink([&](const QString &text) { notices << text; });
        doc.SetPasswordSink([&](const QString &strOld) { oldPasswords << strOld; });
        EXPECT_TRUE(doc.m_strStoredPassword.isEmpty());
        for (int i = 0; i < 100 && notices.isEmpty(); ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(5);
        }
        EXPECT_EQ(notices.size(), 1);
        if (bUserSetsOne)
            doc.m_strStoredPassword = "typed";
        ASSERT_TRUE(doc.SaveSettings());
        // An empty password means "not known yet" while the read is open, so the save must not
        // write it; doing so would clear the entry. A typed password is written.
        EXPECT_EQ(store.m_nWrites, bUserSetsOne ? 1 : 0);

        // Delivers the late answer, which may fill an empty password but not replace one typed
        // meanwhile.
        store.Release();
        EXPECT_TRUE(doc.m_strStoredPassword == (bUserSetsOne ? "typed" : "late-pw"));
        EXPECT_TRUE(store.m_strPassword == doc.m_strStoredPassword);
        // The sink is told the value that was replaced, here the empty one, and only when the
        // answer changes the password.
        EXPECT_EQ(oldPasswords, bUserSetsOne ? QStringList() : QStringList{QString()});
    }
}

// A password saved while the store does not answer: the notices say what will happen, and it does.
// A frozen store takes the queued write when it wakes, so it must not be called kept "only for this
// run"; a store that refuses at once really keeps nothing.
TEST_F(SabrelDocTest, PasswordSavedWhileTheStoreDoesNotAnswer) {
    // Part of the notice text; a change of wording in the document has to be followed here.
    const QString kOnlyThisRun = QStringLiteral("この実行中だけ");
    for (bool bFrozen : {true, false}) {
        SCOPED_TRACE(bFrozen ? "frozen store wakes later" : "store refuses");
        WriteAll("sabrel.dat", DistinctFile(2).Bytes());
        CMemoryCredentialStore store;
        store.m_bHeld = bFrozen;
        // A frozen store is reachable but silent, a refusing one fails at once; the two flags move
        // together to give these two states.
        store.m_bReachable = bFrozen;
        QStringList notices;
        CSabrelDoc doc(&store, 10);
        doc.SetNoticeSink([&](const QString &text) { notices << text; });
        doc.m_strStoredPassword = "typed-pw";
        ASSERT_TRUE(doc.SaveSettings());
        // Waits for up to two notices, but does not insist on the number; the checks below look at
        // their joined text.
        for (int i = 0; i < 100 && notices.size() < 2; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(5);
        }
        ASSERT_TRUE(doc.SaveSettings()); // saved again while nothing has answered
        if (bFrozen) {
            // Both saves happened before this point, and the password still has to arrive.
            store.Release();
            EXPECT_TRUE(store.m_strPassword == "typed-pw") << "the queued write lands";
        } else {
            EXPECT_TRUE(store.m_strPassword.isEmpty());
        }
        const QString said = notices.join(u'\n');
        EXPECT_EQ(said.contains(kOnlyThisRun), !bFrozen) << said.toStdString();
        if (bFrozen) {
            EXPECT_TRUE(said.contains(QStringLiteral("保存されます"))) << said.toStdString();
        }
        // A notice is shown on screen, so it may not repeat the password.
        EXPECT_FALSE(said.contains("typed-pw"));
    }
}

// Opening a file later: a damaged one changes only the fields it holds; an unknown version changes
// nothing; each is reported.
TEST_F(SabrelDocTest, ReadSettingsFileLater) {
    CSabrelDoc doc(&m_store);
    // 99 is neither the default 1 nor the file's 45, so the checks can tell a kept value from a
    // reset one and from a read one.
    doc.m_nMainTime = 99;
    const QByteArray full = DistinctFile(2).Bytes();
    QByteArray version3 = full;
    version3[0] = 3;
    WriteAll("cut.dat", full.left(CDistinctFile::kPortEnd));
    WriteAll("v3.dat", version3);
    WriteAll("empty.dat", {});

    EXPECT_FALSE(doc.ReadSettingsFile("v3.dat"));
    EXPECT_NE(doc.TakeLoadWarning(), "");
    EXPECT_FALSE(doc.ReadSettingsFile("empty.dat"));
    EXPECT_NE(doc.TakeLoadWarning(), "");
    // At start a missing file is silent, but a file asked for by name has to exist.
    EXPECT_FALSE(doc.ReadSettingsFile("missing.dat"));
    EXPECT_NE(doc.TakeLoadWarning(), "");
    EXPECT_EQ(doc.m_strServerName, kDefaultServerName);
    EXPECT_EQ(doc.m_nMainTime, 99);

    // The result is false although the fields before the cut have been applied, so false does not
    // mean that nothing changed.
    EXPECT_FALSE(doc.ReadSettingsFile("cut.dat"));
    EXPECT_NE(doc.TakeLoadWarning(), "");
    EXPECT_EQ(doc.m_strServerName, "go.example.jp");
    EXPECT_EQ(doc.m_nServerPort, 6969);
    EXPECT_EQ(doc.m_nMainTime, 99) << "a field the file lacks keeps its value";

    WriteAll("full.dat", full);
    EXPECT_TRUE(doc.ReadSettingsFile("full.dat"));
    EXPECT_EQ(doc.TakeLoadWarning(), "");
    EXPECT_EQ(doc.m_nMainTime, 45);
    EXPECT_TRUE(doc.WriteSettingsFile("copy.dat"));
    // Equal to the byte, so reading and writing lose no field of a version 2 file.
    EXPECT_EQ(ReadAll("copy.dat"), full);
}

TEST_F(SabrelDocTest, FailedSaveIsReportedAndChangesNothing) {
    WriteAll("sabrel.dat", DistinctFile(2).Bytes());
    CSabrelDoc doc(&m_store);
    doc.m_nMainTime = 30;
    ASSERT_TRUE(QFile::remove("sabrel.dat"));
    ASSERT_TRUE(QDir().mkdir("sabrel.dat")); // unwritable even for root
    // A folder in the file's place makes the save fail, and the settings in memory must survive
    // for another try.
    EXPECT_FALSE(doc.SaveSettings());
    EXPECT_FALSE(doc.WriteSettingsFile(m_dir.filePath("no-such-dir/settings.dat")));
    EXPECT_EQ(doc.m_nMainTime, 30);
    EXPECT_EQ(doc.m_strServerName, "go.example.jp");

    ASSERT_TRUE(QDir().rmdir("sabrel.dat"));
    // The same document saves once the obstacle is gone; a failed save leaves no lasting state
    // behind.
    EXPECT_TRUE(doc.SaveSettings());
    EXPECT_EQ(ReadAll("sabrel.dat").size(), CDistinctFile::kField22End);
}

// What is not a regular readable file of a sane size is refused at start, without blocking, with a
// message; the defaults fill in, and no save writes over what the user has there.
TEST_F(SabrelDocTest, RefusesWhatIsNotASettingsFile) {
    // The longest login name of the short length forms: a good file, read and written unchanged.
    {
        CSabrelDoc doc(&m_store);
        // 65533 is the last length in the 16-bit form. The name alone takes 131066 bytes, so a
        // size limit on the file has to leave room for it.
        doc.m_strStoredLoginName = QString(65533, QLatin1Char('k'));
        ASSERT_TRUE(doc.SaveSettings());
    }
    const QByteArray longLogin = ReadAll("sabrel.dat");
    {
        CSabrelDoc doc(&m_store);
        EXPECT_EQ(doc.TakeLoadWarning(), "");
        EXPECT_EQ(doc.m_strStoredLoginName.size(), 65533);
        ASSERT_TRUE(doc.SaveSettings());
        EXPECT_TRUE(ReadAll("sabrel.dat") == longLogin);
    }

    struct Case {
        const char *name;
        std::function<void()> make;
    };
    // Opening a FIFO for reading normally blocks until a writer comes, which would hang the start.
    // The 20 MiB case begins with good settings, so only its size gives it away.
    std::vector<Case> cases = {
        {"a FIFO", [] { ASSERT_EQ(::mkfifo("sabrel.dat", 0600), 0); }},
        {"a folder", [] { ASSERT_TRUE(QDir().mkdir("sabrel.dat")); }},
        {"a long login and 20 MiB after it",
         [&] { WriteAll("sabrel.dat", longLogin + QByteArray(20 * 1024 * 1024, '\x5a')); }},
    };
    if (::geteuid() != 0) // root reads any file
        cases.push_back({"an unreadable file", [] {
                             WriteAll("sabrel.dat", DistinctFile(2).Bytes());
                             // The owner may still write to it, so the refused save below comes
                             // from the failed load and not from the permissions.
                             ASSERT_TRUE(QFile::setPermissions("sabrel.dat", QFile::WriteOwner));
                         }});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The previous round may have left a file or a folder. The call that does not fit simply
        // fails.
        QFile::remove("sabrel.dat");
        QDir().rmdir("sabrel.dat");
        c.make();
        const QFileInfo before("sabrel.dat");
        m_store.m_strPassword = "kept";
        CSabrelDoc doc(&m_store);
        const QString warning = doc.TakeLoadWarning();
        EXPECT_TRUE(warning.contains("sabrel.dat")) << warning.toStdString();
        EXPECT_EQ(doc.m_strServerName, kDefaultServerName);
        EXPECT_EQ(doc.m_nMainTime, 1);
        EXPECT_TRUE(doc.m_strStoredLoginName.isEmpty());
        // A refused file says nothing about the password, so the one in the store is used.
        EXPECT_TRUE(doc.m_strStoredPassword == "kept") << "the store is still asked";

        doc.m_nMainTime = 30;
        // Having refused the file at load, the document will not write over it, and SaveError()
        // carries the reason.
        EXPECT_FALSE(doc.SaveSettings());
        EXPECT_FALSE(doc.SaveError().isEmpty());
        const QFileInfo after("sabrel.dat");
        EXPECT_EQ(after.size(), before.size());
        EXPECT_EQ(after.isFile(), before.isFile());
        EXPECT_EQ(after.lastModified(), before.lastModified()) << "left as the user had it";
        EXPECT_TRUE(m_store.m_strPassword == "kept");

        // Once the user has moved it away, saving works again.
        ASSERT_TRUE(QFile::rename("sabrel.dat", "moved"));
        EXPECT_TRUE(doc.SaveSettings());
        // A fresh document reads the value back from disk, which proves that the save reached the
        // file.
        EXPECT_EQ(CSabrelDoc(&m_store).m_nMainTime, 30);
        QFile::remove("moved");
        QDir().rmdir("moved");
    }

    // Opened later, the same files are refused with a message and change nothing.
    CSabrelDoc doc(&m_store);
    ASSERT_EQ(::mkfifo("later.fifo", 0600), 0);
    EXPECT_FALSE(doc.ReadSettingsFile("later.fifo"));
    EXPECT_NE(doc.TakeLoadWarning(), "");
}

TEST_F(SabrelDocTest, BoardPicture) {
    {
        CSabrelDoc doc(&m_store);
        EXPECT_EQ(doc.m_bmpBoard.size(), QSize(120, 120));
        // m_bmpBoard is the built-in picture and m_imgBoard the one in use; they are equal when no
        // usable file replaces it.
        EXPECT_TRUE(doc.m_imgBoard == doc.m_bmpBoard) << "no board.bmp: the built-in picture";
    }
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // PNG data under a .bmp name must load, so the loader has to go by content and not by
    // extension.
    ASSERT_TRUE(picture.save("board.bmp", "PNG")) << "any format the loader knows, whatever the name";
    CSabrelDoc doc(&m_store);
    EXPECT_EQ(doc.m_imgBoard.size(), QSize(30, 20));

    WriteAll("board.bmp", "not a picture");
    CSabrelDoc doc2(&m_store);
    // A picture that cannot be decoded is treated like a missing one.
    EXPECT_TRUE(doc2.m_imgBoard == doc2.m_bmpBoard);
}

// Whatever a test writes through Qt's per-user paths lands in a temporary home, not the user's.
TEST(TestEnvironment, HomeIsTemporary) {
    const QString temp = QDir::tempPath();
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
        SCOPED_TRACE(name);
        // The slash keeps a sibling such as /tmpfoo from passing as a path inside /tmp.
        EXPECT_TRUE(qEnvironmentVariable(name).startsWith(temp + QLatin1Char('/')));
    }
    EXPECT_TRUE(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).startsWith(temp));
}

TEST(LogFontQt, DefaultFaceFindsAJapaneseGothic) {
    const QFont font = FontFromLogFont(DefaultLogFont(96));
    // The height -11 becomes a pixel size of 11; a negative height gives the character height
    // itself.
    EXPECT_EQ(font.pixelSize(), 11);
    const QString family = QFontInfo(font).family();
    // The family found depends on the fonts installed, so any of three name parts will do.
    EXPECT_TRUE(family.contains("Gothic") || family.contains(u"ゴシック") || family.contains("CJK"))
        << family.toStdString();
}

TEST(LogFontQt, RoundTripOfTheChosenFont) {
    LOGFONTW lf = DefaultLogFont(96);
    lf.lfHeight = -15;
    lf.lfWeight = 700;
    lf.lfItalic = 1;
    lf.lfUnderline = 1;
    SetLogFontFaceName(lf, "IPAGothic");
    const QFont font = FontFromLogFont(lf);
    EXPECT_EQ(font.pixelSize(), 15);
    EXPECT_EQ(font.weight(), QFont::Bold);
    EXPECT_TRUE(font.italic());
    EXPECT_TRUE(font.underline());
    // The one style left unset, to show that the flags are not mixed up.
    EXPECT_FALSE(font.strikeOut());

    const LOGFONTW back = LogFontFromQFont(font);
    EXPECT_EQ(back.lfHeight, -15);
    EXPECT_EQ(back.lfWeight, 700);
    EXPECT_EQ(back.lfItalic, 1);
    EXPECT_EQ(back.lfUnderline, 1);
    EXPECT_EQ(LogFontFaceName(back), "IPAGothic");

    QFont points("IPAGothic");
    // A font set in points has no pixel size, so the height must come from the screen's
    // resolution: 12 points at 96 dots per inch are 12 * 96 / 72 = 16, stored as -16.
    points.setPointSize(12);
    EXPECT_EQ(LogFontFromQFont(points).lfHeight,
              -qRound(12 * QGuiApplication::primaryScreen()->logicalDotsPerInchY() / 72));
}

} // namespace
