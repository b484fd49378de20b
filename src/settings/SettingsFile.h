#pragma once
#include "settings/LogFont.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The fields of the settings file, without widgets or the password store, so that the reader can
// be exercised on arbitrary bytes. Names follow the document's members.
struct CSettingsData {
    QString m_strServerName;
    qint32 m_nServerPort = 0;
    LOGFONTW m_lfGames;
    LOGFONTW m_lfWho;
    LOGFONTW m_lfButtons;
    LOGFONTW m_lfBoard;
    LOGFONTW m_lfText;
    qint32 m_bAlwaysShowWho = 0;
    qint32 m_nBoardArea = 0;
    QString m_strStoredLoginName;
    qint32 m_nMainTime = 0;
    qint32 m_nByoyomiTime = 0;
    qint32 m_nConsiderTime = 0;
    qint32 m_bClientClock = 0;
    qint32 m_bTwoClickMove = 0;
    qint32 m_bSoundOnMove = 0;
    qint32 m_bSoundOnTimeWarning = 0;
    qint32 m_bSoundOnMessage = 0;
    qint32 m_bNoImeControl = 0;
};

inline const QString kDefaultServerName = QStringLiteral("localhost");
constexpr qint32 kDefaultServerPort = 2525;
constexpr quint32 kSettingsVersion = 2;
// The largest font height or width, in pixels, that a settings file may hold.
constexpr qint32 kMaxFontPixels = 400;
// The largest match time in minutes: its seconds still fit a signed 32-bit count.
constexpr qint32 kMaxTimeMinutes = 0x7FFFFFFF / 60;

// The settings of a missing file, with every font set to defaultFont.
CSettingsData DefaultSettingsData(const LOGFONTW &defaultFont);

// The login name's reversible transform; applying it twice gives the original.
QString ScrambleString(const QString &text);

struct CSettingsReadResult {
    enum Status {
        Complete,       // every field of the file's version was read
        Truncated,      // the data ended before the last field; the fields before it were read
        UnknownVersion, // the version is neither 1 nor 2 and nothing after it was read
    };
    Status status = Complete;
    quint32 nVersion = 0;
    bool bPasswordFieldRead = false;
    // Field 21 held something other than 0 or 1; field 22 overwrites it, so only this tells.
    bool bField21OutOfRange = false;
    // The password field after unscrambling; the caller moves it into the protected store.
    QString strPassword;
};

// Reads fields into data one by one, so a short file leaves the later fields as they were.
CSettingsReadResult ReadSettings(QByteArrayView bytes, CSettingsData &data);

// Puts every value that lies outside its range back to the value in fallback (a font with any bad
// field as a whole). Returns true when something was out of range, which marks a damaged file.
bool MendOutOfRange(CSettingsData &data, const CSettingsData &fallback);

// Version 2, byte-exact. The password field is empty, except for a password that an earlier file
// already held and that no password store has taken yet: it stays where it was rather than be lost.
QByteArray WriteSettings(const CSettingsData &data, const QString &strKeptPassword = QString());
