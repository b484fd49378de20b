#pragma once
#include <QString>
#include <optional>

// The protected per-user store that holds the password instead of the settings file.
class ICredentialStore {
public:
    virtual ~ICredentialStore() = default;
    // The stored password, an empty string when none is stored, nullopt when the store is unreachable.
    virtual std::optional<QString> ReadPassword() = 0;
    // An empty password clears the entry. False when the store is unreachable.
    virtual bool WritePassword(const QString &password) = 0;
};
