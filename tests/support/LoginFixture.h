#pragma once
#include <QPushButton>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <memory>

#include "app/SabrelView.h"
#include "messages/MyEdit.h"
#include "platform/TextPane.h"
#include "settings/SabrelDoc.h"
#include "support/Commands.h"
#include "support/MemoryCredentialStore.h"
#include "support/QtPrinters.h"
#include "support/ScriptedServer.h"

// Logs a created view, whose settings point at the scripted server, in: clicks the connect button
// with the given login and waits until the login lines are sent. The output pane is left as it was.
inline void LogIn(CSabrelView &view, CScriptedServer &server, const QString &name, const QString &password) {
    view.m_editLoginName->SetWindowText(name);
    view.m_editPassword->SetWindowText(password);
    const qsizetype nBefore = server.m_received.size();
    // The scripted server names no server, so the login lines need not wait for a banner.
    view.m_nBannerWaitMs = 0;
    const QString strPane = view.m_editOutput->GetWindowText();
    view.m_btnConnect->click();
    ASSERT_TRUE(server.WaitForClient());
    ASSERT_TRUE(PumpUntil([&view] { return view.m_bConnected == 1; }));
    // Tests count what the client sends after these, so all of them must have arrived.
    const QByteArray login =
        Commands({name, password, QStringLiteral("set client on"), QStringLiteral("term J"),
                  QStringLiteral("who"), QStringLiteral("games")});
    ASSERT_TRUE(server.WaitForBytes(nBefore + login.size()));
    // Tests read what the server's lines leave in the pane; the connecting notice is tested on its
    // own.
    view.m_editOutput->SetWindowText(strPane);
}

// A created view whose settings point at a scripted server on 127.0.0.1.
class ConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_pDoc = std::make_unique<CSabrelDoc>(&m_store);
        m_pDoc->m_strServerName = QStringLiteral("127.0.0.1");
        m_pDoc->m_nServerPort = m_server.Port();
        m_pView = std::make_unique<CSabrelView>(m_pDoc.get());
        ASSERT_TRUE(m_pView->OnCreate());
        m_pView->resize(1200, 800);
        m_server.m_clientReceived = [this] { return m_pView->m_sock.TotalReceived(); };
    }

    void ConnectAs(const QString &name, const QString &password) {
        LogIn(*m_pView, m_server, name, password);
    }

    QString Output() const { return m_pView->m_editOutput->GetWindowText(); }

    CMemoryCredentialStore m_store;
    CScriptedServer m_server;
    std::unique_ptr<CSabrelDoc> m_pDoc;
    std::unique_ptr<CSabrelView> m_pView;
};

// A port on 127.0.0.1 with nothing listening: a connect to it is refused.
inline quint16 ClosedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}
