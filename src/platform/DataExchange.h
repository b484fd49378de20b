#pragma once
#include <QString>

class QLineEdit;
class QWidget;

// Reading numbers out of dialog edits when "OK" is pressed. On a bad value the user sees the
// toolkit-style message, the focus goes to the edit, and the caller keeps the dialog open.

// Shows a validation message over dlg. By default a box modal to the dialog that does not block:
// the caller returns at once, the dialog stays open under it, and the edit gets the focus back when
// it closes. Tests replace it to read the message instead.
using DdxMessageFn = void (*)(QWidget *dlg, const QString &strText);
// Installs fn as the message box; null restores the real one. Returns the one it replaced (null
// for the real one).
DdxMessageFn SetDdxMessageHook(DdxMessageFn fn);

inline const QString kDdxIntMessage = QStringLiteral("Please enter an integer.");
inline const QString kDdxIntRangeMessage = QStringLiteral("Please enter an integer between %1 and %2.");

// A signed 32-bit decimal integer, spaces around it allowed. Empty text, other characters and
// values that do not fit are refused with "Please enter an integer."; value is then unchanged.
bool DdxInt(QLineEdit *edit, int &value, QWidget *dlg);
// As DdxInt, and refused with the range message when outside min to max.
bool DdxIntRange(QLineEdit *edit, int &value, int min, int max, QWidget *dlg);
// Lets the edit take digits only, as a number edit's style asks; the value is checked on "OK".
void DigitsOnly(QLineEdit *edit);
// A finite decimal number; refused with "Please enter a number.", since the integer message would
// mislead for a value such as 6.5.
bool DdxFloat(QLineEdit *edit, float &value, QWidget *dlg);
