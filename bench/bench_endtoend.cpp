// The whole client under server traffic: a server process sends a generated transcript over
// loopback as fast as the client reads it; a real CSock feeds the shown, painting view. Reports CPU
// per MB against the floor of only decoding and splitting the same bytes in the same run, peak and
// steady memory, the longest event-loop stall and the CPU the idle client uses.
//
//   bench_endtoend                       the figures (Google Benchmark counters)
//   bench_endtoend --write FILE [MB]     writes the busy server's transcript (code page 932)
//   bench_endtoend --write-day FILE [S]  writes the older day mix at scale S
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
#include <map>

#include "BusyTraffic.h"
#include "DecodeFloor.h"
#include "HugeTraffic.h"
#include "Traffic.h"
#include "app/SabrelView.h"
#include "messages/MyEdit.h"
#include "settings/SabrelDoc.h"
#include "support/PaintCounter.h"

namespace {

// The transcripts the server can send.
enum ETranscript : char {
    kBusy20,    // the busy server, 20 MB
    kBusy200,   // the busy server, 200 MB
    kDay,       // the older day mix, about 18.6 MB: fewer notices, more plain lines
    kHugeLines, // 1 MiB tells, says, kibitzes and channel lines, then a tell flood
};

QByteArray MakeTranscript(ETranscript which) {
    switch (which) {
    case kBusy20:
        return MakeBusyTraffic(20);
    case kBusy200:
        return MakeBusyTraffic(200);
    case kDay:
        return MakeTraffic(STrafficMix::Scaled(3.4));
    default:
        return MakeHugeLines();
    }
}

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

// The load of the machine, so a reader can tell a quiet run from a busy one.
QString LoadAverage() {
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(u' ', 0, 2) : QString();
}

// The server: a child process that makes each transcript when first asked for it, so none of
// them weighs on the client's memory. For each connection it is told over a pipe which transcript
// to send, answers with its size, sends it in blocking writes (the kernel's buffers pace it to
// the client's reads), then holds the connection until told to close it.
struct SServer {
    int nListen = -1;
    int nPort = 0;
    int nCommand = -1; // parent's end of the command pipe
    int nReply = -1;   // parent's end of the reply pipe
    pid_t pid = -1;
};

void ServeForever(int nListen, int nCommand, int nReply) {
    std::map<char, QByteArray> transcripts;
    for (;;) {
        char which = 0;
        if (read(nCommand, &which, 1) != 1)
            _exit(0);
        auto it = transcripts.find(which);
        if (it == transcripts.end())
            it = transcripts.emplace(which, MakeTranscript(ETranscript(which))).first;
        const QByteArray &bytes = it->second;
        const qint64 n = bytes.size();
        if (write(nReply, &n, sizeof n) != sizeof n)
            _exit(1);
        const int fd = accept(nListen, nullptr, nullptr);
        if (fd < 0)
            _exit(1);
        for (qsizetype pos = 0; pos < bytes.size();) {
            const ssize_t k =
                write(fd, bytes.constData() + pos, size_t(std::min<qsizetype>(65536, bytes.size() - pos)));
            if (k <= 0)
                break;
            pos += k;
        }
        char close = 0;
        if (read(nCommand, &close, 1) != 1)
            _exit(0);
        ::close(fd);
    }
}

SServer StartServer() {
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
    s.nReply = reply[0];
    return s;
}

struct SPlay {
    double dCpu = 0;
    double dMb = 0;
    double dStallMs = 0;
    double dCpuStallMs = 0; // the most CPU used between two turns of the event loop
    double dRssHalfMb = 0;  // resident memory when half the transcript had been received
    double dRssEndMb = 0;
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
        m_server = StartServer();
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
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

