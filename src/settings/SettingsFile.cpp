/*
 * Turns the settings into the byte layout of the settings file and back, in memory; opening and
 * writing files is left to the caller. ReadSettings() fills a CSettingsData field by field and
 * reports how far it got, MendOutOfRange() can then swap unusable values for fallback ones, and
 * WriteSettings() puts the fields out in the same order. The password travels apart from the data,
 * in the read result and as an argument of the writer. Fields are known by position alone, so
 * reader and writer must change together.
 */
#include "settings/SettingsFile.h"

#include "settings/Archive.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {
// Any pair works; they only have to stay the same for reading and writing.
constexpr quint16 kScrambleAdd = 0x2F5B;
constexpr quint16 kScrambleMask = 0x6A3C;
} // namespace

// The login name, the sound flags and the IME flag are not set here and keep what CSettingsData
// starts them with.
CSettingsData DefaultSettingsData(const LOGFONTW &defaultFont) {
    CSettingsData d;
    d.m_strServerName = kDefaultServerName;
    d.m_nServerPort = kDefaultServerPort;
    d.m_lfGames = d.m_lfWho = d.m_lfButtons = d.m_lfBoard = d.m_lfText = defaultFont;
    d.m_bAlwaysShowWho = 1;
    d.m_nBoardArea = 0;
    d.m_nMainTime = 1;
    d.m_nByoyomiTime = 12;
    d.m_nConsiderTime = 0;
    d.m_bClientClock = 1;
    d.m_bTwoClickMove = 0;
    return d;
}

// Its own inverse, so reading and writing both call it. Arithmetic wraps at 16 bits: 0x0041 minus
// 0x2F5B is 0xD0E6, the mask makes that 0xBADA, and adding 0x2F5B gives 0xEA35. A second pass
// turns 0xEA35 back into 0x0041. The length never changes, and an empty string stays empty.
QString ScrambleString(const QString &text) {
    QString out = text;
    for (QChar &c : out) {
        const quint16 u = c.unicode();
        c = QChar(quint16(quint16((u - kScrambleAdd) ^ kScrambleMask) + kScrambleAdd));
    }
    return out;
}

CSettingsReadResult ReadSettings(QByteArrayView bytes, CSettingsData &data) {
    CSettingsReadResult result;
    CArchiveReader ar(bytes);
    // Set in advance, so each early return below reports a file that ended too soon. Fields read
    // before that point are already in data, and later ones keep what the caller put there.
    result.status = CSettingsReadResult::Truncated;

    if (!ar.ReadU32(result.nVersion))
        return result;
    // Checked before any other field, so an unknown version leaves data untouched.
    if (result.nVersion != 1 && result.nVersion != 2) {
        result.status = CSettingsReadResult::UnknownVersion;
        return result;
    }

    QString text;
    if (!ar.ReadString(text))
        return result;
    data.m_strStoredLoginName = ScrambleString(text);
    if (!ar.ReadString(text))
        return result;
    // Set as soon as the field is read, so the caller can still use the password when a later
    // field is cut off.
    result.bPasswordFieldRead = true;
    result.strPassword = ScrambleString(text);
    if (!ar.ReadString(text))
        return result;
    data.m_strServerName = text;

    // Fields 5 to 22 in file order; this order differs from the members' on purpose.
    const auto ints = [&](std::initializer_list<qint32 *> fields) {
        for (qint32 *f : fields)
            if (!ar.ReadI32(*f))
                return false;
        return true;
    };
    if (!ints({&data.m_nServerPort, &data.m_bAlwaysShowWho, &data.m_nBoardArea}))
        return result;
    for (LOGFONTW *lf : {&data.m_lfWho, &data.m_lfGames, &data.m_lfText, &data.m_lfBoard, &data.m_lfButtons})
        if (!ar.ReadLogFont(*lf))
            return result;
    if (!ints({&data.m_nMainTime, &data.m_nByoyomiTime, &data.m_nConsiderTime, &data.m_bClientClock,
               &data.m_bTwoClickMove, &data.m_bSoundOnMove, &data.m_bSoundOnMessage,
               &data.m_bSoundOnTimeWarning, &data.m_bNoImeControl}))
        return result;
    // Judges the first copy of the flag, before a version 2 repeat can replace it. With 7 here and
    // 1 in the repeat, data ends up with 1 and this result still says true.
    result.bField21OutOfRange = data.m_bNoImeControl != 0 && data.m_bNoImeControl != 1;
    // Version 2 repeats the IME flag; the repeat is read last and wins.
    if (result.nVersion == 2 && !ints({&data.m_bNoImeControl}))
        return result;

    result.status = CSettingsReadResult::Complete;
    return result;
}

