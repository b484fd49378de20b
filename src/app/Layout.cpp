// Layout of the panes when the view's size or screen changes, the labels on the grey background,
// the screen toggle and the layout dialog.
#include "app/SabrelView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>

#include "app/LayoutDlg.h"
#include "app/LayoutPlan.h"
#include "boards/Board.h"
#include "platform/ListCtrl.h"
#include "platform/TextPane.h"
#include "play/BoardGeometry.h"
#include "settings/SabrelDoc.h"

namespace {
const int kGamesGroup[] = {IDC_GAMES_LIST, IDC_GAMES_REFRESH, IDC_OBSERVE, IDC_INFO};
const int kBoardGroup[] = {IDC_PLAY_BOARD, IDC_OBSERVED_BOARD, IDC_CHOOSE_OBSERVED, IDC_BOARD_INPUT,
                           IDC_BOARD_CHAT};
const int kWhoGroup[] = {IDC_WHO_LIST,  IDC_WHO_REFRESH, IDC_SEARCH, IDC_RANK_LOW,
                         IDC_RANK_HIGH, IDC_STATS,       IDC_MATCH};
} // namespace

void CSabrelView::paintEvent(QPaintEvent *event) {
    QPainter dc(this);
    const QColor grey(kViewGrey, kViewGrey, kViewGrey);
    dc.fillRect(event->rect(), grey);
    const CSabrelDoc *doc = GetDocument();
    if (!doc)
        return;
    // Labels are opaque on the grey; the board's texts later use the same background.
    dc.setBackgroundMode(Qt::OpaqueMode);
    dc.setBackground(grey);
    dc.setPen(Qt::black);
    const int W = width();
    const int H = height();
    const CLayoutPlan plan =
        ComputeLayout(W, H, doc->m_nBoardArea, doc->m_bAlwaysShowWho, m_bBoardScreen, m_strPartner);
    const QFontMetrics fm = dc.fontMetrics();
    for (const CLayoutPlan::Label &label : plan.labels) {
        const QRect box(label.pt, QSize(fm.horizontalAdvance(label.strText), fm.height()));
        dc.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, label.strText);
    }
    if (plan.bDrawBoard)
        DrawBoard(dc, plan.nBoardWidth, plan.nBoardBottom, event->region());
}

void CSabrelView::InvalidateBoard() {
    const CSabrelDoc *doc = GetDocument();
    int nWidth = 0;
    int nBottom = 0;
    if (doc && BoardArea(width(), height(), doc->m_nBoardArea, m_bBoardScreen, nWidth, nBottom))
        update(0, 0, nWidth, nBottom);
}

void CSabrelView::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    LayoutControls(width(), height());
    KeepPanelBesideBoard();
}

void CSabrelView::LayoutControls(int W, int H) {
    const CSabrelDoc *doc = GetDocument();
    if (!doc)
        return;
    ApplyLayout(ComputeLayout(W, H, doc->m_nBoardArea, doc->m_bAlwaysShowWho, m_bBoardScreen, m_strPartner));
}

void CSabrelView::ApplyLayout(const CLayoutPlan &plan) {
    for (const CLayoutPlan::Move &m : plan.moves) {
        QWidget *w = GetDlgItem(m.nId);
        if (!w)
            continue;
        // The toolkit takes a size below zero as zero. Only a control that moves is touched.
        if (w->geometry() != m.rc)
            w->setGeometry(m.rc);
        if (m.nId == IDC_WHO_LIST)
            m_listWho->SetColumnWidth(2, m.rc.width() - 130);
        else if (m.nId == IDC_MESSAGE_LIST)
            m_listMessages->SetColumnWidth(1, m.rc.width() - 80);
    }
}

void CSabrelView::ToggleScreen() {
    SetBoardScreen(m_bBoardScreen == 0);
}

void CSabrelView::SetBoardScreen(bool bBoard) {
    const int bAlwaysShowWho = GetDocument() ? GetDocument()->m_bAlwaysShowWho : 0;
    auto setShown = [this](const auto &ids, bool bShow) {
        for (int id : ids) {
            if (QWidget *w = GetDlgItem(id))
                w->setVisible(bShow);
        }
    };
    QString strCaption;
    if (bBoard) {
        m_bBoardScreen = 1;
        strCaption = QStringLiteral("情報画面");
        setShown(kGamesGroup, false);
        setShown(kBoardGroup, true);
        // The who group shows beside the board exactly when the setting asks for it, so turning
        // the setting on in the layout dialog shows it at once.
        setShown(kWhoGroup, bAlwaysShowWho == 1);
        UpdateBoardCtrl();
        ShowBoardCtrl();
    } else {
        m_bBoardScreen = 0;
        strCaption = QStringLiteral("碁盤画面");
        setShown(kGamesGroup, true);
        setShown(kBoardGroup, false);
        setShown(kWhoGroup, true);
        HideBoardCtrl();
    }
    if (m_btnScreen)
        m_btnScreen->setText(strCaption);
    LayoutControls(width(), height());
    update();
}

void CSabrelView::OnLayoutDialog() {
    CSabrelDoc *doc = GetDocument();
    if (!doc)
        return;
    CLayout dlg(doc->m_bAlwaysShowWho, doc->m_nBoardArea, this);
    if (RunModal(dlg) == QDialog::Accepted) {
        doc->m_bAlwaysShowWho = dlg.m_bAlwaysShowWho;
        doc->m_nBoardArea = dlg.m_nBoardArea;
        if (dlg.m_bSave)
            SaveSettingsReported();
        // Twice returns to the same screen with the show and hide rules of the new setting.
        ToggleScreen();
        ToggleScreen();
    }
    update();
}

QRect CSabrelView::BoardRectOnScreen() const {
    const CSabrelDoc *doc = GetDocument();
    int nWidth = 0;
    int nBottom = 0;
    if (!doc || !BoardArea(width(), height(), doc->m_nBoardArea, 1, nWidth, nBottom))
        return QRect(mapToGlobal(QPoint(0, 0)), QSize());
    // The largest board, so a board of any size shown later stays clear too; the turn bar belongs
    // to it.
    const SBoardGeometry g =
        ComputeBoardGeometry(nWidth, nBottom, BoardLineSpacing(BoardFont(), this), CBoard::kLines);
    const QRect rc = g.rcBoard | g.rcTurnBar;
    return QRect(mapToGlobal(rc.topLeft()), rc.size());
}
