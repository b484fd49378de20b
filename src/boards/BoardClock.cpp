// The clocks of a board: both players' remaining time, the side to move running down.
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

QString SClocks::Text(bool bBlack) const {
    if (bRanOut && bBlack == bBlackToMove)
        return QStringLiteral("秒読み");
    const qint64 nSeconds = std::max<qint64>(bBlack ? nBlack : nWhite, 0);
    const int nStones = bBlack ? nBlackStones : nWhiteStones;
    QString strText = QStringLiteral("%1:%2").arg(nSeconds / 60).arg(nSeconds % 60, 2, 10, QChar(u'0'));
    if (nStones != -1)
        strText += QStringLiteral("(%1手)").arg(nStones);
    return strText;
}

SClocks CBoard::ClocksAt(qint64 nElapsed) const {
    // A finished game's clocks stand where it ended.
    if (m_result.IsOver())
        nElapsed = m_result.nClockElapsed;
    if (nElapsed < 0)
        nElapsed = 0;
    SClocks clocks;
    clocks.nBlack = m_nBlackTime;
    clocks.nWhite = m_nWhiteTime;
    clocks.nBlackStones = m_nBlackStones;
    clocks.nWhiteStones = m_nWhiteStones;
    // Black moves at an even count; a handicap entry makes it odd, so white moves first there.
    clocks.bBlackToMove = m_nMoveCount % 2 == 0;
    qint64 &nToMove = clocks.bBlackToMove ? clocks.nBlack : clocks.nWhite;
    clocks.bRanOut = nElapsed > 0 && nToMove > 0 && nToMove - nElapsed <= 0 &&
                     (clocks.bBlackToMove ? m_nBlackStones : m_nWhiteStones) == -1 && !m_result.IsOver();
    nToMove = std::max<qint64>(nToMove - nElapsed, 0);
    return clocks;
}

SClocks CBoard::Clocks() const {
    return ClocksAt(Now() - m_tClockStart);
}

QString CBoard::GetClockTextAt(qint64 nElapsed) const {
    const SClocks clocks = ClocksAt(nElapsed);
    QString strText = QStringLiteral("持ち時間　黒：");
    AppendTime(strText, clocks.nBlack, clocks.nBlackStones, clocks.bRanOut && clocks.bBlackToMove);
    strText += QStringLiteral("　　　白：");
    AppendTime(strText, clocks.nWhite, clocks.nWhiteStones, clocks.bRanOut && !clocks.bBlackToMove);
    return strText;
}

QString CBoard::GetClockText() const {
    return GetClockTextAt(Now() - m_tClockStart);
}
