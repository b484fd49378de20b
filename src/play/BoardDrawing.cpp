// Drawing of the shown board: the game's two text lines, coordinates, the wooden picture, grid, star
// points, stones, territory, the three marks and the turn bar below. Every paint also records the board's
// geometry, which the mouse handlers and the small redraw requests use.
#include "app/SabrelView.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include "boards/Board.h"
#include "play/BoardGeometry.h"
#include "play/TurnBar.h"
#include "settings/LogFontQt.h"
#include "settings/SabrelDoc.h"

namespace {

constexpr int kAreaTop = SBoardGeometry::kAreaTop;

// A box given as left, top, right, bottom, outlined and filled the way a one-pixel pen fills it: the
// outline's pixels run from left to right - 1, so it is stroked through the pixel centres.
QRectF OutlineBox(int l, int t, int r, int b) {
    return QRectF(l + 0.5, t + 0.5, r - l - 1, b - t - 1);
}

// A stone of one cell, drawn once at the device's pixel density and then copied to every point that
// holds one: a long game's 250 stones cost 250 copies instead of 250 antialiased outlines.
const QImage &StoneImage(bool bWhite, int cell, qreal fRatio) {
    struct SCache {
        int cell = -1;
        qreal fRatio = 0;
        QImage stones[2];
    };
    static SCache cache;
    if (cache.cell != cell || cache.fRatio != fRatio) {
        for (int i = 0; i < 2; ++i) {
            QImage &img = cache.stones[i];
            img = QImage(QSize(cell, cell) * fRatio, QImage::Format_ARGB32_Premultiplied);
            img.setDevicePixelRatio(fRatio);
            img.fill(Qt::transparent);
            QPainter dc(&img);
            dc.setRenderHint(QPainter::Antialiasing, true);
            dc.setPen(QPen(Qt::black, 1));
            dc.setBrush(i == 1 ? Qt::white : Qt::black);
            dc.drawEllipse(OutlineBox(0, 0, cell, cell));
        }
        cache.cell = cell;
        cache.fRatio = fRatio;
    }
    return cache.stones[bWhite ? 1 : 0];
}

// The result of a finished game across the middle of the board, where the player looks; the stones
// around it stay visible.
void DrawResult(QPainter &dc, const QFont &boardFont, const QRect &square, const QString &strText) {
    if (strText.isEmpty() || square.width() <= 0)
        return;
    QFont font = boardFont;
    font.setBold(true);
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(font.pixelSize() * 2, square.height() / 14));
    else
        font.setPointSizeF(std::max(font.pointSizeF() * 2, 1.0));
    const QFontMetrics fm(font, dc.device());
    const int nPad = fm.height() / 3;
    const int w = std::min(fm.horizontalAdvance(strText) + 4 * nPad, square.width());
    const int hBox = fm.height() + 2 * nPad;
    const QRect box(square.center().x() - w / 2, square.center().y() - hBox / 2, w, hBox);
    dc.save();
    dc.setFont(font);
    dc.setPen(QPen(QColor(60, 30, 0), 2));
    dc.setBrush(QColor(255, 250, 235, 225));
    dc.drawRoundedRect(QRectF(box).adjusted(1, 1, -1, -1), nPad, nPad);
    dc.setPen(QColor(120, 0, 0));
    dc.setBackgroundMode(Qt::TransparentMode);
    dc.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, strText);
    dc.restore();
}

} // namespace

QFont CSabrelView::BoardFont() const {
    if (m_pFontBoard)
        return *m_pFontBoard;
    const CSabrelDoc *doc = GetDocument();
    return doc && doc->m_pLogFontBoard ? FontFromLogFont(*doc->m_pLogFontBoard) : QFont();
}

int CSabrelView::BoardLineSpacing(const QFont &font, const QPaintDevice *device) {
    // Cell height and internal leading, as the text lines are spaced.
    const QFontMetrics fm(font, device);
    const int nEm = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    return fm.height() + std::max(0, fm.height() - nEm);
}

