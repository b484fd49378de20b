/*
 * Compacts received bytes in place with a three-state machine whose state the caller keeps between
 * reads.
 */
#include "connection/Telnet.h"

#include <cstring>

namespace {
constexpr unsigned char kIac = 0xFF;
constexpr unsigned char kWill = 251;
constexpr unsigned char kDont = 254;
} // namespace

void StripTelnetCommands(ETelnetState &state, QByteArray &bytes) {
    // Without 0xFF the buffer may still begin with the rest of an earlier command, so state must
    // be Text too.
    if (state == ETelnetState::Text && !memchr(bytes.constData(), kIac, size_t(bytes.size())))
        return;
    char *p = bytes.data();
    // out never passes i, so a kept byte overwrites only bytes already read.
    qsizetype out = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(p[i]);
        switch (state) {
        case ETelnetState::Text:
            if (c == kIac)
                state = ETelnetState::Command;
            else
                p[out++] = char(c);
            break;
        case ETelnetState::Command:
            if (c == kIac)
                p[out++] = char(c);
            // FF FB 01 41 leaves 41: FB (251) leads to Option, which drops 01.
            state = c >= kWill && c <= kDont ? ETelnetState::Option : ETelnetState::Text;
            break;
        case ETelnetState::Option:
            state = ETelnetState::Text;
            break;
        }
    }
    bytes.truncate(out);
}
