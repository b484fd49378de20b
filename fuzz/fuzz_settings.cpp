// Feeds arbitrary bytes to the settings reader, as a damaged or hostile "sabrel.dat" would. It must
// not crash, hang or allocate what a length field claims; what it reads must survive a write and a
// second read unchanged, and once mended every value stays in range.
#include <cstdint>
#include <cstdlib>

#include "settings/SettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const CSettingsData defaults = DefaultSettingsData(DefaultLogFont(96));
    CSettingsData first = defaults;
    ReadSettings(bytes, first);
    MendOutOfRange(first, defaults);

    const QByteArray written = WriteSettings(first);
    CSettingsData second = defaults;
    const CSettingsReadResult again = ReadSettings(written, second);
    if (again.status != CSettingsReadResult::Complete || !again.strPassword.isEmpty() ||
        WriteSettings(second) != written || MendOutOfRange(second, defaults))
        abort();
    return 0;
}
