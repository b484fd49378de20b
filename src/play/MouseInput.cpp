// Clicks on the played board become move commands, at once or after a confirming second click;
// the point under the mouse is marked and written into the panel for any board.
#include "app/SabrelView.h"

#include <QMouseEvent>
#include <QTimer>

#include <algorithm>

#include "boards/Board.h"
#include "play/BoardCtrlDlg.h"
#include "settings/SabrelDoc.h"

namespace {

// Lines of the last painted board, never more than there are column letters.
int Lines(const CSabrelView &v) {
    return std::min(v.m_nBoardLines, CBoard::kLines);
}

// Repaints one cell (column, screen row k from the top) of the last painted board.
void RedrawCell(CSabrelView &v, int nCol, int k) {
    if (v.m_nCellSize <= 0)
        return;
    v.update(v.m_nBoardLeft + nCol * v.m_nCellSize, v.m_nBoardTop + k * v.m_nCellSize, v.m_nCellSize,
             v.m_nCellSize);
}

void RedrawPoint(CSabrelView &v, int nCol, int nRow) {
    RedrawCell(v, nCol, v.m_nBoardLines - nRow);
}
} // namespace

bool CSabrelView::HitTestPoint(QPoint pt, int &nCol, int &nRow) const {
    const int N = Lines(*this);
    const int cell = m_nCellSize;
    if (m_bBoardScreen != 1 || m_nShownBoard != kPlayedBoard || cell <= 0)
        return false;
    // A finished game takes no more moves.
    if (const CBoard *board = m_boards.Board(kPlayedBoard); board && board->m_result.IsOver())
        return false;
    if (pt.x() < m_nBoardLeft || pt.y() < m_nBoardTop)
        return false;
    const int col = (pt.x() - m_nBoardLeft) / cell;
    const int row = N - (pt.y() - m_nBoardTop) / cell;
    if (col >= N || row < 1 || row > N)
        return false;
    nCol = col;
    nRow = row;
    return true;
}

void CSabrelView::SendMove(int nCol, int nRow) {
    if (nCol < 0 || nCol >= CBoard::kLines)
        return;
    QString command = CBoard::kColumnLetters[nCol] + QString::number(nRow);
    const CSabrelDoc *doc = GetDocument();
    if (doc && doc->m_bClientClock == 1) {
        // Before the first header of the game the turn count is -1: no time has been used.
        command += QStringLiteral(" %1").arg(m_nUsedSeconds + std::max(m_nTurnSeconds, 0));
    }
    SendCommand(command);
}

void CSabrelView::OnLButtonDown(QPoint pt) {
    m_nPressCol = -1;
    m_nPressRow = -1;
    int col = 0;
    int row = 0;
    if (HitTestPoint(pt, col, row)) {
        m_nPressCol = col;
        m_nPressRow = row;
    }
}

void CSabrelView::OnLButtonUp(QPoint pt) {
    const int nOldCol = m_nPendingCol;
    const int nOldRow = m_nPendingRow;
    m_nPendingCol = -1;
    bool bHandled = false;
    int col = 0;
    int row = 0;
    if (m_nPressCol != -1 && HitTestPoint(pt, col, row) && col == m_nPressCol && row == m_nPressRow) {
        bHandled = true;
        const CSabrelDoc *doc = GetDocument();
        if (!doc || doc->m_bTwoClickMove != 1) {
            SendMove(col, row);
        } else if (nOldCol == -1) {
            m_nPendingCol = col;
            m_nPendingRow = row;
            SetTimer(kTwoClickTimer, 2500);
            RedrawPoint(*this, col, row);
        } else {
            KillTimer(kTwoClickTimer);
            if (col == nOldCol && row == nOldRow)
                SendMove(col, row);
            RedrawPoint(*this, nOldCol, nOldRow);
        }
    }
    // Any other release cancels a waiting first click.
    if (!bHandled && nOldCol != -1)
        RedrawPoint(*this, nOldCol, nOldRow);
    m_nPressCol = -1;
    m_nPressRow = -1;
}

void CSabrelView::OnLButtonDblClk(QPoint pt) {
    const int nOldCol = m_nPendingCol;
    const int nOldRow = m_nPendingRow;
    m_nPendingCol = -1;
    int col = 0;
    int row = 0;
    const CSabrelDoc *doc = GetDocument();
    if (!HitTestPoint(pt, col, row) || !doc || doc->m_bTwoClickMove != 1 || nOldCol == -1)
        return;
    KillTimer(kTwoClickTimer);
    if (col == nOldCol && row == nOldRow)
        SendMove(col, row);
    RedrawPoint(*this, nOldCol, nOldRow);
}

void CSabrelView::OnPendingMoveTimeout() {
    if (m_nPendingCol != -1)
        RedrawPoint(*this, m_nPendingCol, m_nPendingRow);
    m_nPendingCol = -1;
    KillTimer(kTwoClickTimer);
}

void CSabrelView::CancelMoveInput() {
    if (m_nPendingCol != -1) {
        KillTimer(kTwoClickTimer);
        m_nPendingCol = -1;
    }
    m_nHoverCol = -1;
}

void CSabrelView::OnMouseMove(QPoint pt) {
    const int nOldCol = m_nHoverCol;
    const int nOldRow = m_nHoverRow;
    m_nHoverCol = -1;
    QString strCursor;
    const int N = Lines(*this);
    const int cell = m_nCellSize;
    if (m_bBoardScreen == 1 && cell > 0 && pt.x() >= m_nBoardLeft && pt.y() >= m_nBoardTop) {
        const int col = (pt.x() - m_nBoardLeft) / cell;
        const int k = (pt.y() - m_nBoardTop) / cell;
        if (col < N && k < N) {
            if (m_nShownBoard == kPlayedBoard && !GameResult(kPlayedBoard).IsOver()) {
                m_nHoverCol = col;
                m_nHoverRow = k;
            }
            strCursor = CBoard::kColumnLetters[col] + QString::number(N - k);
        }
    }
    if (m_pBoardCtrlDlg) {
        m_pBoardCtrlDlg->m_strCursor = strCursor;
        m_pBoardCtrlDlg->UpdateData(false);
    }
    // The mark moves only when the pointer enters another cell.
    if (m_nHoverCol == nOldCol && m_nHoverRow == nOldRow)
        return;
    if (m_nHoverCol != -1)
        RedrawCell(*this, m_nHoverCol, m_nHoverRow);
    if (nOldCol != -1)
        RedrawCell(*this, nOldCol, nOldRow);
}

void CSabrelView::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(event->position().toPoint());
    QWidget::mousePressEvent(event);
}

void CSabrelView::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton)
        OnLButtonUp(event->position().toPoint());
    QWidget::mouseReleaseEvent(event);
}

void CSabrelView::mouseDoubleClickEvent(QMouseEvent *event) {
    // The second press of a fast double click arrives as this event instead of a press.
    if (event->button() == Qt::LeftButton)
        OnLButtonDblClk(event->position().toPoint());
    else
        QWidget::mouseDoubleClickEvent(event);
}

void CSabrelView::mouseMoveEvent(QMouseEvent *event) {
    OnMouseMove(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

void CSabrelView::leaveEvent(QEvent *event) {
    // Leaving the window straight from the board takes the mark and the coordinate with it.
    OnMouseMove(QPoint(-1, -1));
    QWidget::leaveEvent(event);
}

void CSabrelView::ResetMouseInputForConnection() {
    // A move waiting for its confirming click belongs to the old game.
    KillTimer(kTwoClickTimer);
    m_nPendingCol = -1;
    m_nPendingRow = 0;
}
