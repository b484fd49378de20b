// The games list: games in progress. The listing itself is built by a later change.
#include "app/SabrelView.h"

QString CSabrelView::ParseGamesLine(const QString &line) { return line; }
void CSabrelView::OnGameShout(const QString &) {}
void CSabrelView::OnJapaneseGameShout(const QString &) {}
