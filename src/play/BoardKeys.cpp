// Keys and the mouse wheel step through the shown board's record, as the panel's navigation
// buttons do.
#include "app/SabrelView.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWheelEvent>

#include "platform/DialogIds.h"
#include "play/BoardCtrlDlg.h"

namespace {
// One notch of an ordinary wheel.
constexpr int kWheelStep = 120;

// The panel button a key stands for; 0 for any other key.
int NavigationButton(int nKey) {
    switch (nKey) {
    case Qt::Key_Left:
        return IDC_PANEL_BACK;
    case Qt::Key_Right:
        return IDC_PANEL_FORWARD;
    case Qt::Key_Home:
        return IDC_PANEL_FIRST;
    case Qt::Key_End:
        return IDC_PANEL_LAST;
    case Qt::Key_PageUp:
        return IDC_PANEL_BACK10;
    case Qt::Key_PageDown:
        return IDC_PANEL_FORWARD10;
    default:
        return 0;
    }
}

// Edits and lists use these keys themselves; a one-line edit has no pages to turn.
bool WantsKey(const QWidget *w, int nKey) {
    if (!w)
        return false;
    if (qobject_cast<const QLineEdit *>(w))
        return nKey != Qt::Key_PageUp && nKey != Qt::Key_PageDown;
    return qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w) ||
           qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
           qobject_cast<const QComboBox *>(w);
}
} // namespace

bool CSabrelView::OnBoardKey(int nKey) {
    const int nButton = NavigationButton(nKey);
    if (nButton == 0 || m_bBoardScreen != 1 || m_nModalDepth > 0 || !m_pBoardCtrlDlg)
        return false;
    m_pBoardCtrlDlg->OnNavigate(nButton);
    return true;
}

bool CSabrelView::eventFilter(QObject *watched, QEvent *event) {
    // The window moved: a panel that keeps beside the board goes with it.
    if (event->type() == QEvent::Move && watched == window())
        KeepPanelBesideBoard();
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    auto *w = qobject_cast<QWidget *>(watched);
    // Once per key: at the widget it was sent to, in the main window or the panel.
    if (mods != Qt::NoModifier || !w || NavigationButton(key->key()) == 0)
        return false;
    QWidget *focus = QApplication::focusWidget();
    if (focus ? w != focus : !w->isWindow())
        return false;
    if (w->window() != window() && w->window() != m_pBoardCtrlDlg)
        return false;
    if (WantsKey(w, key->key()))
        return false;
    return OnBoardKey(key->key());
}

void CSabrelView::wheelEvent(QWheelEvent *event) {
    const int N = m_nBoardLines;
    const QRect square(m_nBoardLeft, m_nBoardTop, N * m_nCellSize, N * m_nCellSize);
    if (m_bBoardScreen != 1 || m_nCellSize <= 0 || !square.contains(event->position().toPoint())) {
        m_nWheelDelta = 0;
        QWidget::wheelEvent(event);
        return;
    }
    event->accept();
    // A touchpad sends small steps: whole notches only, the rest kept for the next event.
    m_nWheelDelta += event->angleDelta().y();
    while (m_nWheelDelta >= kWheelStep) {
        m_nWheelDelta -= kWheelStep;
        OnBoardKey(Qt::Key_Left);
    }
    while (m_nWheelDelta <= -kWheelStep) {
        m_nWheelDelta += kWheelStep;
        OnBoardKey(Qt::Key_Right);
    }
}
