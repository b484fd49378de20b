// Feeds arbitrary bytes, cut into arbitrary chunks, through the receive path of a real view:
// split, decode, route, output pane. Nothing from the server may crash or corrupt the client.
#include <QApplication>

#include <cstdint>
#include <memory>

#include "app/SabrelView.h"
#include "settings/SabrelDoc.h"

namespace {

CSabrelView &View() {
    static int argc = 1;
    static char arg0[] = "fuzz_receive";
    static char *argv[] = {arg0, nullptr};
    static QApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    (void)app;
    static CSabrelDoc *doc = new CSabrelDoc(nullptr);
    static CSabrelView *view = [] {
        auto *v = new CSabrelView(doc);
        v->OnCreate();
        v->resize(1200, 800);
        return v;
    }();
    return *view;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    CSabrelView &view = View();
    // The first byte of each piece gives the length of the chunk that follows it.
    size_t pos = 0;
    while (pos < size) {
        const size_t len = std::min<size_t>(data[pos] * 24 + 1, size - pos - 1);
        ++pos;
        view.ProcessChunk(QByteArray(reinterpret_cast<const char *>(data + pos), static_cast<qsizetype>(len)));
        pos += len;
    }
    return 0;
}
