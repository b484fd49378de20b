/*
 * Paints the strip under a board: the turn as a stone and a word, then a box for black and one for
 * white with stone, name and clock. HasTurnBar decides whether a slot gets the strip, and TurnText
 * supplies the word. DrawTurnBar takes its sizes from the bar's height and shares out the width
 * from left to right.
 */
#include "play/TurnBar.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include "boards/Board.h"
#include "boards/BoardTable.h"

bool HasTurnBar(int nSlot, const CBoard &board) {
    // A game number or a single move is enough, so a played board with moves but number 0 still
    // has a bar.
    return nSlot != CBoardTable::kRecordBoard && (board.m_nGameNo > 0 || board.m_nMoveCount > 0);
}

QString TurnText(const CBoard &board, const SClocks &clocks) {
    // The result is tested first because bBlackToMove no longer matters after the end.
    if (board.m_result.IsOver())
        return QStringLiteral("終局");
    return clocks.bBlackToMove ? QStringLiteral("黒番") : QStringLiteral("白番");
}

void DrawTurnBar(QPainter &dc, const QFont &boardFont, const QRect &rc, const CBoard &board,
                 const SClocks &clocks) {
    const bool bOver = board.m_result.IsOver();
    // Clocks to read at a glance: the text takes three fifths of the bar's height.
    QFont font = boardFont;
    // At least 1, since Qt refuses a pixel size of 0. A bar 30 high gives 18-pixel text and a pad
    // of 5.
    font.setPixelSize(std::max(rc.height() * 3 / 5, 1));
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics fm(font, dc.device());
    const QFontMetrics fmBold(bold, dc.device());
    const int pad = std::max(2, rc.height() / 6);
    const int d = std::max(4, fm.ascent());
    dc.save();
    dc.setRenderHint(QPainter::Antialiasing, true);
    dc.setBackgroundMode(Qt::TransparentMode);
    auto stone = [&](int x, bool bBlack) {
        dc.setPen(QPen(Qt::black, 1));
        dc.setBrush(bBlack ? Qt::black : Qt::white);
        dc.drawEllipse(QRectF(x + 0.5, rc.center().y() - d / 2 + 0.5, d - 1, d - 1));
    };

    // The turn in words, after the stone of the side to move.
    int x = rc.left();
    if (!bOver) {
        stone(x, clocks.bBlackToMove);
        x += d + pad;
    }
    const QString strTurn = TurnText(board, clocks);
    dc.setFont(bold);
    dc.setPen(Qt::black);
    const int nTurnWidth = fmBold.horizontalAdvance(strTurn);
    dc.drawText(QRect(x, rc.top(), nTurnWidth, rc.height()), Qt::AlignLeft | Qt::AlignVCenter, strTurn);
    x += nTurnWidth + 2 * pad;

    // One box per side; the side to move's is framed and bold. None is once the game is over.
    const int w = (rc.right() + 1 - x - pad) / 2;
    // QRect::right() is the last pixel inside, hence the + 1 in the width. With right() 399, x 80
    // and pad 5, a box is (400 - 80 - 5) / 2 = 157 wide.
    for (bool bBlack : {true, false}) {
        const QRect box(x, rc.top(), w, rc.height());
        x += w + pad;
        // No room for anything beside the stone; both boxes share one width, so both are left out.
        if (w <= d + 2 * pad)
            continue;
        const bool bToMove = !bOver && bBlack == clocks.bBlackToMove;
        if (bToMove) {
            dc.setPen(QPen(QColor(150, 40, 0), 2));
            dc.setBrush(QColor(255, 248, 215));
            dc.drawRoundedRect(QRectF(box).adjusted(1, 1, -1, -1), pad, pad);
        } else {
            dc.setPen(QPen(QColor(150, 150, 150), 1));
            dc.setBrush(Qt::NoBrush);
            dc.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), pad, pad);
        }
        stone(box.left() + pad, bBlack);
        const QFontMetrics &m = bToMove ? fmBold : fm;
        dc.setFont(bToMove ? bold : font);
        dc.setPen(Qt::black);
        const QRect inner = box.adjusted(2 * pad + d, 0, -pad, 0);
        const QString strClock = clocks.Text(bBlack);
        dc.drawText(inner, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, strClock);
        // The clock is placed first and the name gets the rest, so a long name is cut with an
        // ellipsis.
        const int nNameWidth = inner.width() - m.horizontalAdvance(strClock) - pad;
        const QString strName = CBoard::StripRank(bBlack ? board.m_strBlackName : board.m_strWhiteName);
        if (nNameWidth > 0)
            dc.drawText(QRect(inner.left(), inner.top(), nNameWidth, inner.height()),
                        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                        m.elidedText(strName, Qt::ElideRight, nNameWidth));
    }
    dc.restore();
}
