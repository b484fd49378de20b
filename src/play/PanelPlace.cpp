// The board control panel's place: beside the board until the user moves it, then where the user
// put it, across screen switches, dialogs and restarts (kept in the options file).
#include "play/PanelPlace.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

#include "app/SabrelView.h"
#include "boards/Board.h"
#include "play/BoardCtrlDlg.h"
#include "settings/SabrelDoc.h"

namespace {
constexpr int kGap = 8;
} // namespace

QPoint PanelOnScreen(QPoint pt, QSize size, const QRect &rcScreen) {
    const int x = std::clamp(pt.x(), rcScreen.left(),
                             std::max(rcScreen.left(), rcScreen.x() + rcScreen.width() - size.width()));
    const int y = std::clamp(pt.y(), rcScreen.top(),
                             std::max(rcScreen.top(), rcScreen.y() + rcScreen.height() - size.height()));
    return {x, y};
}

QPoint PanelBesideBoard(const QRect &rcBoard, QSize size, const QRect &rcScreen) {
    auto fits = [&](int x) {
        return x >= rcScreen.left() && x + size.width() <= rcScreen.x() + rcScreen.width();
    };
    const int xRight = rcBoard.x() + rcBoard.width() + kGap;
    const int xLeft = rcBoard.x() - kGap - size.width();
    if (fits(xRight))
        return PanelOnScreen(QPoint(xRight, rcBoard.top()), size, rcScreen);
    if (fits(xLeft))
        return PanelOnScreen(QPoint(xLeft, rcBoard.top()), size, rcScreen);
    return PanelOnScreen(QPoint(rcBoard.left(), rcBoard.y() + rcBoard.height() + kGap), size, rcScreen);
}

void CSabrelView::PlaceBoardCtrl() {
    if (!m_pBoardCtrlDlg)
        return;
    m_pBoardCtrlDlg->ensurePolished();
    m_pBoardCtrlDlg->adjustSize();
    const QSize size = m_pBoardCtrlDlg->frameGeometry().size();
    // The screen the user put it on, if that is still there.
    const QScreen *s = m_ptPanel ? QGuiApplication::screenAt(QRect(*m_ptPanel, size).center()) : nullptr;
    if (!s)
        s = screen();
    if (!s)
        return;
    m_pBoardCtrlDlg->PlaceAt(m_ptPanel ? PanelOnScreen(*m_ptPanel, size, s->availableGeometry())
                                       : PanelBesideBoard(BoardRectOnScreen(), size, s->availableGeometry()));
}

void CSabrelView::KeepPanelBesideBoard() {
    if (m_pBoardCtrlDlg && m_pBoardCtrlDlg->isVisible() && !m_ptPanel)
        PlaceBoardCtrl();
}

void CSabrelView::ShowBoardCtrl() {
    if (!m_pBoardCtrlDlg)
        return;
    // Placed on every show: a dialog's own show would centre it over the window again.
    PlaceBoardCtrl();
    const QSize size = m_pBoardCtrlDlg->frameGeometry().size();
    m_pBoardCtrlDlg->show();
    // The first show gives the panel its frame, which takes room on the screen too.
    if (m_pBoardCtrlDlg->frameGeometry().size() != size)
        PlaceBoardCtrl();
}

void CSabrelView::HideBoardCtrl() {
    if (!m_pBoardCtrlDlg)
        return;
    m_pBoardCtrlDlg->hide();
    SavePanelPosition();
}

void CSabrelView::SavePanelPosition() {
    if (!m_bPanelMoved || !m_ptPanel)
        return;
    if (CSabrelDoc *doc = GetDocument())
        doc->m_options.SetPanelPosition(*m_ptPanel);
    m_bPanelMoved = false;
}

void CSabrelView::OnPanelMovedByUser(QPoint pt) {
    m_ptPanel = pt;
    m_bPanelMoved = true;
}
