#pragma once
#include "settings/CredentialStore.h"

// The password in the desktop's Secret Service through QtKeychain. Each call waits for its job in a
// local event loop, since the document reads and writes the password in the middle of a load or save.
class CKeychainCredentialStore : public ICredentialStore {
public:
    explicit CKeychainCredentialStore(const QString &service = QStringLiteral("sabrel"),
                                      const QString &key = QStringLiteral("password"));

    std::optional<QString> ReadPassword() override;
    bool WritePassword(const QString &password) override;

private:
    QString m_strService;
    QString m_strKey;
};
