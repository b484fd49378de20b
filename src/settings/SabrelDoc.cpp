#include "settings/SabrelDoc.h"

#include "resources/Resources.h"
#include "settings/CredentialStore.h"
#include "settings/LogFontQt.h"
#include "settings/SettingsFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString kSettingsFileName = QStringLiteral("sabrel.dat");
// A real settings file is a few hundred bytes, some 130 KiB with the longest login name the format
// holds in its short forms; anything bigger is not a settings file.
constexpr qint64 kMaxSettingsFileSize = 1024 * 1024;

QString SystemReason(int nErrno) {
    return QString::fromLocal8Bit(std::strerror(nErrno));
}

// The bytes of a settings file, or why it is refused: it must be a regular, readable file of a sane
// size. Opened without blocking and checked on the open descriptor, so a FIFO never stalls the start.
struct CFileRead {
    bool bMissing = false;
    QString strRefusal; // empty when bytes holds the file
    QByteArray bytes;
};

CFileRead ReadSettingsBytes(const QString &path) {
    CFileRead r;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        r.bMissing = errno == ENOENT;
        r.strRefusal = SystemReason(errno);
        return r;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        r.strRefusal = SystemReason(errno);
    else if (!S_ISREG(st.st_mode))
        r.strRefusal = QStringLiteral("通常のファイルではありません");
    else if (st.st_size > kMaxSettingsFileSize)
        r.strRefusal = QStringLiteral("設定ファイルとしては大きすぎます (%1 バイト)").arg(qint64(st.st_size));
    if (!r.strRefusal.isEmpty()) {
        ::close(fd);
        return r;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        r.strRefusal = file.errorString();
        return r;
    }
    r.bytes = file.read(kMaxSettingsFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        r.strRefusal = file.errorString();
    else if (r.bytes.size() > kMaxSettingsFileSize)
        r.strRefusal = QStringLiteral("設定ファイルとしては大きすぎます");
    return r;
}

// Written beside the old file and swapped in, so a failed write leaves the old file whole; never
// written in place, which a full disk would leave empty. Returns the system's reason on failure.
QString WriteFileBytes(const QString &path, const QByteArray &bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // A buffered write only fails when the buffer is flushed, and a failure there would not stop
    // the commit: flush first, and keep the old file unless every byte reached the disk.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        file.commit();
        return reason.isEmpty() ? QStringLiteral("書き込みに失敗しました") : reason;
    }
    if (!file.commit())
        return file.errorString();
    return QString();
}
} // namespace

