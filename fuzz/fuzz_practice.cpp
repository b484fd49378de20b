// The practice server's command handling with scripted sessions and no sockets. The input is a script,
// one step a line: "D TEXT" gives session D (0 to 3) the typed line TEXT, "uD TEXT" the same line in
// the client's command form, "xD" makes session D leave, "t N" runs every clock N seconds. Sessions
// come as they are first named. Nothing may crash or leak, and no control character may reach a
// client except the line ends.

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "PracticeServer.h"
#include "PracticeWorld.h"
#include "text/Cp932.h"

namespace {

QCoreApplication *g_pApp = nullptr;

void CheckOutput(const QString &out) {
    for (QChar c : out) {
        if (c.unicode() < 0x20 && c != u'\r' && c != u'\n')
            std::abort();
        if (c.unicode() == 0x7F)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    static int argc = 1;
    static char arg0[] = "fuzz_practice";
    static char *argv[] = {arg0, nullptr};
    g_pApp = new QCoreApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > 64 * 1024)
        return 0;
    {
        CPracticeWorld world;
        world.SetEngineProgram(QString(), 1);
        world.SetEngineDelay(0);
        world.SetNextGame(97); // the numbers cross 99 soon
        const QByteArray script(reinterpret_cast<const char *>(data), qsizetype(size));
        if (script.startsWith("parts"))
            world.SetDialect(EDialect::Parts);
        if (script.startsWith("replays"))
            world.StartReplays();
        std::array<std::unique_ptr<CPracticeSession>, 4> sessions;

        for (const QByteArray &line : script.split('\n')) {
            if (line.isEmpty())
                continue;
            const char op = line[0];
            if (op == 't') {
                const int n = qBound(0, line.mid(1).trimmed().toInt(), 4000);
                for (int i = 0; i < n; ++i)
                    world.Tick();
            } else {
                const bool bCommand = op == 'u', bLeave = op == 'x';
                const qsizetype nAt = bCommand || bLeave ? 1 : 0;
                if (line.size() <= nAt || line[nAt] < '0' || line[nAt] > '3')
                    continue;
                std::unique_ptr<CPracticeSession> &s = sessions[size_t(line[nAt] - '0')];
                if (bLeave) {
                    s.reset();
                } else {
                    if (!s)
                        s = std::make_unique<CPracticeSession>(nullptr, &world, false, nullptr);
                    const QByteArray text = line.mid(nAt + 2);
                    if (bCommand) {
                        const QString t = Cp932ToUtf16(text.constData(), text.size());
                        QByteArray units(reinterpret_cast<const char *>(t.utf16()), t.size() * 2);
                        s->Feed(units + QByteArray("\x0D\x00", 2));
                    } else {
                        s->Feed(text + "\r\n");
                    }
                }
            }
            // The engine's answers and the end of games come as posted events; the clocks' timers are
            // left alone ("t" runs them).
            QCoreApplication::sendPostedEvents();
            for (const auto &s : sessions) {
                if (s)
                    CheckOutput(s->TakeOutput());
            }
        }
        for (auto &s : sessions)
            s.reset();
    }
    // Objects given to deleteLater (the world's timers) go now: there is no event loop to take them,
    // and the next input starts from nothing.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // So do the single-shot timers the world started (replay steps): Qt keeps them with the event
    // dispatcher until they fire, which never happens here. Left, they pile up, and every input that
    // starts replays ends with more allocations than frees, which makes libFuzzer run a full leak
    // check after it.
    const QObjectList children = QAbstractEventDispatcher::instance()->children();
    for (QObject *pTimer : children) {
        if (pTimer->inherits("QSingleShotTimer"))
            delete pTimer;
    }
    return 0;
}
