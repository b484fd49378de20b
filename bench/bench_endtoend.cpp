// The whole client under a day of traffic: a server process sends the generated transcript over
// loopback as fast as the client reads it; a real CSock feeds the shown, painting view. Reports CPU
// per MB against the floor of only decoding and splitting the same bytes, peak and steady memory,
// the longest event-loop stall and the CPU the idle client uses.
//
//   bench_endtoend                         the figures (Google Benchmark counters)
//   bench_endtoend --write FILE [SCALE]    writes the transcript (code page 932) and ends
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>

#include "DecodeFloor.h"
#include "Traffic.h"
#include "app/SabrelView.h"
#include "messages/MyEdit.h"
#include "settings/SabrelDoc.h"
#include "support/PaintCounter.h"

namespace {

// Scales of the standard mix that give about 2 MB and about 20 MB.
constexpr double kSmallScale = 0.34;
constexpr double kLargeScale = 3.4;

double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// Resident and peak resident memory in MB, from /proc.
double ProcStatusMb(const char *key) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qsizetype(strlen(key))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// The server: a child process with its own copy of the transcripts. For each connection it is told
// over a pipe which transcript to send, sends it in blocking writes (the kernel's buffers pace it to
// the client's reads), then holds the connection until told to close it.
struct SServer {
    int nListen = -1;
    int nPort = 0;
    int nCommand = -1; // parent's end of the pipe
    pid_t pid = -1;
};

void ServeForever(int nListen, int nCommand, int nReply) {
    std::vector<QByteArray> transcripts;
    for (double f : {kSmallScale, kLargeScale}) {
        transcripts.push_back(MakeTraffic(STrafficMix::Scaled(f)));
        const qint64 n = transcripts.back().size();
        if (write(nReply, &n, sizeof n) != sizeof n)
            _exit(1);
    }
    for (;;) {
        char which = 0;
        if (read(nCommand, &which, 1) != 1)
            _exit(0);
        const int fd = accept(nListen, nullptr, nullptr);
        if (fd < 0)
            _exit(1);
        const QByteArray &bytes = transcripts[size_t(which)];
        for (qsizetype pos = 0; pos < bytes.size();) {
            const ssize_t n =
                write(fd, bytes.constData() + pos, size_t(std::min<qsizetype>(65536, bytes.size() - pos)));
            if (n <= 0)
                break;
            pos += n;
        }
        char close = 0;
        if (read(nCommand, &close, 1) != 1)
            _exit(0);
        ::close(fd);
    }
}

SServer StartServer(std::vector<qint64> &sizes) {
    SServer s;
    s.nListen = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s.nListen, reinterpret_cast<sockaddr *>(&addr), sizeof addr);
    listen(s.nListen, 4);
    socklen_t len = sizeof addr;
    getsockname(s.nListen, reinterpret_cast<sockaddr *>(&addr), &len);
    s.nPort = ntohs(addr.sin_port);
    int fds[2];
    int reply[2];
    if (pipe(fds) != 0 || pipe(reply) != 0)
        abort();
    s.pid = fork();
    if (s.pid == 0) {
        close(fds[1]);
        close(reply[0]);
        ServeForever(s.nListen, fds[0], reply[1]);
        _exit(0);
    }
    close(fds[0]);
    close(reply[1]);
    close(s.nListen);
    s.nCommand = fds[1];
    for (int i = 0; i < 2; ++i) {
        qint64 n = 0;
        if (read(reply[0], &n, sizeof n) != sizeof n)
            abort();
        sizes.push_back(n);
    }
    close(reply[0]);
    return s;
}

struct SPlay {
    double dCpu = 0;
    double dMb = 0;
    double dStallMs = 0;
    qint64 nPaints = 0;
};

// Runs the event loop until pred holds, sleeping while nothing happens (the timed overload of
// processEvents would spin).
void RunUntil(const std::function<bool()> &pred) {
    QTimer wake;
    wake.start(50);
    while (!pred())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

class CRig {
public:
    CRig() {
        // The server makes the transcripts in its own process, so they weigh nothing here.
        m_server = StartServer(m_sizes);
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char arg0[] = "bench_endtoend";
        static char *argv[] = {arg0, nullptr};
        m_pApp = new QApplication(argc, argv);
        m_pDoc = new CSabrelDoc(nullptr);
        m_pDoc->m_strServerName = QStringLiteral("127.0.0.1");
        m_pDoc->m_nServerPort = m_server.nPort;
        m_pView = new CSabrelView(m_pDoc);
        m_pView->OnCreate();
        m_pView->resize(1280, 900);
        m_pView->show();
        m_pApp->installEventFilter(&m_paints);
        QCoreApplication::processEvents();
    }

    qsizetype Size(int which) const { return m_sizes[size_t(which)]; }

    // One connection that receives the whole transcript; with bStalls, a 1 ms timer records the
    // longest gap between its turns (its own cost is left out of the CPU figure of other plays).
    SPlay Play(int which, bool bStalls) {
        const char c = char(which);
        if (write(m_server.nCommand, &c, 1) != 1)
            abort();
        m_pView->m_editLoginName->SetWindowText(QStringLiteral("bench"));
        m_pView->m_editPassword->SetWindowText(QStringLiteral("secret"));
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        QElapsedTimer clock;
        qint64 nLast = 0;
        qint64 nLongest = 0;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            nLongest = std::max(nLongest, now - nLast);
            nLast = now;
        });
        const qint64 nStart = m_pView->m_sock.TotalReceived();
        const qint64 nPaints = m_paints.m_nPaints;
        const double dCpu0 = CpuSeconds();
        if (bStalls) {
            clock.start();
            ticker.start(1);
        }
        m_pView->m_nBannerWaitMs = 0; // the scripted server names no server
        m_pView->m_btnConnect->click();
        RunUntil([&] { return m_pView->m_sock.TotalReceived() - nStart >= Size(which); });
        // What the last read queued (a repaint, deferred layout) belongs to the play.
        QCoreApplication::processEvents();
        ticker.stop();
        SPlay p;
        p.dCpu = CpuSeconds() - dCpu0;
        p.dMb = double(Size(which)) / 1e6;
        p.dStallMs = double(nLongest) / 1e6 - 1.0;
        p.nPaints = m_paints.m_nPaints - nPaints;
        return p;
    }

    // CPU share of one core while connected and idle for the given time; nothing of the
    // benchmark's own wakes in between.
    double IdleShare(int nMs) {
        const double dCpu0 = CpuSeconds();
        QElapsedTimer t;
        t.start();
        QEventLoop loop;
        QTimer::singleShot(nMs, &loop, &QEventLoop::quit);
        loop.exec();
        return (CpuSeconds() - dCpu0) / (double(t.elapsed()) / 1000.0);
    }

    void Disconnect() {
        const char c = 0;
        if (write(m_server.nCommand, &c, 1) != 1)
            abort();
        RunUntil([&] { return m_pView->m_bConnected == 0; });
        QCoreApplication::processEvents();
    }

