// The three event sounds: opened once, played only when switched on and opened.
#include "support/ViewFixture.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Opens every file except those named missing; counts plays per device.
class CCountingPlayer : public ISoundPlayer {
public:
    struct Log {
        QStringList opened;
        QList<int> plays;
        QList<int> closed;
    };
    CCountingPlayer(Log *pLog, QStringList missing) : m_pLog(pLog), m_missing(std::move(missing)) {}

    int Open(const QString &strFile) override {
        const QString name = QFileInfo(strFile).fileName();
        m_pLog->opened << name;
        if (m_missing.contains(name))
            return 0;
        return m_pLog->opened.size() * 10; // 10 move, 20 receive, 30 alarm
    }
    void Play(int nDevice) override { m_pLog->plays << nDevice; }
    void Close(int nDevice) override { m_pLog->closed << nDevice; }

private:
    Log *m_pLog;
    QStringList m_missing;
};

struct Fixture {
    explicit Fixture(CCountingPlayer::Log *pLog, QStringList missing = {}) {
        CViewFixture::Options options;
        options.pPlayer = std::make_unique<CCountingPlayer>(pLog, std::move(missing));
        f = std::make_unique<CViewFixture>(std::move(options));
    }
    std::unique_ptr<CViewFixture> f;
};

TEST(Sounds, OpenedOnceInOrderAndClosedOnlyWhenOpen) {
    CCountingPlayer::Log log;
    {
        Fixture fx(&log, {QStringLiteral("soundreceive.wav")});
        const QStringList expected = {QStringLiteral("soundmove.wav"), QStringLiteral("soundreceive.wav"),
                                      QStringLiteral("soundalarm.wav")};
        EXPECT_EQ(log.opened, expected);
        CSabrelView &view = fx.f->View();
        EXPECT_EQ(view.m_bMoveSoundOpen, 1);
        EXPECT_EQ(view.m_bReceiveSoundOpen, 0);
        EXPECT_EQ(view.m_bAlarmSoundOpen, 1);
    }
    // Move, then alarm; the message sound never opened.
    EXPECT_EQ(log.closed, (QList<int>{10, 30}));
}

TEST(Sounds, PlayOnlyWhenSwitchedOnAndOpened) {
    const struct {
        ESound which;
        int bSetting;
        bool bMissing;
        int nPlays;
    } cases[] = {
        {ESound::Move, 0, false, 0},    {ESound::Move, 1, false, 1},    {ESound::Move, 1, true, 0},
        {ESound::Receive, 0, false, 0}, {ESound::Receive, 1, false, 1}, {ESound::Receive, 1, true, 0},
        {ESound::Alarm, 0, false, 0},   {ESound::Alarm, 1, false, 1},   {ESound::Alarm, 1, true, 0},
        {ESound::Alarm, 2, false, 0}, // only 1 switches a sound on
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << int(c.which) << " setting " << c.bSetting << " missing " << c.bMissing);
        const QString file = c.which == ESound::Move      ? QStringLiteral("soundmove.wav")
                             : c.which == ESound::Receive ? QStringLiteral("soundreceive.wav")
                                                          : QStringLiteral("soundalarm.wav");
        CCountingPlayer::Log log;
        Fixture fx(&log, c.bMissing ? QStringList{file} : QStringList{});
        CSabrelDoc &doc = fx.f->Doc();
        // Settings are read at each call; the other two stay on to show they do not leak over.
        doc.m_bSoundOnMove = doc.m_bSoundOnMessage = doc.m_bSoundOnTimeWarning = 1;
        (c.which == ESound::Move      ? doc.m_bSoundOnMove
         : c.which == ESound::Receive ? doc.m_bSoundOnMessage
                                      : doc.m_bSoundOnTimeWarning) = c.bSetting;
        fx.f->View().PlayEventSound(c.which);
        EXPECT_EQ(log.plays.size(), c.nPlays);
    }
}

TEST(Sounds, EachEventPlaysItsOwnDeviceAgain) {
    CCountingPlayer::Log log;
    Fixture fx(&log);
    CSabrelDoc &doc = fx.f->Doc();
    doc.m_bSoundOnMove = doc.m_bSoundOnMessage = doc.m_bSoundOnTimeWarning = 1;
    CSabrelView &view = fx.f->View();
    view.PlayEventSound(ESound::Receive);
    view.PlayEventSound(ESound::Receive);
    view.PlayEventSound(ESound::Move);
    view.PlayEventSound(ESound::Alarm);
    EXPECT_EQ(log.plays, (QList<int>{20, 20, 10, 30}));
}

