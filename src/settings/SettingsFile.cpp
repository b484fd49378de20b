#include "settings/SettingsFile.h"

#include "settings/Archive.h"

namespace {
// Any pair works; they only have to stay the same for reading and writing.
constexpr quint16 kScrambleAdd = 0x2F5B;
constexpr quint16 kScrambleMask = 0x6A3C;
} // namespace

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
    result.status = CSettingsReadResult::Truncated;

    if (!ar.ReadU32(result.nVersion))
        return result;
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
    // Version 2 repeats the IME flag; the repeat is read last and wins.
    if (result.nVersion == 2 && !ints({&data.m_bNoImeControl}))
        return result;

    result.status = CSettingsReadResult::Complete;
    return result;
}

QByteArray WriteSettings(const CSettingsData &data) {
    CArchiveWriter ar;
    ar.WriteU32(kSettingsVersion);
    ar.WriteString(ScrambleString(data.m_strStoredLoginName));
    ar.WriteString(QString()); // the password lives in the protected store only
    ar.WriteString(data.m_strServerName);
    for (qint32 v : {data.m_nServerPort, data.m_bAlwaysShowWho, data.m_nBoardArea})
        ar.WriteI32(v);
    for (const LOGFONTW *lf :
         {&data.m_lfWho, &data.m_lfGames, &data.m_lfText, &data.m_lfBoard, &data.m_lfButtons})
        ar.WriteLogFont(*lf);
    for (qint32 v : {data.m_nMainTime, data.m_nByoyomiTime, data.m_nConsiderTime, data.m_bClientClock,
                     data.m_bTwoClickMove, data.m_bSoundOnMove, data.m_bSoundOnMessage,
                     data.m_bSoundOnTimeWarning, data.m_bNoImeControl, data.m_bNoImeControl})
        ar.WriteI32(v);
    return ar.Data();
}
