// Match negotiation: the request the user composes and the answer to a request received.
#include "app/SabrelView.h"

#include "boards/Board.h"
#include "platform/ListCtrl.h"
#include "play/BoardCtrlDlg.h"
#include "play/MatchDlg.h"
#include "play/ReceiveMatchDlg.h"
#include "settings/SabrelDoc.h"

namespace {
const QString kSelf = QStringLiteral("自分");
const QString kBlackTurn = QStringLiteral("黒番");
const QString kWhiteTurn = QStringLiteral("白番");
} // namespace

void CSabrelView::OnMatch() {
    CMatchDlg dlg(this, this);
    const int nRow = m_listWho ? m_listWho->GetFirstSelectedItem() : -1;
    dlg.m_strOpponent = nRow >= 0 ? m_listWho->GetItemText(nRow, 0) : QString();
    if (const CSabrelDoc *doc = GetDocument()) {
        dlg.m_nMainTime = doc->m_nMainTime;
        dlg.m_nByoyomiTime = doc->m_nByoyomiTime;
        dlg.m_nConsiderTime = doc->m_nConsiderTime;
    }
    dlg.UpdateData(false);
    if (RunModal(dlg) != QDialog::Accepted)
        return;

    const QString strName = dlg.m_strOpponent;
    const int nSize = CMatchDlg::BoardSize(dlg.m_nSizeIndex);
    const QString strColor = dlg.m_nColor == 0 ? QStringLiteral(" B ") : QStringLiteral(" W ");
    auto numbers = [](int a, int b, int c, int d) {
        return QStringLiteral(" %1 %2 %3 %4").arg(a).arg(b).arg(c).arg(d);
    };
    QString strCommand;
    switch (dlg.m_nKind) {
    case 0:
        strCommand = QStringLiteral("ematch ") + strName +
                     numbers(dlg.m_nMainTime, dlg.m_nByoyomiTime, nSize, dlg.m_nConsiderTime);
        break;
    case 1:
        strCommand = QStringLiteral("fmatch ") + strName + strColor +
                     numbers(nSize, dlg.m_nMainTime, dlg.m_nByoyomiTime, dlg.m_nConsiderTime);
        break;
    case 2:
        strCommand = QStringLiteral("match ") + strName + strColor +
                     numbers(nSize, dlg.m_nMainTime, dlg.m_nByoyomiTime, dlg.m_nConsiderTime);
        break;
    default:
        break;
    }
    if (!strCommand.isEmpty())
        SendCommand(strCommand);

    // The played board takes the names and size at once; the server's game replaces it later.
    if (CBoard *board = m_boards.Board(kPlayedBoard)) {
        if (dlg.m_nColor == 0)
            board->SetPlayers(kSelf, strName, nSize);
        else
            board->SetPlayers(strName, kSelf, nSize);
    }
    update();
}

void CSabrelView::OnMatchRequest(const QString &line) {
    if (!m_pReceiveMatchDlg)
        return;
    if (m_bBoardScreen == 1 && m_pBoardCtrlDlg)
        m_pBoardCtrlDlg->hide();

    // The words between "<match " and the closing ">": name, colour, size, main time, byo-yomi.
    // Missing words leave their fields empty; words beyond the fifth are not used.
    constexpr qsizetype kStart = 13; // just after "9 Use <match "
    QStringView body = QStringView(line).mid(qMin(kStart, line.size()));
    if (const qsizetype close = body.indexOf(QLatin1Char('>')); close >= 0)
        body.truncate(close);
    body = body.trimmed(); // without a ">", the CR LF ends the last word
    const QList<QStringView> words = body.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    auto word = [&words](int i) { return i < words.size() ? words[i].toString() : QString(); };

    CReceiveMatchDlg &dlg = *m_pReceiveMatchDlg;
    dlg.m_strName = word(0);
    // The colour is the one the receiving user would play.
    dlg.m_strColor = words.size() < 2                        ? QString()
                     : words[1].startsWith(QLatin1Char('B')) ? kBlackTurn
                                                             : kWhiteTurn;
    dlg.m_strSize = word(2);
    dlg.m_strTime = word(3);
    dlg.m_strByoyomi = word(4);
    dlg.m_strConsiderTime = QStringLiteral("0");
    dlg.UpdateData(false);
    dlg.show();
    dlg.raise();
}

void CSabrelView::AcceptMatch() {
    if (!m_pReceiveMatchDlg)
        return;
    const CReceiveMatchDlg &dlg = *m_pReceiveMatchDlg;
    SendCommand(QStringLiteral("match ") + dlg.m_strName);
    if (CBoard *board = m_boards.Board(kPlayedBoard)) {
        const int nSize = dlg.m_strSize.toInt(); // 0 when it is not a number
        if (dlg.m_strColor == kBlackTurn)
            board->SetPlayers(kSelf, dlg.m_strName, nSize);
        else
            board->SetPlayers(dlg.m_strName, kSelf, nSize);
    }
    m_pReceiveMatchDlg->hide();
    if (m_bBoardScreen == 1 && m_pBoardCtrlDlg)
        m_pBoardCtrlDlg->show();
    update();
}

void CSabrelView::DeclineMatch() {
    SendCommand(QStringLiteral("decline"));
    if (m_pReceiveMatchDlg)
        m_pReceiveMatchDlg->hide();
    if (m_bBoardScreen == 1 && m_pBoardCtrlDlg)
        m_pBoardCtrlDlg->show();
}
