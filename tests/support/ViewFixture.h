#pragma once
#include <QDir>
#include <QSize>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include "app/SabrelView.h"
#include "app/SoundPlayer.h"
#include "settings/SabrelDoc.h"
#include "support/MemoryCredentialStore.h"

// A settings document on an in-memory password store and a created view with a given client
// size, in a working directory of its own, so "sabrel.dat" and wave files of one test never reach
// another. The working directory is restored when the fixture goes.
class CViewFixture {
public:
    struct Options {
        QSize clientSize{1200, 800};
        // Null: the real wave player (the fixture's directory holds no wave files).
        std::unique_ptr<ISoundPlayer> pPlayer;
        // Runs on the document before the view is created.
        std::function<void(CSabrelDoc &)> configure;
        // Runs in the working directory before the document reads "sabrel.dat".
        std::function<void()> prepareDir;
    };

    CViewFixture() : CViewFixture(Options()) {}
    explicit CViewFixture(Options options) : m_strOldDir(QDir::currentPath()) {
        QDir::setCurrent(m_dir.path());
        if (options.prepareDir)
            options.prepareDir();
        m_pDoc = std::make_unique<CSabrelDoc>(&m_store);
        if (options.configure)
            options.configure(*m_pDoc);
        m_pView = std::make_unique<CSabrelView>(m_pDoc.get(), std::move(options.pPlayer));
        m_pView->resize(options.clientSize);
        m_bCreated = m_pView->OnCreate();
    }
    ~CViewFixture() {
        m_pView.reset();
        m_pDoc.reset();
        QDir::setCurrent(m_strOldDir);
    }
    CViewFixture(const CViewFixture &) = delete;
    CViewFixture &operator=(const CViewFixture &) = delete;

    CSabrelView &View() { return *m_pView; }
    // Ends the view as the program's end does; the document and the working directory stay.
    void CloseView() { m_pView.reset(); }
    CSabrelDoc &Doc() { return *m_pDoc; }
    QString Dir() const { return m_dir.path(); }
    bool Created() const { return m_bCreated; }

    CMemoryCredentialStore m_store;

private:
    QString m_strOldDir;
    QTemporaryDir m_dir;
    std::unique_ptr<CSabrelDoc> m_pDoc;
    std::unique_ptr<CSabrelView> m_pView;
    bool m_bCreated = false;
};
