// Feeds arbitrary bytes, cut into arbitrary chunks, through the receive path of a real view:
// split, decode, route, output pane. Nothing from the server may crash or corrupt the client.
#include <algorithm>
#include <cstdint>

#include "support/HeadlessView.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    CSabrelView &view = HeadlessView();
    // The first byte of each piece gives the length of the chunk that follows it.
    size_t pos = 0;
    while (pos < size) {
        const size_t len = std::min<size_t>(data[pos] * 24 + 1, size - pos - 1);
        ++pos;
        view.ProcessChunk(
            QByteArray(reinterpret_cast<const char *>(data + pos), static_cast<qsizetype>(len)));
        pos += len;
    }
    return 0;
}