CSabrelDoc::CSabrelDoc(ICredentialStore *store, int nStoreAnswerMs)
    : m_pStore(store), m_nStoreAnswerMs(nStoreAnswerMs) {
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

void CSabrelDoc::TakePasswordField(const QString &path, bool bDamaged, const QString &password) {
    m_strFieldPath = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    m_strFieldPassword = password;
    m_baRewrite.clear();
    // A damaged file's field may be a flipped byte rather than a password: it is kept in the file
    // while no store holds anything, but never used nor moved into the store.
    const QString moving = bDamaged ? QString() : password;
    if (!moving.isEmpty()) {
        m_strStoredPassword = moving;
        m_baRewrite = WriteSettings(ToData());
    }
    m_strAskedPassword = m_strStoredPassword;
    if (!m_pStore) {
        m_eStore = EStore::Unreachable;
        TellWhereThePasswordIs();
        return;
    }
    m_eStore = EStore::Asking;
    auto answered = std::make_shared<bool>(false);
    std::weak_ptr<int> alive = m_pAlive;
    m_pStore->ReadPassword(
        [this, alive, answered, asked = m_strStoredPassword, moving](std::optional<QString> stored) {
            if (alive.expired())
                return;
            *answered = true;
            OnStoreRead(asked, moving, stored);
        });
    if (!*answered) {
        QTimer::singleShot(m_nStoreAnswerMs, Guarded([this, answered] {
                               if (!*answered)
                                   Notice(QStringLiteral("パスワードの保管庫から応答がありません。"
                                                         "パスワードはメモリに持ったまま続けます。"));
                           }));
    }
}

void CSabrelDoc::OnStoreRead(const QString &strAsked, const QString &strField,
                             const std::optional<QString> &stored) {
    if (!stored) {
        m_eStore = EStore::Unreachable;
        TellWhereThePasswordIs();
        return;
    }
    // A password the user set meanwhile goes to the store at the next save.
    if (m_strStoredPassword != strAsked) {
        m_eStore = EStore::Reachable;
        return;
    }
    if (strField.isEmpty() || !stored->isEmpty()) {
        m_eStore = EStore::Reachable;
        // A password the store already holds is never replaced by one from a file.
        SetStoredPassword(*stored);
        if (!strField.isEmpty() && *stored == strField)
            DropPasswordField();
        return;
    }
    // Still asking: until the store has taken the field's password, saves keep the field.
    WriteToStore(strField);
}

void CSabrelDoc::WriteToStore(const QString &strPassword) {
    // A write to a store that does not answer stays queued in it and lands when it wakes, even after
    // the request has given up: until it is confirmed, the notices say so.
    m_bWriteUnsettled = true;
    auto late = std::make_shared<bool>(false);
    auto answered = std::make_shared<bool>(false);
    std::weak_ptr<int> alive = m_pAlive;
    m_pStore->WritePassword(strPassword, [this, alive, late, answered](bool bOk) {
        *answered = true;
        if (!alive.expired())
            OnStoreWritten(bOk, *late);
    });
    if (!*answered) {
        QTimer::singleShot(m_nStoreAnswerMs, Guarded([this, late, answered] {
                               *late = true;
                               if (!*answered)
                                   TellWhereThePasswordIs();
                           }));
    }
}

void CSabrelDoc::OnStoreWritten(bool bOk, bool bLate) {
    // A refusal in good time is final; one that came late may be the request giving up on a store
    // that still holds it.
    if (bOk || !bLate)
        m_bWriteUnsettled = false;
    if (!bOk) {
        m_eStore = EStore::Unreachable;
        TellWhereThePasswordIs();
        return;
    }
    m_eStore = EStore::Reachable;
    // The store holds the user's password now; the file need not keep the old one.
    DropPasswordField();
}

void CSabrelDoc::DropPasswordField() {
    if (!m_baRewrite.isEmpty() && !m_strFieldPath.isEmpty())
        (void)WriteFileBytes(m_strFieldPath, m_baRewrite);
    m_baRewrite.clear();
    m_strFieldPassword.clear();
}

void CSabrelDoc::TellWhereThePasswordIs() {
    if (!m_strFieldPassword.isEmpty())
        Notice(QStringLiteral("パスワードの保管庫に届かないため、パスワードは設定ファイル \"%1\" に"
                              "残してあります。")
                   .arg(QFileInfo(m_strFieldPath).fileName()));
    else if (m_bWriteUnsettled)
        Notice(QStringLiteral("パスワードの保管庫が応答しません。パスワードはこの実行中は覚えています。"
                              "保管庫が後で応答すれば、そのときパスワードは保管庫に保存されます。"));
    else if (!m_strStoredPassword.isEmpty())
        Notice(QStringLiteral("パスワードの保管庫に届かないため、パスワードはこの実行中だけ覚えています。"));
}

void CSabrelDoc::SetStoredPassword(const QString &password) {
    if (password == m_strStoredPassword)
        return;
    const QString old = std::exchange(m_strStoredPassword, password);
    m_strAskedPassword = password;
    if (m_fnPassword)
        m_fnPassword(old);
}

void CSabrelDoc::Notice(const QString &text) {
    if (m_listNoticesGiven.contains(text))
        return;
    m_listNoticesGiven << text;
    if (m_fnNotice)
        m_fnNotice(text);
    else
        m_listNotices << text;
}

void CSabrelDoc::SetNoticeSink(std::function<void(const QString &)> sink) {
    m_fnNotice = std::move(sink);
    if (m_fnNotice)
        for (const QString &text : std::exchange(m_listNotices, {}))
            m_fnNotice(text);
}

void CSabrelDoc::SetPasswordSink(std::function<void(const QString &)> sink) {
    m_fnPassword = std::move(sink);
}

std::function<void()> CSabrelDoc::Guarded(std::function<void()> f) const {
    return [alive = std::weak_ptr<int>(m_pAlive), f = std::move(f)] {
        if (!alive.expired())
            f();
    };
}

bool CSabrelDoc::ReadSettingsFile(const QString &path) {
    return ReadFrom(path, false);
}

bool CSabrelDoc::ReadFrom(const QString &path, bool bAtStart) {
    const CFileRead read = ReadSettingsBytes(path);
    if (read.bMissing && bAtStart) {
        // At start a missing file means the defaults, silently, an empty password among them; the
        // store is not asked, and the next save writes what is in memory to it.
        m_eStore = EStore::Reachable;
        return false;
    }
    if (!read.strRefusal.isEmpty()) {
        if (!bAtStart) {
            m_strLoadWarning =
                QStringLiteral("設定ファイル \"%1\" を開けませんでした (%2)。").arg(path, read.strRefusal);
            return false;
        }
        // The user's file is not ours to replace by defaults: saves leave it alone while it is there.
        m_strRefusedPath = QFileInfo(path).absoluteFilePath();
        m_strLoadWarning = QStringLiteral("設定ファイル \"%1\" を読めません (%2)。\n既定の設定で起動します。"
                                          "このファイルには保存しません。")
                               .arg(path, read.strRefusal);
        TakePasswordField(QString(), true, QString());
        return false;
    }
    const QByteArray &bytes = read.bytes;

    // Fields the file lacks keep their current values.
    const CSettingsData before = ToData();
    CSettingsData data = before;
    const CSettingsReadResult result = ReadSettings(bytes, data);
    if (result.status == CSettingsReadResult::UnknownVersion) {
        m_strLoadWarning =
            (bAtStart ? QStringLiteral("設定ファイル \"%1\" のバージョン %2 には対応していません。"
                                       "既定の設定で起動します。")
                      : QStringLiteral("設定ファイル \"%1\" のバージョン %2 には対応していません。"
                                       "設定は変更していません。"))
                .arg(path, QString::number(result.nVersion));
        if (bAtStart)
            TakePasswordField(QString(), true, QString());
        return false;
    }
    // A value out of its range would break the window for good once saved back: it keeps the value
    // it had (the default at start), and the file counts as damaged.
    const bool bOutOfRange = MendOutOfRange(data, before) || result.bField21OutOfRange;
    FromData(data);
    const bool bTruncated = result.status == CSettingsReadResult::Truncated;
    TakePasswordField(path, bTruncated || bOutOfRange, result.strPassword);
    if (bTruncated) {
        m_strLoadWarning =
            (bAtStart
                 ? QStringLiteral("設定ファイル \"%1\" が壊れています。"
                                  "読み取れた設定を使い、残りは既定の設定で起動します。")
                 : QStringLiteral("設定ファイル \"%1\" が壊れています。読み取れた設定だけを反映しました。"))
                .arg(path);
        return false;
    }
    if (bOutOfRange) {
        m_strLoadWarning = (bAtStart ? QStringLiteral("設定ファイル \"%1\" が壊れています (範囲外の値)。"
                                                      "範囲外の値は既定の設定にして起動します。")
                                     : QStringLiteral("設定ファイル \"%1\" が壊れています (範囲外の値)。"
                                                      "範囲外の値は反映しませんでした。"))
                               .arg(path);
        return false;
    }
    return true;
}

bool CSabrelDoc::WriteSettingsFile(const QString &path) {
    if (!m_strRefusedPath.isEmpty() && QFileInfo(path).absoluteFilePath() == m_strRefusedPath) {
        // Once the user has moved it away, a save may create the file again.
        if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
            m_strSaveError =
                QStringLiteral("起動時に読めなかったファイルを上書きしないため、保存していません。"
                               "ファイルを直すか移すと保存できます");
            return false;
        }
        m_strRefusedPath.clear();
    }
    const bool bFieldFile = !m_strFieldPath.isEmpty() && QFileInfo(path).absoluteFilePath() == m_strFieldPath;
    // While no store has taken it, a password the file held stays in it rather than be lost.
    const bool bKeepField = bFieldFile && m_eStore != EStore::Reachable && !m_strFieldPassword.isEmpty();
    m_strSaveError =
        WriteFileBytes(path, WriteSettings(ToData(), bKeepField ? m_strFieldPassword : QString()));
    const bool written = m_strSaveError.isEmpty();
    if (written && bFieldFile) {
        if (bKeepField) {
            m_baRewrite = WriteSettings(ToData());
            TellWhereThePasswordIs();
        } else {
            m_baRewrite.clear();
            m_strFieldPassword.clear();
        }
    }

    // An empty password clears the entry. The password the store was asked for goes back only once
    // the store has answered, so a save during a slow answer cannot clear the entry by mistake.
    if (m_pStore && (m_eStore == EStore::Reachable || m_strStoredPassword != m_strAskedPassword)) {
        m_strAskedPassword = m_strStoredPassword;
        WriteToStore(m_strStoredPassword);
    } else {
        TellWhereThePasswordIs();
    }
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
