#pragma once
#include "settings/LogFont.h"

#include <QImage>
#include <QString>
#include <memory>

class ICredentialStore;
struct CSettingsData;

// The settings store: every user setting, the board picture, and the file "sabrel.dat" in the
// working directory. The password is kept in the credential store, never in the file. The document
// shows no UI of its own: failures come back as return values and TakeLoadWarning().
class CSabrelDoc {
public:
    // Reads "sabrel.dat" (or takes the defaults) and loads the board picture. store may be null:
    // the password is then kept in memory only.
    explicit CSabrelDoc(ICredentialStore *store);
    ~CSabrelDoc();
    CSabrelDoc(const CSabrelDoc &) = delete;
    CSabrelDoc &operator=(const CSabrelDoc &) = delete;

    // Writes "sabrel.dat"; false when the file could not be written (the settings in memory stay).
    bool SaveSettings();
    // Reads a settings file on top of the current settings (document command open, command line).
    // False when it could not be opened or was damaged; TakeLoadWarning() then says why.
    bool ReadSettingsFile(const QString &path);
    // Writes the settings to path (document command save), then the password to the store.
    bool WriteSettingsFile(const QString &path);
    // A message for the user after a damaged, unreadable or unknown-version file was read; empty
    // when there is nothing to say. Taking it clears it.
    QString TakeLoadWarning();

    QString m_strServerName;
    int m_nServerPort = 0;
    std::unique_ptr<LOGFONTW> m_pLogFontGames;
    std::unique_ptr<LOGFONTW> m_pLogFontWho;
    std::unique_ptr<LOGFONTW> m_pLogFontButtons;
    std::unique_ptr<LOGFONTW> m_pLogFontBoard;
    std::unique_ptr<LOGFONTW> m_pLogFontText;
    int m_bAlwaysShowWho = 0;
    int m_nBoardArea = 0;
    QString m_strStoredLoginName;
    QString m_strStoredPassword;
    int m_nMainTime = 0;
    int m_nByoyomiTime = 0;
    int m_nConsiderTime = 0;
    int m_bClientClock = 0;
    int m_bTwoClickMove = 0;
    int m_bSoundOnMove = 0;
    int m_bSoundOnTimeWarning = 0;
    int m_bSoundOnMessage = 0;
    int m_bNoImeControl = 0;
    QImage m_imgBoard;
    QImage m_bmpBoard;

private:
    void LoadSettings();
    // Reads a settings file over the current members. At start a missing file is no error and
    // the warnings say that the defaults fill in.
    bool ReadFrom(const QString &path, bool bAtStart);
    void LoadBoardPicture();
    CSettingsData ToData() const;
    void FromData(const CSettingsData &data);
    CSettingsData Defaults() const;
    // The password field of a file just read: into the store, or the store's value when empty.
    // Returns true when the file should be rewritten without it.
    bool TakePasswordField(bool fieldRead, const QString &password);

    ICredentialStore *m_pStore;
    QString m_strLoadWarning;
};
