#pragma once
#include <QString>
#include <functional>
#include <optional>

// The protected per-user store that holds the password instead of the settings file. No call waits:
// the answer comes through the callback, at once, seconds later, or never (a stuck store), so a
// caller that needs an answer gives up on its own.
class ICredentialStore {
public:
    // The stored password, an empty string when none is stored, nullopt when the store is unreachable.
    using ReadDone = std::function<void(std::optional<QString>)>;
    // False when the store is unreachable.
    using WriteDone = std::function<void(bool)>;

    virtual ~ICredentialStore() = default;
    virtual void ReadPassword(ReadDone done) = 0;
    // An empty password clears the entry. done may be empty.
    virtual void WritePassword(const QString &password, WriteDone done) = 0;
};
