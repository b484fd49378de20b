// The window and a password store that answers late.
#include "support/MemoryCredentialStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include "app/SabrelApp.h"
#include "app/SabrelView.h"
#include "messages/MyEdit.h"
#include "platform/TextPane.h"
#include "settings/SabrelDoc.h"

namespace {

// The window is there before the store answers; one line in the output pane says the store is
// slow; its answer fills the password edit unless the user has typed there.
TEST(PasswordStore, LateAnswerFillsThePasswordEdit) {
    QTemporaryDir dir;
    const QString oldDir = QDir::currentPath();
    QDir::setCurrent(dir.path());
    {
        CMemoryCredentialStore setup;
        ASSERT_TRUE(CSabrelDoc(&setup).SaveSettings()); // a settings file, so the store is asked
    }
    for (bool bUserTypes : {false, true}) {
        SCOPED_TRACE(bUserTypes ? "user types a password first" : "user waits");
        CMemoryCredentialStore store;
        store.m_strPassword = "late-pw";
        store.m_bHeld = true;
        CSabrelDoc doc(&store, 10);
        CSabrelView view(&doc);
        view.resize(1200, 800);
        ASSERT_TRUE(view.OnCreate());
        CSabrelApp::FollowPasswordStore(doc, view);
        EXPECT_EQ(view.m_editPassword->GetWindowText(), "");

        for (int i = 0; i < 100 && view.m_editOutput->GetWindowText().isEmpty(); ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(5);
        }
        EXPECT_EQ(view.m_editOutput->GetWindowText().count(QStringLiteral("\n")), 1)
            << view.m_editOutput->GetWindowText().toStdString();
        if (bUserTypes)
            view.m_editPassword->SetWindowText(QStringLiteral("typed"));
        store.Release();
        EXPECT_EQ(view.m_editPassword->GetWindowText(), bUserTypes ? "typed" : "late-pw");
    }
    QDir::setCurrent(oldDir);
}

} // namespace