private:
public:
    CPaintCounter m_paints;

private:
    std::vector<qint64> m_sizes;
    SServer m_server;
    QApplication *m_pApp = nullptr;
    CSabrelDoc *m_pDoc = nullptr;
    CSabrelView *m_pView = nullptr;
};

// CPU seconds to only split and decode the bytes, in reads of the client's size.
double FloorCpu(const QByteArray &bytes) {
    const double dCpu0 = CpuSeconds();
    QByteArray carry;
    qsizetype nUnits = 0;
    for (qsizetype pos = 0; pos < bytes.size(); pos += 6000)
        nUnits +=
            SplitAndDecode(carry, bytes.constData() + pos, std::min<qsizetype>(6000, bytes.size() - pos));
    benchmark::DoNotOptimize(nUnits);
    return CpuSeconds() - dCpu0;
}

void BM_EndToEnd(benchmark::State &state) {
    static CRig *rig = new CRig;
    for (auto _ : state) {
        // A small day, then a large one twice: CPU on the first large play, stalls and memory on
        // the second.
        const SPlay small = rig->Play(0, false);
        rig->Disconnect();
        const SPlay large = rig->Play(1, false);
        const double dIdle = rig->IdleShare(3000);
        rig->Disconnect();
        const double dAfterFirst = ProcStatusMb("VmRSS:");
        const SPlay again = rig->Play(1, true);
        rig->Disconnect();
        const double dAfterSecond = ProcStatusMb("VmRSS:");
        const double dPeak = ProcStatusMb("VmHWM:");
        // The floor last, so its copy of the transcripts is not in the memory figures.
        const double dFloorSmall = FloorCpu(MakeTraffic(STrafficMix::Scaled(kSmallScale)));
        const double dFloorLarge = FloorCpu(MakeTraffic(STrafficMix::Scaled(kLargeScale)));

        state.counters["MB_small"] = small.dMb;
        state.counters["MB_large"] = large.dMb;
        state.counters["cpu_s_per_MB"] = large.dCpu / large.dMb;
        state.counters["floor_s_per_MB"] = dFloorLarge / large.dMb;
        state.counters["x_floor"] = large.dCpu / dFloorLarge;
        state.counters["small_x_floor"] = small.dCpu / dFloorSmall;
        state.counters["large_over_small"] = large.dCpu / small.dCpu;
        state.counters["peak_MB"] = dPeak;
        state.counters["rss_play1_MB"] = dAfterFirst;
        state.counters["rss_play2_MB"] = dAfterSecond;
        state.counters["stall_ms"] = again.dStallMs;
        state.counters["idle_pct"] = dIdle * 100.0;
        state.counters["paints_large"] = double(large.nPaints);
        std::printf("end to end: %.1f MB in %.3f s CPU = %.4f s/MB (floor %.4f s/MB, %.1fx); "
                    "%.1f MB in %.3f s (large/small %.2f)\n"
                    "memory: peak %.1f MB, after play 1 %.1f MB, after play 2 %.1f MB; "
                    "longest stall %.1f ms; idle CPU %.2f %%; %lld widget paints in the large play\n",
                    large.dMb, large.dCpu, large.dCpu / large.dMb, dFloorLarge / large.dMb,
                    large.dCpu / dFloorLarge, small.dMb, small.dCpu, large.dCpu / small.dCpu, dPeak,
                    dAfterFirst, dAfterSecond, again.dStallMs, dIdle * 100.0,
                    static_cast<long long>(large.nPaints));
    }
}
BENCHMARK(BM_EndToEnd)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char **argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--write") == 0) {
        QFile f(QString::fromLocal8Bit(argv[2]));
        const double dScale = argc >= 4 ? std::atof(argv[3]) : 1.0;
        return f.open(QIODevice::WriteOnly) && f.write(MakeTraffic(STrafficMix::Scaled(dScale))) >= 0 ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