TEST(Sounds, MissingAtStartStaysSilentWhenSwitchedOnLater) {
    CCountingPlayer::Log log;
    Fixture fx(&log, {QStringLiteral("soundalarm.wav")});
    fx.f->Doc().m_bSoundOnTimeWarning = 1;
    fx.f->View().PlayEventSound(ESound::Alarm);
    EXPECT_TRUE(log.plays.isEmpty());
}

void WriteFile(const QString &name, const QByteArray &bytes) {
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A valid 8 kHz mono 8-bit wave of 800 samples of silence.
QByteArray TinyWave() {
    auto le32 = [](quint32 v) {
        const char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
        return QByteArray(b, 4);
    };
    auto le16 = [](quint16 v) {
        const char b[2] = {char(v & 0xFF), char(v >> 8)};
        return QByteArray(b, 2);
    };
    const QByteArray samples(800, char(0x80));
    QByteArray fmt = le16(1) + le16(1) + le32(8000) + le32(8000) + le16(1) + le16(8);
    QByteArray body =
        "WAVE" + QByteArray("fmt ") + le32(fmt.size()) + fmt + "data" + le32(samples.size()) + samples;
    return "RIFF" + le32(body.size()) + body;
}

QStringList g_messages;

// Opening touches no audio service; the first play asks for an output once, and without one the
// program says so in at most one line, in place of the audio backend's own noise.
TEST(WavePlayer, SaysAtMostOnceThatThereIsNoAudioOutput) {
    CViewFixture f; // for its own working directory
    WriteFile(QStringLiteral("good.wav"), TinyWave());
    g_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &msg) { g_messages << msg; });
    {
        CWaveSoundPlayer player;
        const int move = player.Open(QStringLiteral("good.wav"));
        const int alarm = player.Open(QStringLiteral("good.wav"));
        QCoreApplication::processEvents();
        EXPECT_EQ(g_messages, QStringList()) << "nothing before a sound is wanted";
        for (int device : {move, alarm, move}) {
            player.Play(device);
            QCoreApplication::processEvents();
        }
    }
    qInstallMessageHandler(previous);
    EXPECT_LE(g_messages.size(), 1) << g_messages.join(QLatin1Char('\n')).toStdString();
    if (!g_messages.isEmpty()) {
        EXPECT_FALSE(CWaveSoundPlayer::HasAudioOutput());
    }
}

TEST(WavePlayer, OpensOnlyReadableWaveFiles) {
    CViewFixture f; // for its own working directory
    WriteFile(QStringLiteral("good.wav"), TinyWave());
    WriteFile(QStringLiteral("text.wav"), "this is not a sound\n");
    WriteFile(QStringLiteral("short.wav"), "RIFF");

    CWaveSoundPlayer player;
    EXPECT_EQ(player.Open(QStringLiteral("missing.wav")), 0);
    EXPECT_EQ(player.Open(QStringLiteral("text.wav")), 0);
    EXPECT_EQ(player.Open(QStringLiteral("short.wav")), 0);
    EXPECT_EQ(player.Open(f.Dir()), 0); // a directory
    const int device = player.Open(QStringLiteral("good.wav"));
    EXPECT_GT(device, 0);
    EXPECT_TRUE(player.IsOpen(device));
    // Each open is a device of its own.
    const int second = player.Open(QStringLiteral("good.wav"));
    EXPECT_NE(second, device);
    EXPECT_TRUE(player.IsOpen(second));
    // Playing an unknown device opens nothing; a closed device stays closed when played or
    // closed again, and the other device is untouched.
    player.Play(device);
    player.Play(0);
    player.Play(device + 100);
    EXPECT_FALSE(player.IsOpen(0));
    EXPECT_FALSE(player.IsOpen(device + 100));
    player.Close(device);
    EXPECT_FALSE(player.IsOpen(device));
    player.Play(device);
    player.Close(device);
    EXPECT_FALSE(player.IsOpen(device));
    EXPECT_TRUE(player.IsOpen(second));
}

TEST(WavePlayer, ViewWithTheRealPlayerStaysSilentWithoutFiles) {
    CViewFixture f;
    EXPECT_EQ(f.View().m_bMoveSoundOpen, 0);
    EXPECT_EQ(f.View().m_bReceiveSoundOpen, 0);
    EXPECT_EQ(f.View().m_bAlarmSoundOpen, 0);
    f.Doc().m_bSoundOnMove = 1;
    f.View().PlayEventSound(ESound::Move); // nothing to play, nothing breaks
}

} // namespace
