#pragma once
#include "settings/CredentialStore.h"

#include <QObject>
#include <memory>

// The password in the desktop's Secret Service through QtKeychain. Jobs run in the background in the
// order they were asked; their answers come back on the event loop.
class CKeychainCredentialStore : public ICredentialStore {
public:
    explicit CKeychainCredentialStore(const QString &service = QStringLiteral("sabrel"),
                                      const QString &key = QStringLiteral("password"));
    ~CKeychainCredentialStore() override;

    void ReadPassword(ReadDone done) override;
    void WritePassword(const QString &password, WriteDone done) override;

    // Without a session bus the D-Bus libraries would start one of their own (and with it a keyring
    // that asks for a new password and outlives the program). Call before anything uses D-Bus:
    // an unset address becomes one that fails at once, so the store is simply unreachable.
    static void PreventBusAutolaunch();
    // False when no session bus is set (or it is the one PreventBusAutolaunch() put there).
    static bool SessionBusSet();

private:
    QString m_strService;
    QString m_strKey;
    // Answers of jobs still running when the store goes are dropped with this.
    std::unique_ptr<QObject> m_pContext;
};