void CSabrelView::DrawBoard(QPainter &dc, int W, int B, const QRegion &dirty) {
    const CSabrelDoc *doc = GetDocument();
    CBoard *board = m_boards.Board(m_nShownBoard);
    if (!doc || !board)
        return;
    dc.save();
    const QFont font = BoardFont();
    dc.setFont(font);
    const QFontMetrics fm(font, dc.device());
    const int h = BoardLineSpacing(font, dc.device());
    auto text = [&](int x, int y, const QString &s) {
        dc.drawText(QRect(x, y, fm.horizontalAdvance(s), fm.height()),
                    Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, s);
    };

    // The replay comes first so the prisoners in the information line are those of the position drawn.
    int nPosition[CBoard::kCells] = {};
    const SPrisoners prisoners = board->BuildPosition(nPosition, m_nViewMove);

    // A record from a file has no game number of the server to name.
    text(0, kAreaTop,
         m_nShownBoard == kRecordBoard ? board->GetInfoText(prisoners).section(QStringLiteral(": "), 1)
                                       : board->GetInfoText(prisoners));
    text(0, kAreaTop + h,
         m_nShownBoard == kPlayedBoard   ? board->GetClockTextAt(m_nTurnSeconds)
         : m_nShownBoard == kRecordBoard ? m_strRecordTitle // a record from a file has no clocks
                                         : board->GetClockText());

    const int N = std::clamp(board->m_nSize, 0, CBoard::kLines);
    const SBoardGeometry g = ComputeBoardGeometry(W, B, h, N);
    const int cell = g.cell;
    const int x0 = g.rcSquare.left();
    const int y0 = g.rcSquare.top();
    const int nSide = N * cell;

    m_rcClockLine = g.rcClockLine;
    m_nBoardTop = y0;
    m_nCellSize = cell;
    m_nBoardLines = N;
    m_nBoardLeft = x0;
    m_rcTurnBar = HasTurnBar(m_nShownBoard, *board) ? g.rcTurnBar : QRect();
    if (!m_rcTurnBar.isEmpty() && (dirty.isEmpty() || dirty.intersects(m_rcTurnBar)))
        DrawTurnBar(dc, font, m_rcTurnBar, *board,
                    m_nShownBoard == kPlayedBoard ? board->ClocksAt(m_nTurnSeconds) : board->Clocks());
    // A repaint of the clocks alone, once a second, need not redraw the board. The paint engine's
    // clip would not do to tell: it is in the window's device pixels.
    if (!dirty.isEmpty() && !dirty.intersects(g.rcBoard)) {
        dc.restore();
        return;
    }

    for (int col = 0; col < N; ++col)
        text(x0 + col * cell + (cell - h / 2) / 2, kAreaTop + 2 * h, CBoard::kColumnLetters[col]);
    for (int k = 0; k < N; ++k)
        text(0, y0 + k * cell + (cell - h) / 2, QString::number(N - k));

    const qreal fRatio = dc.device() ? dc.device()->devicePixelRatioF() : 1.0;
    if (nSide > 0 && !doc->m_imgBoard.isNull()) {
        // Copies of the picture at its own pixel size on the device, so a high-density screen shows
        // the wood as sharp as the picture is, never enlarged; the last column and band are cut.
        if (m_nPixBoardKey != doc->m_imgBoard.cacheKey() || m_fPixBoardRatio != fRatio) {
            m_pixBoard = QPixmap::fromImage(doc->m_imgBoard);
            m_pixBoard.setDevicePixelRatio(fRatio);
            m_nPixBoardKey = doc->m_imgBoard.cacheKey();
            m_fPixBoardRatio = fRatio;
        }
        dc.drawTiledPixmap(QRect(x0, y0, nSide, nSide), m_pixBoard);
    }

    dc.setPen(QPen(Qt::black, 1));
    dc.setBrush(Qt::black);
    const int c2 = cell / 2;
    for (int i = 0; i < N && cell > 0; ++i) {
        const int cx = x0 + c2 + i * cell;
        const int cy = y0 + c2 + i * cell;
        dc.drawLine(cx, y0 + c2, cx, y0 + c2 + (N - 1) * cell);
        dc.drawLine(x0 + c2, cy, x0 + c2 + (N - 1) * cell, cy);
    }

    dc.setRenderHint(QPainter::Antialiasing, true);
    auto ellipse = [&](int l, int t, int r, int b) { dc.drawEllipse(OutlineBox(l, t, r, b)); };
    auto star = [&](int col, int k) {
        const int px = x0 + col * cell + c2;
        const int py = y0 + k * cell + c2;
        ellipse(px - 3, py - 3, px + 3, py + 3);
    };
    if (cell > 0) {
        if (N == 19 || N == 13) {
            const int a = N == 19 ? 3 : 2;
            const int s = N == 19 ? 6 : 4;
            for (int col = a; col < N; col += s)
                for (int k = a; k < N; k += s)
                    star(col, k);
        } else if (N == 9) {
            star(4, 4);
        }
    }

    // While a record is being received the board shows no stones and no marks until it is complete.
    if (m_boards.m_nHeaderBoard == -1 && cell > 0) {
        const int q = cell / 4;
        auto mark = [&](int col, int k) {
            if (col >= 0 && col < N && k >= 0 && k < N)
                ellipse(x0 + col * cell + q, y0 + k * cell + q, x0 + (col + 1) * cell - q,
                        y0 + (k + 1) * cell - q);
        };
        if (nPosition[0] != -1) {
            for (int k = 0; k < N; ++k) {
                const int r = N - k;
                for (int col = 0; col < N; ++col) {
                    const int l = x0 + col * cell;
                    const int t = y0 + k * cell;
                    const int v = nPosition[(r - 1) * CBoard::kLines + col];
                    switch (v) {
                    case CBoard::kBlack:
                    case CBoard::kWhite:
                        dc.drawImage(QPoint(l, t), StoneImage(v == CBoard::kWhite, cell, fRatio));
                        break;
                    case CBoard::kBlackTerritory:
                    case CBoard::kWhiteTerritory:
                        dc.setBrush(v == CBoard::kBlackTerritory ? Qt::black : Qt::white);
                        dc.drawRect(OutlineBox(l + q, t + q, l + cell - q, t + cell - q));
                        break;
                    default:
                        break;
                    }
                }
            }
            const int m = m_nViewMove == -1 ? board->m_nMoveCount : m_nViewMove;
            if (m > 0 && m <= CBoard::kMaxEntries && !(board->m_nHandicap != 0 && m == 1)) {
                const int x = board->m_nMoveX[m];
                if (x >= 0 && x < CBoard::kLines) {
                    dc.setBrush(Qt::white);
                    mark(x, N - 1 - board->m_nMoveY[m]);
                }
            }
        }
        if (m_nHoverCol != -1) {
            dc.setBrush(QColor(255, 255, 0));
            mark(m_nHoverCol, m_nHoverRow);
        }
        if (doc->m_bTwoClickMove == 1 && m_nPendingCol != -1) {
            dc.setBrush(QColor(0, 0, 255));
            mark(m_nPendingCol, N - m_nPendingRow);
        }
    }
    if (board->m_result.IsOver())
        DrawResult(dc, font, QRect(x0, y0, nSide, nSide), GameResultText(board->m_result));
    dc.restore();
}
