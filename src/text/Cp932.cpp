/*
 * Converts between code page 932 bytes and UTF-16 through iconv, with one long-lived converter per
 * direction. Pure ASCII is copied without iconv. Other text goes through a loop: iconv converts as
 * far as it can, a replacement is written where it stopped, the offending input is skipped and the
 * loop goes on. The output buffer is sized for the worst case first and cut to what was written at
 * the end. The converters are shared without a lock and may hold state from an earlier call, so
 * calls must stay on one thread and each conversion resets its converter first.
 */
#include "text/Cp932.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace {

// One converter per direction for the life of the program (one thread).
class CConverter {
public:
    // iconv_open reports failure as -1 cast to iconv_t, not as null, so Ok and the destructor
    // compare with that value.
    CConverter(const char *to, const char *from) : m_cd(iconv_open(to, from)) {}
    ~CConverter() {
        if (m_cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(m_cd);
    }
    bool Ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    void Reset() { iconv(m_cd, nullptr, nullptr, nullptr, nullptr); }
    iconv_t m_cd;
};

CConverter &Decoder() {
    // Naming the byte order keeps iconv from writing a byte order mark into the text.
    static CConverter c("UTF-16LE", "CP932");
    return c;
}

CConverter &Encoder() {
    static CConverter c("CP932", "UTF-16LE");
    return c;
}

bool IsAscii(const char *p, qsizetype n) {
    for (qsizetype i = 0; i < n; ++i) {
        // Where char is signed, a byte from 0x80 up would be negative and pass for ASCII without
        // the cast.
        if (static_cast<unsigned char>(p[i]) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

QString Cp932ToUtf16(const char *pData, qsizetype nLen) {
    if (nLen <= 0)
        return QString();
    // Code page 932 keeps the ASCII range as it is; most server lines are pure ASCII.
    if (IsAscii(pData, nLen))
        return QString::fromLatin1(pData, nLen);

    CConverter &dec = Decoder();
    QString out;
    if (!dec.Ok()) {
        out = QString::fromLatin1(pData, nLen);
        return out;
    }
    dec.Reset();
    // Every input byte yields at most one UTF-16 unit.
    out.resize(nLen);
    char *in = const_cast<char *>(pData);
    size_t inLeft = static_cast<size_t>(nLen);
    char *outStart = reinterpret_cast<char *>(out.data());
    char *dst = outStart;
    size_t outLeft = static_cast<size_t>(nLen) * 2;
    while (inLeft > 0) {
        size_t r = iconv(dec.m_cd, &in, &inLeft, &dst, &outLeft);
        if (r != static_cast<size_t>(-1))
            break;
        if (errno == EILSEQ || errno == EINVAL) {
            // An invalid or cut-off byte: mark it and carry on with the next one.
            if (outLeft < 2)
                break;
            const char16_t repl = 0xFFFD;
            memcpy(dst, &repl, 2);
            dst += 2;
            outLeft -= 2;
            // Just one byte is skipped, so what follows a stray lead byte survives: 81 20 41 gives
            // U+FFFD, a space and "A".
            ++in;
            --inLeft;
            dec.Reset();
        } else {
            break;
        }
    }
    out.resize((dst - outStart) / 2);
    return out;
}

QByteArray Utf16ToCp932(const QString &text) {
    if (text.isEmpty())
        return QByteArray();
    bool ascii = true;
    for (QChar c : text) {
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii)
        return text.toLatin1();

    CConverter &enc = Encoder();
    if (!enc.Ok())
        return text.toLatin1();
    enc.Reset();
    QByteArray out;
    out.resize(text.size() * 2);
    char *in = reinterpret_cast<char *>(const_cast<QChar *>(text.constData()));
    size_t inLeft = static_cast<size_t>(text.size()) * 2;
    char *dst = out.data();
    size_t outLeft = static_cast<size_t>(out.size());
    while (inLeft > 0) {
        size_t r = iconv(enc.m_cd, &in, &inLeft, &dst, &outLeft);
        if (r != static_cast<size_t>(-1))
            break;
        if ((errno == EILSEQ || errno == EINVAL) && outLeft >= 1) {
            // Not representable (or a lone surrogate): one '?' per unit.
            *dst++ = '?';
            --outLeft;
            in += 2;
            inLeft = inLeft >= 2 ? inLeft - 2 : 0;
            enc.Reset();
        } else {
            break;
        }
    }
    out.resize(dst - out.data());
    return out;
}
