#pragma once
#include "support/LoginFixture.h"
#include "text/Cp932.h"

// A view logged in to the scripted server; what the client sent during the login is forgotten, so
// m_server.m_received holds only what the test provokes.
class OnlineTest : public ConnectionTest {
protected:
    void SetUp() override {
        ConnectionTest::SetUp();
        ConnectAs(QStringLiteral("me"), QStringLiteral("pw"));
        m_server.m_received.clear();
    }

    // Sends text as the server does, in code page 932, as one read.
    void Send(const QString &text) { m_server.SendChunk(Utf16ToCp932(text)); }

    QString Info() const { return m_pView->m_editInfo->GetWindowText(); }

    // Waits until the client has sent as many bytes as the command's command form and returns
    // everything it sent since the login.
    QByteArray WaitForSent(const QString &command) {
        m_server.WaitForBytes(CommandBytes(command).size(), 2000);
        return m_server.m_received;
    }
};
