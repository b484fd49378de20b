// Game headers, moves, scoring and undo lines. Built by a later change.
#include "app/SabrelView.h"

int CSabrelView::ParseGameLine(const QString &) { return 0; }
void CSabrelView::OnAddingGame(const QString &) {}
void CSabrelView::OnCreatingMatch(const QString &) {}
void CSabrelView::OnScoringStarted() {}
void CSabrelView::OnMoveUndone() {}
void CSabrelView::OnGameRestarted() {}
void CSabrelView::OnTimeWarning() {}
