// Tells, channel messages, says and kibitzes. Built by a later change.
#include "app/SabrelView.h"

void CSabrelView::OnTell(const QString &) {}
void CSabrelView::OnChannelMessage(const QString &) {}
void CSabrelView::OnSay(const QString &) {}
void CSabrelView::OnKibitz(const QString &) {}
