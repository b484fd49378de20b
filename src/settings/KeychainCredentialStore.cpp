#include "settings/KeychainCredentialStore.h"

#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace {
// A store that never answers (no prompt agent, a stuck bus) must not freeze the program; a user
// unlocking the keyring at a prompt still has this long.
constexpr int kJobTimeoutMs = 120 * 1000;

// Runs job to its end and returns its error; OtherError on timeout. The job deletes itself when it
// finishes, even after a timeout, so nothing here outlives this call.
QKeychain::Error RunJob(QKeychain::Job *job, QString *text = nullptr) {
    job->setAutoDelete(true);
    job->setInsecureFallback(false); // never fall back to a plain file
    QEventLoop loop;
    bool done = false;
    QKeychain::Error error = QKeychain::OtherError;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job *j) {
        done = true;
        error = j->error();
        if (text && error == QKeychain::NoError)
            *text = static_cast<QKeychain::ReadPasswordJob *>(j)->textData();
        loop.quit();
    });
    QTimer::singleShot(kJobTimeoutMs, &loop, &QEventLoop::quit);
    job->start();
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return done ? error : QKeychain::OtherError;
}
} // namespace

CKeychainCredentialStore::CKeychainCredentialStore(const QString &service, const QString &key)
    : m_strService(service), m_strKey(key) {}

std::optional<QString> CKeychainCredentialStore::ReadPassword() {
    auto *job = new QKeychain::ReadPasswordJob(m_strService);
    job->setKey(m_strKey);
    QString text;
    switch (RunJob(job, &text)) {
    case QKeychain::NoError:
        return text;
    case QKeychain::EntryNotFound:
        return QString();
    default:
        return std::nullopt;
    }
}

bool CKeychainCredentialStore::WritePassword(const QString &password) {
    if (password.isEmpty()) {
        auto *job = new QKeychain::DeletePasswordJob(m_strService);
        job->setKey(m_strKey);
        const QKeychain::Error error = RunJob(job);
        return error == QKeychain::NoError || error == QKeychain::EntryNotFound;
    }
    auto *job = new QKeychain::WritePasswordJob(m_strService);
    job->setKey(m_strKey);
    job->setTextData(password);
    return RunJob(job) == QKeychain::NoError;
}
