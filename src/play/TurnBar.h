#pragma once
// The bar below the board: whose turn it is and both clocks as m:ss, the side to move framed.
#include <QString>

class CBoard;
class QFont;
class QPainter;
class QRect;
struct SClocks;

// Whether the board in a slot has a bar: a game on the played or an observed board. A record from a
// file has no clocks, and an empty played board no game.
bool HasTurnBar(int nSlot, const CBoard &board);
// "黒番" or "白番" while the game runs, "終局" once it has ended.
QString TurnText(const CBoard &board, const SClocks &clocks);
// In rc, in the board's font made as large as the bar allows.
void DrawTurnBar(QPainter &dc, const QFont &boardFont, const QRect &rc, const CBoard &board,
                 const SClocks &clocks);
