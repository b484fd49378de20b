/*
 * Stores, reads and clears one password entry through QtKeychain jobs, with every result delivered
 * by callback. Both requests first check the session bus variable: without a usable address they
 * post a failure answer, otherwise they configure a job and hand it to a shared starter. A private
 * context object is the receiver of all answers, so destroying the store cuts off those still
 * outstanding.
 */
#include "settings/KeychainCredentialStore.h"

#include <QTimer>
#include <qt6keychain/keychain.h>

namespace {
// An address no D-Bus library can connect to, understood by both libdbus and GDBus as "no bus".
constexpr char kNoBusAddress[] = "disabled:";
constexpr char kBusVariable[] = "DBUS_SESSION_BUS_ADDRESS";

// Starts job; done gets the job once it has finished. The job deletes itself afterwards.
template <typename Done> void Start(QKeychain::Job *job, QObject *context, Done done) {
    job->setAutoDelete(true);
    job->setInsecureFallback(false); // never fall back to a plain file
    QObject::connect(job, &QKeychain::Job::finished, context, done);
    job->start();
}
} // namespace

CKeychainCredentialStore::CKeychainCredentialStore(const QString &service, const QString &key)
    : m_strService(service), m_strKey(key), m_pContext(std::make_unique<QObject>()) {}

CKeychainCredentialStore::~CKeychainCredentialStore() = default;

// An address already present is left alone; a variable set to an empty string counts as unset and
// is replaced too.
void CKeychainCredentialStore::PreventBusAutolaunch() {
    if (qEnvironmentVariableIsEmpty(kBusVariable))
        qputenv(kBusVariable, kNoBusAddress);
}

bool CKeychainCredentialStore::SessionBusSet() {
    const QByteArray address = qgetenv(kBusVariable);
    return !address.isEmpty() && address != kNoBusAddress;
}

void CKeychainCredentialStore::ReadPassword(ReadDone done) {
    if (!SessionBusSet()) {
        // The zero timer delivers the failure from the event loop, after this call has returned,
        // and the context drops it if the store is destroyed first.
        QTimer::singleShot(0, m_pContext.get(), [done] { done(std::nullopt); });
        return;
    }
    auto *job = new QKeychain::ReadPasswordJob(m_strService);
    job->setKey(m_strKey);
    Start(job, m_pContext.get(), [done](QKeychain::Job *j) {
        switch (j->error()) {
        case QKeychain::NoError:
            done(static_cast<QKeychain::ReadPasswordJob *>(j)->textData());
            break;
        case QKeychain::EntryNotFound:
            done(QString());
            break;
        // Denied access and other errors end here too, so a caller cannot mistake them for "no
        // password stored".
        default:
            done(std::nullopt);
            break;
        }
    });
}

void CKeychainCredentialStore::WritePassword(const QString &password, WriteDone done) {
    // Holds its own copy of done, because the answer arrives after this call has returned, and
    // absorbs an empty callback.
    const auto report = [done](bool ok) {
        if (done)
            done(ok);
    };
    if (!SessionBusSet()) {
        QTimer::singleShot(0, m_pContext.get(), [report] { report(false); });
        return;
    }
    if (password.isEmpty()) {
        auto *job = new QKeychain::DeletePasswordJob(m_strService);
        job->setKey(m_strKey);
        Start(job, m_pContext.get(), [report](QKeychain::Job *j) {
            // An entry that was already absent is the state asked for, so it counts as success.
            report(j->error() == QKeychain::NoError || j->error() == QKeychain::EntryNotFound);
        });
        return;
    }
    auto *job = new QKeychain::WritePasswordJob(m_strService);
    job->setKey(m_strKey);
    job->setTextData(password);
    Start(job, m_pContext.get(), [report](QKeychain::Job *j) { report(j->error() == QKeychain::NoError); });
}
