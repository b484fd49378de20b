// Drawing of the shown board. Built by a later change.
#include "app/SabrelView.h"

void CSabrelView::DrawBoard(QPainter &, int, int) {}
