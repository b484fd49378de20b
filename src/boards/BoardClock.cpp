// The clock line of a board: both players' remaining time, the side to move running down.
#include "boards/Board.h"

#include "platform/Clock.h"

#include <algorithm>

namespace {

void AppendTime(QString &strText, qint64 nSeconds, int nStones, bool bByoyomi) {
    if (bByoyomi) {
        // Main time is gone and the server has not yet sent the byo-yomi period: say so at once
        // rather than show 0分0秒 until the next move.
        strText += QStringLiteral("秒読み");
        return;
    }
    strText += QString::number(nSeconds / 60);
    strText += u'分';
    strText += QString::number(nSeconds % 60);
    strText += u'秒';
    if (nStones != -1)
        strText += QStringLiteral("(%1手)").arg(nStones);
}

} // namespace

QString CBoard::GetClockTextAt(qint64 nElapsed) const {
    if (m_result.IsOver())
        nElapsed = m_result.nClockElapsed;
    if (nElapsed < 0)
        nElapsed = 0;
    qint64 nBlack = m_nBlackTime;
    qint64 nWhite = m_nWhiteTime;
    // Black moves at an even count; a handicap entry makes it odd, so white moves first there.
    const bool bBlackToMove = m_nMoveCount % 2 == 0;
    qint64 &nToMove = bBlackToMove ? nBlack : nWhite;
    const bool bRanOut = nElapsed > 0 && nToMove > 0 && nToMove - nElapsed <= 0 &&
                         (bBlackToMove ? m_nBlackStones : m_nWhiteStones) == -1 && !m_result.IsOver();
    nToMove = std::max<qint64>(nToMove - nElapsed, 0);
    QString strText = QStringLiteral("持ち時間　黒：");
    AppendTime(strText, nBlack, m_nBlackStones, bRanOut && bBlackToMove);
    strText += QStringLiteral("　　　白：");
    AppendTime(strText, nWhite, m_nWhiteStones, bRanOut && !bBlackToMove);
    return strText;
}

QString CBoard::GetClockText() const {
    return GetClockTextAt(m_result.IsOver() ? m_result.nClockElapsed : Now() - m_tClockStart);
}
