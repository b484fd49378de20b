#pragma once
#include "settings/LogFont.h"

#include <QFont>

// A font for the widgets from a stored description. Windows Japanese face names such as
// "ＭＳ ゴシック" fall back to an installed Japanese face of the same kind.
QFont FontFromLogFont(const LOGFONTW &lf);
// The description the settings file stores for a font the user chose.
LOGFONTW LogFontFromQFont(const QFont &font);
// The screen's vertical dots per inch, which font heights in pixels are measured against.
double ScreenDpiY();
