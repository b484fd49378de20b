// The shown game in words, for screen readers: the board itself is only pixels.
#include "app/SabrelView.h"

#include <QTimer>

#include "boards/Board.h"
#include "play/TurnBar.h"

void CSabrelView::ScheduleBoardDescription() {
    if (!m_pDescriptionTimer) {
        m_pDescriptionTimer = new QTimer(this);
        m_pDescriptionTimer->setSingleShot(true);
        connect(m_pDescriptionTimer, &QTimer::timeout, this, &CSabrelView::UpdateBoardDescription);
    }
    if (!m_pDescriptionTimer->isActive())
        m_pDescriptionTimer->start(0);
}

void CSabrelView::UpdateBoardDescription() {
    const QString strText = BoardDescription();
    if (strText != accessibleDescription())
        setAccessibleDescription(strText);
}

QString CSabrelView::BoardDescription() {
    CBoard *board = m_boards.Board(m_nShownBoard);
    if (!board)
        return {};
    // Prisoners are counted by the replay, at the move shown.
    int nPosition[CBoard::kCells];
    const SPrisoners prisoners = board->BuildPosition(nPosition, m_nViewMove);
    const int m = m_nViewMove == -1 ? board->m_nMoveCount : m_nViewMove;
    QString strText = m_nShownBoard == kPlayedBoard   ? QStringLiteral("対局碁盤")
                      : m_nShownBoard == kRecordBoard ? QStringLiteral("棋譜")
                                                      : QStringLiteral("観戦碁盤");
    strText += QStringLiteral("、対局%1。").arg(board->m_nGameNo);
    // A finished game says how it ended before anything else.
    if (board->m_result.IsOver())
        strText += QStringLiteral("終局 %1。").arg(GameResultText(board->m_result));
    strText += QStringLiteral("黒 ");
    strText += board->m_strBlackName;
    strText += QStringLiteral("、白 ");
    strText += board->m_strWhiteName;
    strText += QStringLiteral("。");
    const QString strMove = board->EntryText(m);
    strText += strMove.isEmpty() ? QStringLiteral("%1手目。").arg(m)
                                 : QStringLiteral("%1手目 %2。").arg(m).arg(strMove);
    strText +=
        QStringLiteral("ハマ 黒 %1、白 %2。").arg(prisoners.nWhiteCaptured).arg(prisoners.nBlackCaptured);
    // Whose turn it is, and the times the server last reported: a reader would not want them
    // announced every second.
    if (HasTurnBar(m_nShownBoard, *board) && !board->m_result.IsOver())
        strText += TurnText(*board, board->ClocksAt(0)) + QStringLiteral("。");
    strText += board->GetClockTextAt(0);
    return strText;
}
