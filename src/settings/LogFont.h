#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>

// A font description exactly as the settings file holds it: 92 bytes, little-endian, face name in
// 32 UTF-16 units. Kept byte-for-byte so that files written by earlier versions read back unchanged,
// including the units after the face name's terminator.
struct LOGFONTW {
    qint32 lfHeight = 0;
    qint32 lfWidth = 0;
    qint32 lfEscapement = 0;
    qint32 lfOrientation = 0;
    qint32 lfWeight = 0;
    quint8 lfItalic = 0;
    quint8 lfUnderline = 0;
    quint8 lfStrikeOut = 0;
    quint8 lfCharSet = 0;
    quint8 lfOutPrecision = 0;
    quint8 lfClipPrecision = 0;
    quint8 lfQuality = 0;
    quint8 lfPitchAndFamily = 0;
    char16_t lfFaceName[32] = {};

    friend bool operator==(const LOGFONTW &, const LOGFONTW &) = default;
};
static_assert(sizeof(LOGFONTW) == 92, "LOGFONTW must match the 92-byte file layout");

constexpr int kLogFontSize = 92;
constexpr quint8 DEFAULT_CHARSET = 1;

// "ＭＳ ゴシック": full-width letters, an ASCII space, katakana.
inline const QString kDefaultFaceName = QStringLiteral(u"ＭＳ ゴシック");

// Serialises field by field, so the result does not depend on the host's byte order.
QByteArray LogFontToBytes(const LOGFONTW &lf);
// Reads kLogFontSize bytes from data (the caller guarantees there are that many).
LOGFONTW LogFontFromBytes(const char *data);

// The face name up to its terminator.
QString LogFontFaceName(const LOGFONTW &lf);
// Copies at most 31 units and terminates; the units after the terminator are zeroed.
void SetLogFontFaceName(LOGFONTW &lf, const QString &name);

// The default: an 8-point "ＭＳ ゴシック" at the given vertical dots per inch.
LOGFONTW DefaultLogFont(double dpiY);