namespace {
// Takes 64-bit values, so 32-bit fields of either signedness compare without wrapping.
bool InRange(qint64 value, qint64 low, qint64 high) {
    return value >= low && value <= high;
}

// The fields a font needs to be usable: a size the panes can hold, a weight, and a face name that
// ends inside its 32 units. The flag and precision bytes take any value (any nonzero flag is on).
bool LogFontInRange(const LOGFONTW &lf) {
    // A name that fills all 32 units has no terminator and fails.
    const bool bTerminated =
        std::find(std::begin(lf.lfFaceName), std::end(lf.lfFaceName), 0) != std::end(lf.lfFaceName);
    // Heights may be negative: LOGFONT uses the sign to choose between character and cell height.
    // Angles are in tenths of a degree, so 3600 is a full turn.
    return InRange(lf.lfHeight, -kMaxFontPixels, kMaxFontPixels) &&
           InRange(lf.lfWidth, -kMaxFontPixels, kMaxFontPixels) && InRange(lf.lfEscapement, -3600, 3600) &&
           InRange(lf.lfOrientation, -3600, 3600) && InRange(lf.lfWeight, 0, 1000) && bTerminated;
}
} // namespace

// Replaces each bad value on its own and keeps the good ones beside it; true means at least one
// was replaced. The fallback values are not checked, so they must be in range themselves. A port
// of 70000 takes the fallback port, while 0 and 65535 stay.
bool MendOutOfRange(CSettingsData &data, const CSettingsData &fallback) {
    bool bMended = false;
    const auto mend = [&bMended](auto &value, const auto &good, bool bInRange) {
        if (!bInRange) {
            value = good;
            bMended = true;
        }
    };
    // Stricter than the check boxes, which show any nonzero value as checked: a 2 takes the
    // fallback here.
    const auto flag = [&](qint32 &value, qint32 good) { mend(value, good, value == 0 || value == 1); };
    mend(data.m_nServerPort, fallback.m_nServerPort, InRange(data.m_nServerPort, 0, 65535));
    flag(data.m_bAlwaysShowWho, fallback.m_bAlwaysShowWho);
    flag(data.m_nBoardArea, fallback.m_nBoardArea);
    mend(data.m_lfGames, fallback.m_lfGames, LogFontInRange(data.m_lfGames));
    mend(data.m_lfWho, fallback.m_lfWho, LogFontInRange(data.m_lfWho));
    mend(data.m_lfButtons, fallback.m_lfButtons, LogFontInRange(data.m_lfButtons));
    mend(data.m_lfBoard, fallback.m_lfBoard, LogFontInRange(data.m_lfBoard));
    mend(data.m_lfText, fallback.m_lfText, LogFontInRange(data.m_lfText));
    // The pairs hold pointers, so mend() changes data itself and not a copy in the list.
    for (auto [value, good] : {std::pair{&data.m_nMainTime, fallback.m_nMainTime},
                               {&data.m_nByoyomiTime, fallback.m_nByoyomiTime},
                               {&data.m_nConsiderTime, fallback.m_nConsiderTime}})
        mend(*value, good, InRange(*value, 0, kMaxTimeMinutes));
    flag(data.m_bClientClock, fallback.m_bClientClock);
    flag(data.m_bTwoClickMove, fallback.m_bTwoClickMove);
    flag(data.m_bSoundOnMove, fallback.m_bSoundOnMove);
    flag(data.m_bSoundOnTimeWarning, fallback.m_bSoundOnTimeWarning);
    flag(data.m_bSoundOnMessage, fallback.m_bSoundOnMessage);
    flag(data.m_bNoImeControl, fallback.m_bNoImeControl);
    return bMended;
}

// The password field is always written, even when empty, because the reader finds the later fields
// by position.
QByteArray WriteSettings(const CSettingsData &data, const QString &strKeptPassword) {
    CArchiveWriter ar;
    ar.WriteU32(kSettingsVersion);
    ar.WriteString(ScrambleString(data.m_strStoredLoginName));
    ar.WriteString(ScrambleString(strKeptPassword));
    ar.WriteString(data.m_strServerName);
    for (qint32 v : {data.m_nServerPort, data.m_bAlwaysShowWho, data.m_nBoardArea})
        ar.WriteI32(v);
    for (const LOGFONTW *lf :
         {&data.m_lfWho, &data.m_lfGames, &data.m_lfText, &data.m_lfBoard, &data.m_lfButtons})
        ar.WriteLogFont(*lf);
    // The IME flag goes out twice, as ReadSettings() expects for version 2. Both copies come from
    // the same member, so they agree.
    for (qint32 v : {data.m_nMainTime, data.m_nByoyomiTime, data.m_nConsiderTime, data.m_bClientClock,
                     data.m_bTwoClickMove, data.m_bSoundOnMove, data.m_bSoundOnMessage,
                     data.m_bSoundOnTimeWarning, data.m_bNoImeControl, data.m_bNoImeControl})
        ar.WriteI32(v);
    return ar.Data();
}
