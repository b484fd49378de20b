#include "connection/ReconnectPolicy.h"

#include <gtest/gtest.h>

namespace {

using EStop = CReconnectPolicy::EStop;

// A login, then a loss, then attempts that cannot connect: 2, 4, 8, 16, 30, 30 ... seconds; a
// login ends the sequence and the next loss starts again at 2 s.
TEST(ReconnectPolicy, BacksOffAndStartsAgainAfterALogin) {
    CReconnectPolicy p;
    p.OnUserConnect();
    p.OnLoggedIn(1000);
    EXPECT_FALSE(p.Active());

    qint64 t = 2000;
    const int expected[] = {2, 4, 8, 16, 30, 30, 30};
    for (int i = 0; i < int(std::size(expected)); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(p.OnLost(t), expected[i]);
        EXPECT_EQ(p.Attempt(), i + 1);
        EXPECT_TRUE(p.Active());
        t += expected[i];
    }
    p.OnLoggedIn(t);
    EXPECT_FALSE(p.Active());
    EXPECT_EQ(p.OnLost(t + 600), 2);
    EXPECT_EQ(p.Stopped(), EStop::None);
}

// What never starts a sequence, and what stops one.
TEST(ReconnectPolicy, StopsAndNeverStarts) {
    {
        SCOPED_TRACE("a connection that never logged in");
        CReconnectPolicy p;
        p.OnUserConnect();
        EXPECT_EQ(p.OnLost(10), -1);
        EXPECT_FALSE(p.Active());
    }
    {
        SCOPED_TRACE("the user closed it");
        CReconnectPolicy p;
        p.OnUserConnect();
        p.OnLoggedIn(0);
        p.OnUserStop();
        EXPECT_EQ(p.OnLost(100), -1);
        EXPECT_EQ(p.Stopped(), EStop::UserClosed);
    }
    {
        SCOPED_TRACE("the user pressed 中止 while it waited");
        CReconnectPolicy p;
        p.OnUserConnect();
        p.OnLoggedIn(0);
        ASSERT_EQ(p.OnLost(100), 2);
        p.OnUserStop();
        EXPECT_FALSE(p.Active());
        EXPECT_EQ(p.OnLost(102), -1);
    }
    {
        SCOPED_TRACE("the password was refused on an attempt");
        CReconnectPolicy p;
        p.OnUserConnect();
        p.OnLoggedIn(0);
        ASSERT_EQ(p.OnLost(100), 2);
        p.OnLoginRefused();
        EXPECT_EQ(p.OnLost(103), -1);
        EXPECT_EQ(p.Stopped(), EStop::LoginRefused);
    }
    {
        SCOPED_TRACE("a new connection by the user forgets a stop");
        CReconnectPolicy p;
        p.OnLoginRefused();
        p.OnUserConnect();
        p.OnLoggedIn(0);
        EXPECT_EQ(p.OnLost(100), 2);
    }
}

// Five logins in a row that each drop within 10 s stop the attempts; a session that lasts
// longer in between starts the count again.
TEST(ReconnectPolicy, AFlappingServerStopsAfterFiveShortSessions) {
    CReconnectPolicy p;
    p.OnUserConnect();
    qint64 t = 0;
    auto shortSession = [&] {
        p.OnLoggedIn(t);
        t += 3;
        return p.OnLost(t);
    };
    for (int i = 0; i < 4; ++i)
        EXPECT_GT(shortSession(), 0) << i;
    // A long session resets the count.
    p.OnLoggedIn(t);
    t += 60;
    EXPECT_EQ(p.OnLost(t), 2);
    for (int i = 0; i < 4; ++i)
        EXPECT_GT(shortSession(), 0) << i;
    EXPECT_EQ(shortSession(), -1);
    EXPECT_EQ(p.Stopped(), EStop::Flapping);
    EXPECT_FALSE(p.Active());
}

} // namespace
