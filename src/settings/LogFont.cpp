/*
 * Converts font descriptions to and from a fixed 92-byte block, and reads, sets and defaults the
 * face name. Writer and reader share one layout, so a changed offset must change in both: five
 * 32-bit numbers at 0 to 19, eight single bytes at 20 to 27, and 32 UTF-16 units from 28 to 91.
 */
#include "settings/LogFont.h"

#include <QtEndian>
#include <cmath>

namespace {
void PutI32(char *p, qint32 v) {
    qToLittleEndian<qint32>(v, p);
}
qint32 GetI32(const char *p) {
    return qFromLittleEndian<qint32>(p);
}
} // namespace

QByteArray LogFontToBytes(const LOGFONTW &lf) {
    QByteArray out(kLogFontSize, '\0');
    char *p = out.data();
    PutI32(p + 0, lf.lfHeight);
    PutI32(p + 4, lf.lfWidth);
    PutI32(p + 8, lf.lfEscapement);
    PutI32(p + 12, lf.lfOrientation);
    PutI32(p + 16, lf.lfWeight);
    p[20] = char(lf.lfItalic);
    p[21] = char(lf.lfUnderline);
    p[22] = char(lf.lfStrikeOut);
    p[23] = char(lf.lfCharSet);
    p[24] = char(lf.lfOutPrecision);
    p[25] = char(lf.lfClipPrecision);
    p[26] = char(lf.lfQuality);
    p[27] = char(lf.lfPitchAndFamily);
    // Copies all 32 units, not just the name, so whatever follows the terminator survives; the
    // last unit starts at 28 + 2 * 31 = 90.
    for (int i = 0; i < 32; ++i)
        qToLittleEndian<quint16>(lf.lfFaceName[i], p + 28 + 2 * i);
    return out;
}

LOGFONTW LogFontFromBytes(const char *p) {
    LOGFONTW lf;
    lf.lfHeight = GetI32(p + 0);
    lf.lfWidth = GetI32(p + 4);
    lf.lfEscapement = GetI32(p + 8);
    lf.lfOrientation = GetI32(p + 12);
    lf.lfWeight = GetI32(p + 16);
    lf.lfItalic = quint8(p[20]);
    lf.lfUnderline = quint8(p[21]);
    lf.lfStrikeOut = quint8(p[22]);
    lf.lfCharSet = quint8(p[23]);
    lf.lfOutPrecision = quint8(p[24]);
    lf.lfClipPrecision = quint8(p[25]);
    lf.lfQuality = quint8(p[26]);
    lf.lfPitchAndFamily = quint8(p[27]);
    for (int i = 0; i < 32; ++i)
        lf.lfFaceName[i] = qFromLittleEndian<quint16>(p + 28 + 2 * i);
    return lf;
}

QString LogFontFaceName(const LOGFONTW &lf) {
    qsizetype n = 0;
    // The bound matters for a name read from a file that fills all 32 units and has no terminator.
    while (n < 32 && lf.lfFaceName[n] != 0)
        ++n;
    return QString(reinterpret_cast<const QChar *>(lf.lfFaceName), n);
}

void SetLogFontFaceName(LOGFONTW &lf, const QString &name) {
    const qsizetype n = std::min<qsizetype>(name.size(), 31);
    for (qsizetype i = 0; i < 32; ++i)
        lf.lfFaceName[i] = i < n ? name.at(i).unicode() : 0;
}

LOGFONTW DefaultLogFont(double dpiY) {
    LOGFONTW lf;
    // 80 tenths of a point over 720 tenths per inch: at 96 dpi this is 10.67, rounded to 11 and
    // stored as -11, negative for character height.
    lf.lfHeight = -qint32(std::lround(dpiY * 80.0 / 720.0));
    lf.lfCharSet = DEFAULT_CHARSET;
    SetLogFontFaceName(lf, kDefaultFaceName);
    return lf;
}
