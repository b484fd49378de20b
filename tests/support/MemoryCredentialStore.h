#pragma once
#include "settings/CredentialStore.h"

#include <QList>

// The password store for tests that do not need the desktop's one. It answers at once, or, when
// held, only once Release() is called (a slow store); unreachable on demand.
class CMemoryCredentialStore : public ICredentialStore {
public:
    void ReadPassword(ReadDone done) override {
        ++m_nReads;
        Answer([this, done] { done(m_bReachable ? std::optional<QString>(m_strPassword) : std::nullopt); });
    }
    void WritePassword(const QString &password, WriteDone done) override {
        ++m_nWrites;
        Answer([this, password, done] {
            if (m_bReachable)
                m_strPassword = password;
            if (done)
                done(m_bReachable);
        });
    }
    // Answers every request held so far, in order.
    void Release() {
        m_bHeld = false;
        while (!m_held.isEmpty())
            m_held.takeFirst()();
    }

    bool m_bReachable = true;
    bool m_bHeld = false;
    QString m_strPassword;
    int m_nReads = 0;
    int m_nWrites = 0;

private:
    void Answer(std::function<void()> answer) {
        if (m_bHeld)
            m_held << std::move(answer);
        else
            answer();
    }
    QList<std::function<void()>> m_held;
};