    // One connection that receives the whole transcript; with bStalls, a 1 ms timer records the
    // longest gap between its turns (its own cost would be counted in the CPU figure, so plays
    // that measure CPU do without it).
    SPlay Play(ETranscript which, bool bStalls) {
        const char c = char(which);
        if (write(m_server.nCommand, &c, 1) != 1)
            abort();
        qint64 nSize = 0;
        if (read(m_server.nReply, &nSize, sizeof nSize) != sizeof nSize)
            abort();
        m_pView->m_editLoginName->SetWindowText(QStringLiteral("bench"));
        m_pView->m_editPassword->SetWindowText(QStringLiteral("secret"));
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        QElapsedTimer clock;
        qint64 nLast = 0;
        qint64 nLongest = 0;
        // The CPU the client used between two turns as well: on a busy machine the wall-clock
        // gap also holds the time other processes had the core.
        double dLastCpu = 0;
        double dLongestCpu = 0;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            const double dCpu = CpuSeconds();
            nLongest = std::max(nLongest, now - nLast);
            dLongestCpu = std::max(dLongestCpu, dCpu - dLastCpu);
            nLast = now;
            dLastCpu = dCpu;
        });
        SPlay p;
        const qint64 nStart = m_pView->m_sock.TotalReceived();
        const qint64 nPaints = m_paints.m_nPaints;
        const double dCpu0 = CpuSeconds();
        if (bStalls) {
            clock.start();
            dLastCpu = CpuSeconds();
            ticker.start(1);
        }
        m_pView->m_nBannerWaitMs = 0; // the scripted server names no server
        m_pView->m_btnConnect->click();
        RunUntil([&] {
            const qint64 nGot = m_pView->m_sock.TotalReceived() - nStart;
            if (p.dRssHalfMb == 0 && nGot >= nSize / 2)
                p.dRssHalfMb = ProcStatusMb("VmRSS:");
            return nGot >= nSize;
        });
        // What the last read queued (a repaint, deferred layout) belongs to the play.
        QCoreApplication::processEvents();
        ticker.stop();
        p.dCpu = CpuSeconds() - dCpu0;
        p.dMb = double(nSize) / 1e6;
        p.dStallMs = double(nLongest) / 1e6 - 1.0;
        p.dCpuStallMs = dLongestCpu * 1e3;
        p.nPaints = m_paints.m_nPaints - nPaints;
        p.dRssEndMb = ProcStatusMb("VmRSS:");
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

    CPaintCounter m_paints;

private:
    SServer m_server;
    QApplication *m_pApp = nullptr;
    CSabrelDoc *m_pDoc = nullptr;
    CSabrelView *m_pView = nullptr;
};

CRig &Rig() {
    static CRig *rig = new CRig;
    return *rig;
}

// CPU seconds to only split and decode the bytes, in reads of the client's size.
double FloorCpu(const QByteArray &bytes) {
    const double dCpu0 = CpuSeconds();
    SLineCarry carry;
    qsizetype nUnits = 0;
    for (qsizetype pos = 0; pos < bytes.size(); pos += 6000)
        nUnits +=
            SplitAndDecode(carry, bytes.constData() + pos, std::min<qsizetype>(6000, bytes.size() - pos));
    benchmark::DoNotOptimize(nUnits);
    return CpuSeconds() - dCpu0;
}

