#pragma once
#include "settings/CredentialStore.h"

// The password store for tests that do not need the desktop's one. Unreachable on demand.
class CMemoryCredentialStore : public ICredentialStore {
public:
    std::optional<QString> ReadPassword() override {
        ++m_nReads;
        if (!m_bReachable)
            return std::nullopt;
        return m_strPassword;
    }
    bool WritePassword(const QString &password) override {
        ++m_nWrites;
        if (!m_bReachable)
            return false;
        m_strPassword = password;
        return true;
    }

    bool m_bReachable = true;
    QString m_strPassword;
    int m_nReads = 0;
    int m_nWrites = 0;
};
