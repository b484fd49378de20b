// Match negotiation: the request the user composes and the answer to a request received.
#include "app/SabrelView.h"

#include "boards/Board.h"
#include "platform/ListCtrl.h"
#include "play/MatchDlg.h"
#include "play/MatchLines.h"
#include "play/ReceiveMatchDlg.h"
#include "settings/SabrelDoc.h"

namespace {
const QString kSelf = QStringLiteral("自分");
// OnMatchRequest writes this word into the dialog and AcceptMatch compares against it to tell the
// user's side, so both must use the same constant.
const QString kBlackTurn = QStringLiteral("黒番");
const QString kWhiteTurn = QStringLiteral("白番");
} // namespace

// Fills the dialog from the list selection and the stored settings, runs it modally, and turns the
// result into a server command. Cancelling, or settings that compose to an empty command, leave
// both the server and the played board untouched.
void CSabrelView::OnMatch() {
    CMatchDlg dlg([this](QDialog &box) { return RunModal(box); }, this);
    for (int nKind = 0; nKind < 3; ++nKind)
        dlg.SetKindAvailable(nKind, DialectHasMatchKind(m_eDialect, nKind));
    // -1 stands for no list or no selected row, and the opponent then starts empty.
    const int nRow = m_listWho ? m_listWho->GetFirstSelectedItem() : -1;
    dlg.m_strOpponent = nRow >= 0 ? m_listWho->GetItemText(nRow, 0) : QString();
    if (const CSabrelDoc *doc = GetDocument()) {
        dlg.m_nMainTime = doc->m_nMainTime;
        dlg.m_nByoyomiTime = doc->m_nByoyomiTime;
        dlg.m_nConsiderTime = doc->m_nConsiderTime;
    }
    // The first kind the server has.
    while (dlg.m_nKind < 2 && !DialectHasMatchKind(m_eDialect, dlg.m_nKind))
        ++dlg.m_nKind;
    // Moves the members into the controls, so it has to follow the assignments above.
    dlg.UpdateData(false);
    if (RunModal(dlg) != QDialog::Accepted)
        return;

    SMatchRequest request;
    request.strName = dlg.m_strOpponent;
    request.nKind = dlg.m_nKind;
    request.nColor = dlg.m_nColor;
    request.nSize = CMatchDlg::BoardSize(dlg.m_nSizeIndex);
    request.nMainTime = dlg.m_nMainTime;
    request.nByoyomiTime = dlg.m_nByoyomiTime;
    request.nConsiderTime = dlg.m_nConsiderTime;
    const QString strCommand = ComposeMatchRequest(m_eDialect, request);
    if (strCommand.isEmpty())
        return;
    SendCommand(strCommand);

    // The played board takes the names and size at once; the server's game replaces it later.
    if (CBoard *board = m_boards.Board(kPlayedBoard)) {
        // The first name given to SetPlayers is black's: with colour 0 the user plays black.
        if (dlg.m_nColor == 0)
            board->SetPlayers(kSelf, request.strName, request.nSize);
        else
            board->SetPlayers(request.strName, kSelf, request.nSize);
    }
    update();
}

// Shows a received request without blocking and keeps its raw line for AcceptMatch. A newer
// request overwrites the line and the fields, so an answer goes to the latest one.
void CSabrelView::OnMatchRequest(const QString &line) {
    if (!m_pReceiveMatchDlg)
        return;
    // The panel gives way to the request; AcceptMatch, DeclineMatch and DropMatchRequest bring it
    // back.
    if (m_bBoardScreen == 1)
        HideBoardCtrl();

    const SMatchRequestLine r = ParseMatchRequest(line);
    // The answer belongs to this request on this connection only.
    m_strMatchRequestLine = line;
    m_nMatchRequestConnection = m_nConnection;
    CReceiveMatchDlg &dlg = *m_pReceiveMatchDlg;
    dlg.m_strName = r.strName;
    // The colour is the one the receiving user would play.
    dlg.m_strColor = r.strColor.isEmpty()                      ? QString()
                     : r.strColor.startsWith(QLatin1Char('B')) ? kBlackTurn
                                                               : kWhiteTurn;
    dlg.m_strSize = r.strSize;
    dlg.m_strTime = r.strTime;
    dlg.m_strByoyomi = r.strByoyomi;
    dlg.m_strConsiderTime = QStringLiteral("0");
    dlg.UpdateData(false);
    dlg.show();
    AskForAttention(COptions::ENotify::MatchRequest, QStringLiteral("対局の申し込み"),
                    r.strName + QStringLiteral(" ") + r.strSize + QStringLiteral("路 ") + r.strTime +
                        QStringLiteral("分"));
    dlg.raise();
}

void CSabrelView::AcceptMatch() {
    if (!m_pReceiveMatchDlg)
        return;
    const CReceiveMatchDlg &dlg = *m_pReceiveMatchDlg;
    // Live needs both an unanswered line and the same connection: a request from connection 3
    // answered on connection 4 sends nothing, yet the dialog still closes.
    const bool bLive = !m_strMatchRequestLine.isEmpty() && m_nMatchRequestConnection == m_nConnection;
    if (bLive) {
        SendCommand(AcceptCommand(m_strMatchRequestLine, dlg.m_strName));
        if (CBoard *board = m_boards.Board(kPlayedBoard)) {
            const int nSize = dlg.m_strSize.toInt(); // 0 when it is not a number
            if (dlg.m_strColor == kBlackTurn)
                board->SetPlayers(kSelf, dlg.m_strName, nSize);
            else
                board->SetPlayers(dlg.m_strName, kSelf, nSize);
        }
    }
    // Once this is cleared, a second answer finds no live request and sends nothing.
    m_strMatchRequestLine.clear();
    // hide() bypasses reject(), so no declined() follows an accept.
    m_pReceiveMatchDlg->hide();
    if (m_bBoardScreen == 1)
        ShowBoardCtrl();
    update();
}

void CSabrelView::DeclineMatch() {
    // Has to be worked out before the line is cleared below, which would make it false.
    const bool bLive = !m_strMatchRequestLine.isEmpty() && m_nMatchRequestConnection == m_nConnection;
    if (bLive && m_pReceiveMatchDlg)
        SendCommand(DeclineCommand(m_pReceiveMatchDlg->m_strName));
    m_strMatchRequestLine.clear();
    if (m_pReceiveMatchDlg)
        m_pReceiveMatchDlg->hide();
    if (m_bBoardScreen == 1)
        ShowBoardCtrl();
}

void CSabrelView::DropMatchRequest() {
    m_strMatchRequestLine.clear();
    // The visibility test keeps the panel from popping up when no request was open.
    if (m_pReceiveMatchDlg && m_pReceiveMatchDlg->isVisible()) {
        // Hidden without an answer: the server that asked is gone.
        m_pReceiveMatchDlg->hide();
        if (m_bBoardScreen == 1)
            ShowBoardCtrl();
    }
}
