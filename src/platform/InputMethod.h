#pragma once

class QWidget;

// Whether the input method (the Japanese conversion) is open for one edit. The open state is kept
// per widget and is exact; on the desktop it becomes what the input method honours: an open edit
// takes part in input-method composition, a closed one receives plain keys and asks for Latin
// input, so a search box is never fed half-composed text.
namespace InputMethod {

bool GetOpenStatus(const QWidget *pEdit);
void SetOpenStatus(QWidget *pEdit, bool bOpen);

} // namespace InputMethod
