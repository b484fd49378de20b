#pragma once
class QLineEdit;
class QWidget;

// Reading numbers out of dialog edits. On a text that is not a number of the kind asked for, each
// shows the platform's message in a box over the dialog (the focus returns to the edit when the
// box closes) and returns false, leaving the value as it was, so the dialog can stay open.
bool DdxInt(QLineEdit *edit, int &value, QWidget *dlg);
bool DdxIntRange(QLineEdit *edit, int &value, int min, int max, QWidget *dlg);
bool DdxFloat(QLineEdit *edit, float &value, QWidget *dlg);
