/*
 * Translates stored font descriptions into Qt fonts and back. Going to Qt, it registers
 * substitutes for Windows Japanese faces, builds a family list, then applies size, weight, style,
 * pitch and smoothing. Coming back, it keeps only height, weight, style flags, fixed pitch and the
 * family name; the remaining fields get fixed values, so a round trip can lose details such as
 * quality and family class. The screen's resolution matters only for fonts sized in points.
 */
#include "settings/LogFontQt.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace {
// Pitch and family bits of lfPitchAndFamily.
constexpr quint8 FIXED_PITCH = 0x01;
constexpr quint8 FF_ROMAN = 0x10;
constexpr quint8 FF_SWISS = 0x20;
constexpr quint8 FF_MODERN = 0x30;
constexpr quint8 FF_SCRIPT = 0x40;
constexpr quint8 FF_DECORATIVE = 0x50;
constexpr quint8 NONANTIALIASED_QUALITY = 3;
constexpr quint8 ANTIALIASED_QUALITY = 4;

// Order is preference: Qt takes the first family in the list that is installed.
const QStringList kGothicFaces = {QStringLiteral("IPAGothic"),
                                  QStringLiteral(u"IPAゴシック"),
                                  QStringLiteral("Noto Sans Mono CJK JP"),
                                  QStringLiteral("Noto Sans CJK JP"),
                                  QStringLiteral("VL Gothic"),
                                  QStringLiteral("Takao Gothic")};
const QStringList kPGothicFaces = {QStringLiteral("IPAPGothic"), QStringLiteral(u"IPA Pゴシック"),
                                   QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAGothic")};
const QStringList kMinchoFaces = {QStringLiteral("IPAMincho"), QStringLiteral(u"IPA明朝"),
                                  QStringLiteral("Noto Serif CJK JP"), QStringLiteral("IPAGothic")};
const QStringList kPMinchoFaces = {QStringLiteral("IPAPMincho"), QStringLiteral(u"IPA P明朝"),
                                   QStringLiteral("Noto Serif CJK JP"), QStringLiteral("IPAPGothic")};

// Registered once, so every QFont naming these faces, not only ours, finds a Japanese face.
void RegisterJapaneseSubstitutes() {
    // The lambda runs while the static is initialised, on the first call only, so later
    // conversions skip the table work.
    static const bool done = [] {
        QFont::insertSubstitutions(kDefaultFaceName, kGothicFaces);
        QFont::insertSubstitutions(QStringLiteral(u"ＭＳ Ｐゴシック"), kPGothicFaces);
        QFont::insertSubstitutions(QStringLiteral(u"ＭＳ 明朝"), kMinchoFaces);
        QFont::insertSubstitutions(QStringLiteral(u"ＭＳ Ｐ明朝"), kPMinchoFaces);
        QFont::insertSubstitutions(QStringLiteral("MS Gothic"), kGothicFaces);
        QFont::insertSubstitutions(QStringLiteral("MS PGothic"), kPGothicFaces);
        return true;
    }();
    Q_UNUSED(done);
}

} // namespace

// With no application object or no screen, 96 stands in, so a height can still be computed.
double ScreenDpiY() {
    if (qGuiApp)
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            return screen->logicalDotsPerInchY();
    return 96.0;
}

// An empty face name or a zero height leaves Qt's default family or size in place. The height is
// widened to 64 bits before abs(), since the smallest 32-bit value has no positive counterpart,
// and is then held to 1 to 4096: -11 gives 11 pixels, -100000 gives 4096.
QFont FontFromLogFont(const LOGFONTW &lf) {
    RegisterJapaneseSubstitutes();
    QFont font;
    const QString face = LogFontFaceName(lf);
    if (!face.isEmpty()) {
        QStringList families{face};
        families += QFont::substitutes(face);
        if (face == kDefaultFaceName)
            families += kGothicFaces; // in case the table was replaced
        // Drops repeats but keeps first occurrences, so the stored face stays ahead of its
        // substitutes.
        families.removeDuplicates();
        font.setFamilies(families);
    }
    // Negative: character height in pixels. Positive: cell height, which includes the internal
    // leading; pixel size is the nearest Qt has to either.
    if (lf.lfHeight != 0)
        font.setPixelSize(std::max(1, int(std::min<qint64>(std::abs(qint64(lf.lfHeight)), 4096))));
    // Zero or less states no weight and keeps Qt's normal one; others are clamped to the 1 to 1000
    // that QFont accepts.
    if (lf.lfWeight > 0)
        font.setWeight(QFont::Weight(std::clamp<int>(lf.lfWeight, 1, 1000)));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    // The high four bits carry the family class and the low bits the pitch: 0x31 gives the
    // TypeWriter hint here and fixed pitch below.
    switch (lf.lfPitchAndFamily & 0xF0) {
    case FF_ROMAN:
        font.setStyleHint(QFont::Serif);
        break;
    case FF_SWISS:
        font.setStyleHint(QFont::SansSerif);
        break;
    case FF_MODERN:
        font.setStyleHint(QFont::TypeWriter);
        break;
    case FF_SCRIPT:
        font.setStyleHint(QFont::Cursive);
        break;
    case FF_DECORATIVE:
        font.setStyleHint(QFont::Decorative);
        break;
    default:
        break;
    }
    if (lf.lfPitchAndFamily & FIXED_PITCH)
        font.setFixedPitch(true);
    if (lf.lfQuality == NONANTIALIASED_QUALITY)
        font.setStyleStrategy(QFont::NoAntialias);
    else if (lf.lfQuality == ANTIALIASED_QUALITY)
        font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// pixelSize() is -1 for a font sized in points, which is then converted: 12 points at 96 dpi is 12
// * 96 / 72 = 16, stored as -16.
LOGFONTW LogFontFromQFont(const QFont &font) {
    LOGFONTW lf;
    if (font.pixelSize() > 0)
        lf.lfHeight = -font.pixelSize();
    else
        lf.lfHeight = -qint32(std::lround(font.pointSizeF() * ScreenDpiY() / 72.0));
    lf.lfWeight = font.weight();
    lf.lfItalic = font.italic() ? 1 : 0;
    lf.lfUnderline = font.underline() ? 1 : 0;
    lf.lfStrikeOut = font.strikeOut() ? 1 : 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    if (font.fixedPitch())
        lf.lfPitchAndFamily |= FIXED_PITCH;
    // family() is only the first of the font's families, so substitutes never reach the stored
    // description.
    SetLogFontFaceName(lf, font.family());
    return lf;
}
