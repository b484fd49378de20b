#pragma once
#include <QString>

class QLineEdit;
class QWidget;

// The read-only edits of the command dialogs that carry their prompt and labels: text the user
// reads, never types into or tabs to.
QLineEdit *MakePromptEdit(QWidget *parent, int nId, bool bFramed = true);
// Shows the whole text: the edit is made wide enough and starts at its first character.
void SetPromptText(QLineEdit *edit, const QString &strText);
