// The clock line of a board: both players' remaining time, the side to move running down.
#include "boards/Board.h"

#include "platform/Clock.h"

#include <algorithm>

namespace {

void AppendTime(QString &strText, qint64 nSeconds, int nStones) {
    strText += QString::number(nSeconds / 60);
    strText += u'分';
    strText += QString::number(nSeconds % 60);
    strText += u'秒';
    if (nStones != -1)
        strText += QStringLiteral("(%1手)").arg(nStones);
}

} // namespace

QString CBoard::GetClockTextAt(qint64 nElapsed) const {
    if (nElapsed < 0)
        nElapsed = 0;
    qint64 nBlack = m_nBlackTime;
    qint64 nWhite = m_nWhiteTime;
    // Black moves at an even count; a handicap entry makes it odd, so white moves first there.
    qint64 &nToMove = m_nMoveCount % 2 == 0 ? nBlack : nWhite;
    nToMove = std::max<qint64>(nToMove - nElapsed, 0);
    QString strText = QStringLiteral("持ち時間　黒：");
    AppendTime(strText, nBlack, m_nBlackStones);
    strText += QStringLiteral("　　　白：");
    AppendTime(strText, nWhite, m_nWhiteStones);
    return strText;
}

QString CBoard::GetClockText() const {
    return GetClockTextAt(Now() - m_tClockStart);
}
