// The who list: players on line. The listing itself is built by a later change.
#include "app/SabrelView.h"

void CSabrelView::ParseWhoLine(const QString &) {}
void CSabrelView::OnPlayerConnected(const QString &) {}
void CSabrelView::OnPlayerDisconnected(const QString &) {}
void CSabrelView::FilterWhoList(const QString &) {}
