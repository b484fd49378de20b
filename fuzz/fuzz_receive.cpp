// Feeds arbitrary bytes, cut into arbitrary chunks, through the receive path of a real view:
// split, decode, route, output pane. Nothing from the server may crash or corrupt the client.
// Each input gets a view of its own, so a crash found reproduces from its input alone.
#include <algorithm>
#include <cstdint>

#include "support/HeadlessView.h"

// A view allocates and frees a few MiB; under ASan's default quarantine of 256 MiB every input
// would fault in fresh pages for them, at a third of the speed. A use after free within an input
// is still caught.
extern "C" const char *__asan_default_options() {
    return "quarantine_size_mb=16";
}

namespace {

void Feed(const uint8_t *data, size_t size) {
    CSabrelView view(&HeadlessDoc());
    view.OnCreate();
    view.resize(1200, 800);
    // The first byte of each piece gives the length of the chunk that follows it.
    size_t pos = 0;
    while (pos < size) {
        const size_t len = std::min<size_t>(data[pos] * 24 + 1, size - pos - 1);
        ++pos;
        view.ProcessChunk(
            QByteArray(reinterpret_cast<const char *>(data + pos), static_cast<qsizetype>(len)));
        pos += len;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    Feed(data, size);
    // What the view handed to the event loop to delete goes with it, or memory grows per input.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
