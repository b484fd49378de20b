// The panel's status text: what the move shown on the shown board was.
#include "app/SabrelView.h"

#include "boards/Board.h"
#include "play/BoardCtrlDlg.h"

namespace {
const QString kColumns = QStringLiteral("ABCDEFGHJKLMNOPQRST");

QString MoveStatus(const CBoard &board, int nViewMove) {
    const int m = nViewMove == -1 ? board.m_nMoveCount : nViewMove;
    if (nViewMove == 0 || m <= 0 || m > CBoard::kMaxEntries)
        return QString();
    // Entry 1 of a handicap game is the placement of the handicap stones.
    if (board.m_nHandicap != 0 && m == 1)
        return QString();
    const int x = board.m_nMoveX[m];
    if (x >= 0 && x < kColumns.size())
        return kColumns.at(x) + QString::number(board.m_nMoveY[m] + 1);
    switch (x) {
    case CBoard::kPass:
        return QStringLiteral("パス");
    case CBoard::kScoring:
        return QStringLiteral("終局処理開始");
    case CBoard::kRemoval:
        return QStringLiteral("終局処理");
    default:
        return QString();
    }
}
} // namespace

void CSabrelView::UpdateMoveStatus() {
    if (!m_pBoardCtrlDlg)
        return;
    const CBoard *board =
        m_nShownBoard >= 0 && m_nShownBoard < m_arrBoards.size() ? m_arrBoards[m_nShownBoard] : nullptr;
    m_pBoardCtrlDlg->m_strStatus = board ? MoveStatus(*board, m_nViewMove) : QString();
    m_pBoardCtrlDlg->UpdateData(false);
}
