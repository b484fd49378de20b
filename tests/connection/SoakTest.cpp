// A long session of real-format traffic cut off while every kind of listing and block is half
// done, then a new login: the window returns to idle, and the new session's lines are read as if
// the old one had never been.
#include "support/LoginFixture.h"

#include "../../bench/Traffic.h"
#include "boards/Board.h"
#include "platform/ListCtrl.h"

namespace {

STrafficMix SmallDay() {
    STrafficMix mix;
    mix.nWhoPlayers = 600;
    mix.nGamesRows = 120;
    mix.nObservedGames = 6;
    mix.nMovesPerGame = 40;
    mix.nMessages = 2000;
    mix.nPlainLines = 20000;
    mix.nInfoBlocks = 60;
    mix.nAnnouncements = 400;
    mix.nListings = 2;
    return mix;
}

QByteArray Sjis(const QString &text) {
    return Utf16ToCp932(text);
}

class SoakTest : public ConnectionTest {
protected:
    // Sends the bytes in chunks of uneven sizes, each read by the client before the next.
    void Play(const QByteArray &bytes) {
        qsizetype pos = 0;
        for (int i = 0; pos < bytes.size(); ++i) {
            const qsizetype n = std::min<qsizetype>(1 + (i * 7919) % 9000, bytes.size() - pos);
            m_server.SendChunk(bytes.mid(pos, n));
            pos += n;
        }
    }
    bool Idle() const {
        return m_pView->m_bConnected == 0 && m_pView->m_btnConnect->text() == QStringLiteral("接続") &&
               m_pView->m_editLoginName->isEnabled() && m_pView->m_editPassword->isEnabled();
    }
};

TEST_F(SoakTest, ReconnectAfterACutInTheMiddleStartsClean) {
    const STrafficMix mix = SmallDay();
    const QByteArray day = MakeTraffic(mix);
    ConnectAs(QStringLiteral("soak"), QStringLiteral("pw"));
    Play(day.left(day.size() / 2));
    // The cut: a file block, a kibitz header, a game header, a who listing with a short row held
    // and a row without its end all open when the connection resets.
    Play(Sjis(QStringLiteral("8 File\r\n途中のファイル\r\n"
                             "11 Kibitz old [ 3k ]: Game a vs b [1]\r\n"
                             "15 Game 1 I: p00002 (0 600 -1) vs p00003 (0 600 -1)\r\n"
                             "27  Info       Name       Idle   Rank |  Info       Name       Idle   Rank\r\n"
                             "27   ! --   -- dave        3s     1d  |\r\n"
                             "27     --   -- zed        1")));
    m_server.ResetClient();
    ASSERT_TRUE(PumpUntil([this] { return Idle(); }));

    ConnectAs(QStringLiteral("soak"), QStringLiteral("pw"));
    Play(Sjis(QStringLiteral("9 おかえりなさい\r\n"
                             "11 Kibitz new [ 2k ]: Game c vs d [2]\r\n11    新しい観戦\r\n")));
    EXPECT_TRUE(Output().contains(QStringLiteral("おかえりなさい\r\n")));
    EXPECT_EQ(m_pView->m_listMessages->GetItemText(0, 0), QStringLiteral("game:2"));
    EXPECT_TRUE(m_pView->m_listMessages->GetItemText(0, 1).contains(QStringLiteral("新しい観戦")));

    Play(day);
    EXPECT_EQ(m_pView->m_listWho->GetItemCount(), mix.nWhoPlayers);
    EXPECT_GT(m_pView->m_listGames->GetItemCount(), mix.nGamesRows / 2);
    ASSERT_EQ(m_pView->m_boards.ObservedCount(), mix.nObservedGames);
    for (int i = 1; i <= mix.nObservedGames; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(m_pView->m_boards.Board(i), nullptr);
        EXPECT_EQ(m_pView->m_boards.Board(i)->m_nMoveCount, mix.nMovesPerGame);
    }
    EXPECT_EQ(m_pView->m_bWhoBlock, 0);
    EXPECT_EQ(m_pView->m_bFileBlock, 0);
    EXPECT_TRUE(m_pView->m_strHeldLine.isEmpty());

    m_server.CloseClient();
    EXPECT_TRUE(PumpUntil([this] { return Idle(); }));
}

} // namespace