// The busy server: 20 MB, then 200 MB (memory at 100 MB and at 200 MB, then idle), then 20 MB
// again for the stalls. The floor is taken last, so its copies of the transcripts are not in the
// memory figures.
void BM_BusyServer(benchmark::State &state) {
    CRig &rig = Rig();
    for (auto _ : state) {
        const SPlay p20 = rig.Play(kBusy20, false);
        rig.Disconnect();
        const SPlay p200 = rig.Play(kBusy200, false);
        const double dIdle = rig.IdleShare(3000);
        rig.Disconnect();
        const SPlay stalls = rig.Play(kBusy20, true);
        rig.Disconnect();
        const double dPeak = ProcStatusMb("VmHWM:");
        const double dFloor20 = FloorCpu(MakeTranscript(kBusy20));
        const double dFloor200 = FloorCpu(MakeTranscript(kBusy200));

        state.counters["cpu_s_per_MB_20"] = p20.dCpu / p20.dMb;
        state.counters["cpu_s_per_MB_200"] = p200.dCpu / p200.dMb;
        state.counters["floor_s_per_MB_20"] = dFloor20 / p20.dMb;
        state.counters["floor_s_per_MB_200"] = dFloor200 / p200.dMb;
        state.counters["x_floor_20"] = p20.dCpu / dFloor20;
        state.counters["x_floor_200"] = p200.dCpu / dFloor200;
        state.counters["200_over_20"] = p200.dCpu / p20.dCpu;
        state.counters["peak_MB"] = dPeak;
        state.counters["rss_100MB"] = p200.dRssHalfMb;
        state.counters["rss_200MB"] = p200.dRssEndMb;
        state.counters["stall_ms"] = stalls.dStallMs;
        state.counters["stall_cpu_ms"] = stalls.dCpuStallMs;
        state.counters["idle_pct"] = dIdle * 100.0;
        std::printf("busy server (load average %s):\n"
                    "  %.1f MB in %.3f s CPU = %.4f s/MB (floor %.4f s/MB, %.1fx floor)\n"
                    "  %.1f MB in %.3f s CPU = %.4f s/MB (floor %.4f s/MB, %.1fx floor); 200/20 = %.2f "
                    "(floor %.2f)\n"
                    "  memory: peak %.1f MB, after 100 MB %.1f MB, after 200 MB %.1f MB\n"
                    "  longest stall %.1f ms, %.1f ms of it CPU (20 MB with 10 who and games listings); "
                    "idle CPU %.2f %%; "
                    "%lld widget paints in 20 MB\n",
                    qPrintable(LoadAverage()), p20.dMb, p20.dCpu, p20.dCpu / p20.dMb, dFloor20 / p20.dMb,
                    p20.dCpu / dFloor20, p200.dMb, p200.dCpu, p200.dCpu / p200.dMb, dFloor200 / p200.dMb,
                    p200.dCpu / dFloor200, p200.dCpu / p20.dCpu, dFloor200 / dFloor20, dPeak, p200.dRssHalfMb,
                    p200.dRssEndMb, stalls.dStallMs, stalls.dCpuStallMs, dIdle * 100.0,
                    static_cast<long long>(p20.nPaints));
    }
}
BENCHMARK(BM_BusyServer)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The busy server's 20 MB or 200 MB alone: runs to profile, the longer one for what a long stream
// costs beyond its first 20 MB.
void PlayBusyAlone(benchmark::State &state, ETranscript which, int nMb) {
    CRig &rig = Rig();
    for (auto _ : state) {
        const SPlay p = rig.Play(which, false);
        rig.Disconnect();
        state.counters["cpu_s_per_MB"] = p.dCpu / p.dMb;
        std::printf(
            "busy server, %d MB (load average %s): %.1f MB in %.3f s CPU = %.4f s/MB, %lld widget paints\n",
            nMb, qPrintable(LoadAverage()), p.dMb, p.dCpu, p.dCpu / p.dMb, static_cast<long long>(p.nPaints));
    }
}
void BM_Busy20(benchmark::State &state) {
    PlayBusyAlone(state, kBusy20, 20);
}
BENCHMARK(BM_Busy20)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
void BM_Busy200(benchmark::State &state) {
    PlayBusyAlone(state, kBusy200, 200);
}
BENCHMARK(BM_Busy200)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The older day mix: far fewer notices, more plain lines and a who listing only at the start.
void BM_DayMix(benchmark::State &state) {
    CRig &rig = Rig();
    for (auto _ : state) {
        const SPlay p = rig.Play(kDay, false);
        rig.Disconnect();
        const double dFloor = FloorCpu(MakeTranscript(kDay));
        state.counters["cpu_s_per_MB"] = p.dCpu / p.dMb;
        state.counters["x_floor"] = p.dCpu / dFloor;
        std::printf("day mix (load average %s): %.1f MB in %.3f s CPU = %.4f s/MB (floor %.4f s/MB, "
                    "%.1fx floor)\n",
                    qPrintable(LoadAverage()), p.dMb, p.dCpu, p.dCpu / p.dMb, dFloor / p.dMb,
                    p.dCpu / dFloor);
    }
}
BENCHMARK(BM_DayMix)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Huge message lines: the longest stall they cause, and memory under a flood of them.
void BM_HugeLines(benchmark::State &state) {
    CRig &rig = Rig();
    for (auto _ : state) {
        const SPlay p = rig.Play(kHugeLines, true);
        rig.Disconnect();
        const SPlay cpu = rig.Play(kHugeLines, false);
        rig.Disconnect();
        const double dPeak = ProcStatusMb("VmHWM:");
        const double dFloor = FloorCpu(MakeTranscript(kHugeLines));
        state.counters["stall_ms"] = p.dStallMs;
        state.counters["stall_cpu_ms"] = p.dCpuStallMs;
        state.counters["x_floor"] = cpu.dCpu / dFloor;
        state.counters["rss_MB"] = p.dRssEndMb;
        state.counters["peak_MB"] = dPeak;
        std::printf("huge lines (load average %s): %.1f MB, longest stall %.1f ms (%.1f ms of it CPU), "
                    "%.3f s CPU (floor %.3f s, %.1fx); memory after %.1f MB, peak %.1f MB\n",
                    qPrintable(LoadAverage()), p.dMb, p.dStallMs, p.dCpuStallMs, cpu.dCpu, dFloor,
                    cpu.dCpu / dFloor, p.dRssEndMb, dPeak);
    }
}
BENCHMARK(BM_HugeLines)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char **argv) {
    if (argc >= 3 && (std::strcmp(argv[1], "--write") == 0 || std::strcmp(argv[1], "--write-day") == 0)) {
        QFile f(QString::fromLocal8Bit(argv[2]));
        const bool bDay = std::strcmp(argv[1], "--write-day") == 0;
        const double d = argc >= 4 ? std::atof(argv[3]) : bDay ? 1.0 : 20.0;
        const QByteArray bytes = bDay ? MakeTraffic(STrafficMix::Scaled(d)) : MakeBusyTraffic(d);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) >= 0 ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
