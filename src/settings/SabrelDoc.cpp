#include "settings/SabrelDoc.h"

#include "resources/Resources.h"
#include "settings/CredentialStore.h"
#include "settings/LogFontQt.h"
#include "settings/SettingsFile.h"

#include <QFile>
#include <QSaveFile>
#include <utility>

namespace {
const QString kSettingsFileName = QStringLiteral("sabrel.dat");
// A real settings file is a few hundred bytes; a bigger one is not read past this.
constexpr qint64 kMaxSettingsFileSize = 16 * 1024 * 1024;
} // namespace

CSabrelDoc::CSabrelDoc(ICredentialStore *store) : m_pStore(store) {
    LoadSettings();
}

CSabrelDoc::~CSabrelDoc() = default;

CSettingsData CSabrelDoc::Defaults() const {
    return DefaultSettingsData(DefaultLogFont(ScreenDpiY()));
}

CSettingsData CSabrelDoc::ToData() const {
    CSettingsData d;
    d.m_strServerName = m_strServerName;
    d.m_nServerPort = m_nServerPort;
    d.m_lfGames = *m_pLogFontGames;
    d.m_lfWho = *m_pLogFontWho;
    d.m_lfButtons = *m_pLogFontButtons;
    d.m_lfBoard = *m_pLogFontBoard;
    d.m_lfText = *m_pLogFontText;
    d.m_bAlwaysShowWho = m_bAlwaysShowWho;
    d.m_nBoardArea = m_nBoardArea;
    d.m_strStoredLoginName = m_strStoredLoginName;
    d.m_nMainTime = m_nMainTime;
    d.m_nByoyomiTime = m_nByoyomiTime;
    d.m_nConsiderTime = m_nConsiderTime;
    d.m_bClientClock = m_bClientClock;
    d.m_bTwoClickMove = m_bTwoClickMove;
    d.m_bSoundOnMove = m_bSoundOnMove;
    d.m_bSoundOnTimeWarning = m_bSoundOnTimeWarning;
    d.m_bSoundOnMessage = m_bSoundOnMessage;
    d.m_bNoImeControl = m_bNoImeControl;
    return d;
}

void CSabrelDoc::FromData(const CSettingsData &d) {
    m_strServerName = d.m_strServerName;
    m_nServerPort = d.m_nServerPort;
    *m_pLogFontGames = d.m_lfGames;
    *m_pLogFontWho = d.m_lfWho;
    *m_pLogFontButtons = d.m_lfButtons;
    *m_pLogFontBoard = d.m_lfBoard;
    *m_pLogFontText = d.m_lfText;
    m_bAlwaysShowWho = d.m_bAlwaysShowWho;
    m_nBoardArea = d.m_nBoardArea;
    m_strStoredLoginName = d.m_strStoredLoginName;
    m_nMainTime = d.m_nMainTime;
    m_nByoyomiTime = d.m_nByoyomiTime;
    m_nConsiderTime = d.m_nConsiderTime;
    m_bClientClock = d.m_bClientClock;
    m_bTwoClickMove = d.m_bTwoClickMove;
    m_bSoundOnMove = d.m_bSoundOnMove;
    m_bSoundOnTimeWarning = d.m_bSoundOnTimeWarning;
    m_bSoundOnMessage = d.m_bSoundOnMessage;
    m_bNoImeControl = d.m_bNoImeControl;
}

void CSabrelDoc::LoadSettings() {
    m_pLogFontGames = std::make_unique<LOGFONTW>();
    m_pLogFontWho = std::make_unique<LOGFONTW>();
    m_pLogFontButtons = std::make_unique<LOGFONTW>();
    m_pLogFontBoard = std::make_unique<LOGFONTW>();
    m_pLogFontText = std::make_unique<LOGFONTW>();
    // Fields the file lacks, or all of them when there is no file, keep the defaults.
    FromData(Defaults());
    ReadFrom(kSettingsFileName, true);
    LoadBoardPicture();
}

bool CSabrelDoc::TakePasswordField(bool fieldRead, const QString &password) {
    if (fieldRead && !password.isEmpty()) {
        m_strStoredPassword = password;
        // Only once the store holds it may the file lose it; otherwise it would be lost for good.
        return m_pStore && m_pStore->WritePassword(password);
    }
    // An empty field, or one a damaged file never reached: the store's password stands, so the
    // next save cannot clear it by mistake.
    if (m_pStore) {
        if (const std::optional<QString> stored = m_pStore->ReadPassword())
            m_strStoredPassword = *stored;
    }
    return false;
}

bool CSabrelDoc::ReadSettingsFile(const QString &path) {
    return ReadFrom(path, false);
}

bool CSabrelDoc::ReadFrom(const QString &path, bool bAtStart) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // At start a missing file means the defaults, silently.
        if (!bAtStart)
            m_strLoadWarning = QStringLiteral("設定ファイル \"%1\" を開けませんでした。").arg(path);
        return false;
    }
    const QByteArray bytes = file.read(kMaxSettingsFileSize);
    file.close();

    // Fields the file lacks keep their current values.
    CSettingsData data = ToData();
    const CSettingsReadResult result = ReadSettings(bytes, data);
    if (result.status == CSettingsReadResult::UnknownVersion) {
        m_strLoadWarning =
            (bAtStart ? QStringLiteral("設定ファイル \"%1\" のバージョン %2 には対応していません。"
                                       "既定の設定で起動します。")
                      : QStringLiteral("設定ファイル \"%1\" のバージョン %2 には対応していません。"
                                       "設定は変更していません。"))
                .arg(path, QString::number(result.nVersion));
        if (bAtStart)
            TakePasswordField(false, QString());
        return false;
    }
    FromData(data);
    if (TakePasswordField(result.bPasswordFieldRead, result.strPassword))
        WriteSettingsFile(path);
    if (result.status == CSettingsReadResult::Truncated) {
        m_strLoadWarning =
            (bAtStart
                 ? QStringLiteral("設定ファイル \"%1\" が壊れています。"
                                  "読み取れた設定を使い、残りは既定の設定で起動します。")
                 : QStringLiteral("設定ファイル \"%1\" が壊れています。読み取れた設定だけを反映しました。"))
                .arg(path);
        return false;
    }
    return true;
}

bool CSabrelDoc::WriteSettingsFile(const QString &path) {
    const QByteArray bytes = WriteSettings(ToData());
    // Written beside the old file and swapped in, so a failed write leaves the old file whole.
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    const bool written =
        file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();

    // An empty password clears the entry. An unreachable store keeps it in memory only.
    if (m_pStore)
        m_pStore->WritePassword(m_strStoredPassword);
    return written;
}

bool CSabrelDoc::SaveSettings() {
    return WriteSettingsFile(kSettingsFileName);
}

QString CSabrelDoc::TakeLoadWarning() {
    return std::exchange(m_strLoadWarning, QString());
}

void CSabrelDoc::LoadBoardPicture() {
    InitSabrelResources();
    m_bmpBoard = QImage(QStringLiteral(":/board.png"));
    // Any format the image loader recognises, whatever the file's extension says.
    const QImage picture(QStringLiteral("board.bmp"));
    m_imgBoard = picture.isNull() ? m_bmpBoard : picture;
}
