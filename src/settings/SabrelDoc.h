#pragma once
#include "settings/LogFont.h"
#include "settings/Options.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class ICredentialStore;
struct CSettingsData;

// The settings store: every user setting, the board picture, and the file "sabrel.dat" in the
// working directory. The password is kept in the credential store, never in the file. The document
// shows no UI of its own: failures come back as return values and TakeLoadWarning().
class CSabrelDoc {
public:
    // How long the store may take to answer before the program goes on without it.
    static constexpr int kStoreAnswerMs = 5000;

    // Reads "sabrel.dat" (or takes the defaults) and loads the board picture, and asks the store
    // for the password without waiting. store may be null: the password is then kept in memory only.
    explicit CSabrelDoc(ICredentialStore *store, int nStoreAnswerMs = kStoreAnswerMs);
    ~CSabrelDoc();
    CSabrelDoc(const CSabrelDoc &) = delete;
    CSabrelDoc &operator=(const CSabrelDoc &) = delete;

    // Writes "sabrel.dat"; false when the file could not be written (the settings in memory stay).
    bool SaveSettings();
    // Reads a settings file on top of the current settings (document command open, command line).
    // False when it could not be opened or was damaged; TakeLoadWarning() then says why.
    bool ReadSettingsFile(const QString &path);
    // Writes the settings to path (document command save), then the password to the store. A file
    // that could not be written whole is left as it was.
    bool WriteSettingsFile(const QString &path);
    // Why the last save failed, in the system's words; empty after a save that succeeded.
    const QString &SaveError() const { return m_strSaveError; }
    // A message for the user after a damaged, unreadable or unknown-version file was read; empty
    // when there is nothing to say. Taking it clears it.
    QString TakeLoadWarning();
    // Where one-line notices about the password store go (the output pane). Notices given before
    // there was a sink are handed over at once.
    void SetNoticeSink(std::function<void(const QString &)> sink);
    // Called when the store's answer changes m_strStoredPassword after start, with the old value.
    void SetPasswordSink(std::function<void(const QString &strOld)> sink);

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
    // Options that the settings file has no field for, kept in "sabrel.ini" beside it.
    COptions m_options;

private:
    void LoadSettings();
    // Reads a settings file over the current members. At start a missing file is no error and
    // the warnings say that the defaults fill in.
    bool ReadFrom(const QString &path, bool bAtStart);
    void LoadBoardPicture();
    CSettingsData ToData() const;
    void FromData(const CSettingsData &data);
    CSettingsData Defaults() const;
    // The password field of a file just read: asks the store, then moves the field into it when
    // the store holds no password yet, or takes the store's password.
    void TakePasswordField(const QString &path, bool bDamaged, const QString &password);
    void OnStoreRead(const QString &strAsked, const QString &strField, const std::optional<QString> &stored);
    // Hands the password to the store; its answer comes back only while this document lives.
    void WriteToStore(const QString &strPassword);
    // bLate: the answer came after the store had been given up on.
    void OnStoreWritten(bool bOk, bool bLate);
    void SetStoredPassword(const QString &password);
    // Rewrites the file the field came from without it, once the store holds the password.
    void DropPasswordField();
    // Once per run and text: where the password is while the store cannot be reached.
    void TellWhereThePasswordIs();
    void Notice(const QString &text);
    // Runs f later unless the document is gone by then.
    std::function<void()> Guarded(std::function<void()> f) const;

    // What the store is known to be: asked and not yet answered, answering, or out of reach.
    enum class EStore { Asking, Reachable, Unreachable };

    ICredentialStore *m_pStore;
    int m_nStoreAnswerMs;
    QString m_strLoadWarning;
    QString m_strSaveError;
    // "sabrel.dat" as refused at start (not a regular readable file of a sane size): never saved over.
    QString m_strRefusedPath;
    EStore m_eStore = EStore::Asking;
    // A password was handed to the store and the store has neither taken nor refused it in time.
    bool m_bWriteUnsettled = false;
    // The password the last store request started from; a user's change since wins over the answer.
    QString m_strAskedPassword;
    // A password field 3 of m_strFieldPath holds and no store has taken: saves to that file keep it.
    QString m_strFieldPassword;
    QString m_strFieldPath;
    // The file as it should be once the store holds the password: without the field.
    QByteArray m_baRewrite;
    std::function<void(const QString &)> m_fnNotice;
    std::function<void(const QString &)> m_fnPassword;
    QStringList m_listNotices; // given before there was a sink
    QStringList m_listNoticesGiven;
    std::shared_ptr<int> m_pAlive = std::make_shared<int>(0);
};
