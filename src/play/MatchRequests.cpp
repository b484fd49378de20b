// Incoming match requests. Built by a later change.
#include "app/SabrelView.h"

void CSabrelView::OnMatchRequest(const QString &) {}
