#pragma once
// A practice server on a free port with a plain engine, and raw clients logged in to it.
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>

#include "PracticeClient.h"
#include "PracticeServer.h"

class CPracticeServerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_server.SetVerbose(false);
        m_server.World().SetEngineProgram(QString(), 1);
        m_server.World().SetEngineDelay(1);
        ASSERT_TRUE(m_server.Listen(0));
    }
    std::unique_ptr<CClient> LoggedIn(const QString &name) {
        auto client = std::make_unique<CClient>(m_server.Port());
        EXPECT_TRUE(client->Connected());
        client->Login(name);
        EXPECT_TRUE(client->WaitForPrompts(3));
        client->Clear();
        return client;
    }
    // The answer to one command, without its prompt.
    static QString Answer(CClient &c, const QString &command) {
        c.Clear();
        c.Send(CommandBytes(command));
        EXPECT_TRUE(PumpUntil([&c] {
            return c.Received().count(QStringLiteral("1 5\r\n")) >
                   c.Received().count(QStringLiteral("\r\n21 ")) + (c.Received().startsWith(u"21 ") ? 1 : 0);
        })) << command.toStdString();
        // Announcements pushed meanwhile come with prompts of their own.
        static const QRegularExpression pushed(QStringLiteral("^21 [^\r]*\r\n1 5\r\n"),
                                               QRegularExpression::MultilineOption);
        QString text = c.Received().remove(pushed);
        c.Clear();
        return text.left(text.indexOf(QStringLiteral("1 5\r\n")));
    }

    CPracticeServer m_server;
};
