/*
 * A small floating panel steps through a game record and asks for game commands. Buttons arrive in
 * OnCommand by control id and lead either to a move number, sent out as moveChosen, or to a
 * command line, sent out as commandRequested, in some cases after a dialog. The public members are
 * the shared state: UpdateData copies them to and from the controls, so whoever changes a member
 * calls UpdateData(false) afterwards. Writing the number box fires its textChanged signal, so a
 * refresh with a new number also runs OnMoveNoChanged and emits moveChosen; m_nMoveMax must be
 * current by then.
 */
#include "play/BoardCtrlDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMoveEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/ControlId.h"
#include "platform/DataExchange.h"
#include "platform/DialogIds.h"
#include "play/DoneDlg.h"
#include "play/InputFloatDlg.h"
#include "play/InputIntDlg.h"

CBoardCtrlDlg::CBoardCtrlDlg(std::function<int(QDialog &)> fnRunModal, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_fnRunModal(std::move(fnRunModal)) {
    // No close box: the panel comes and goes with the board screen.
    setWindowTitle(QStringLiteral("碁盤コントロール"));
    setModal(false);

    // Widgets are made in the order Tab visits them.
    auto button = [this](int nId, const QString &caption) {
        // The id is captured by value, so a click and a direct OnCommand call with the same id do
        // the same thing.
        auto *b = new QPushButton(caption, this);
        SetCtrlId(b, nId);
        // Enter never presses a button here; Space presses the one with the focus.
        b->setAutoDefault(false);
        b->setDefault(false);
        connect(b, &QPushButton::clicked, this, [this, nId] { OnCommand(nId); });
        return b;
    };
    auto *first = button(IDC_PANEL_FIRST, QStringLiteral("|<"));
    auto *back10 = button(IDC_PANEL_BACK10, QStringLiteral("<<"));
    auto *back = button(IDC_PANEL_BACK, QStringLiteral("<"));
    m_editMoveNo = new QLineEdit(this);
    SetCtrlId(m_editMoveNo, IDC_PANEL_MOVE_NO);
    DigitsOnly(m_editMoveNo);
    m_editMoveNo->setAlignment(Qt::AlignRight);
    // Nine digits at most, 999999999, still fit a 32-bit int, so toInt cannot overflow on what is
    // typed and adding 10 stays in range too.
    m_editMoveNo->setMaxLength(9);
    auto *forward = button(IDC_PANEL_FORWARD, QStringLiteral(">"));
    auto *forward10 = button(IDC_PANEL_FORWARD10, QStringLiteral(">>"));
    auto *last = button(IDC_PANEL_LAST, QStringLiteral(">|"));
    m_editStatus = new QLineEdit(this);
    SetCtrlId(m_editStatus, IDC_PANEL_STATUS);
    m_editStatus->setReadOnly(true);
    m_editStatus->setAlignment(Qt::AlignCenter);
    auto *pass = button(IDC_PANEL_PASS, QStringLiteral("パス"));
    auto *done = button(IDC_PANEL_DONE, QStringLiteral("整地終了"));
    auto *resign = button(IDC_PANEL_RESIGN, QStringLiteral("投了"));
    auto *adjourn = button(IDC_PANEL_ADJOURN, QStringLiteral("中断要請"));
    auto *undo = button(IDC_PANEL_UNDO, QStringLiteral("待ったしてあげる"));
    auto *setup = new QGroupBox(QStringLiteral("初期設定"), this);
    auto *handicap = button(IDC_PANEL_HANDICAP, QStringLiteral("置石"));
    auto *komi = button(IDC_PANEL_KOMI, QStringLiteral("コミ"));
    auto *cursorLabel = new QLabel(QStringLiteral("カーソル座標"), this);
    m_editCursor = new QLineEdit(this);
    SetCtrlId(m_editCursor, IDC_PANEL_CURSOR);
    m_editCursor->setReadOnly(true);
    // Tab skips this box, while the read-only status box can still take the focus and be read from
    // the keyboard.
    m_editCursor->setFocusPolicy(Qt::NoFocus);
    cursorLabel->setBuddy(m_editCursor);

    // The arrow captions say little when read aloud.
    first->setAccessibleName(QStringLiteral("最初の盤面"));
    back10->setAccessibleName(QStringLiteral("10手戻る"));
    back->setAccessibleName(QStringLiteral("1手戻る"));
    forward->setAccessibleName(QStringLiteral("1手進む"));
    forward10->setAccessibleName(QStringLiteral("10手進む"));
    last->setAccessibleName(QStringLiteral("最新の手"));
    m_editMoveNo->setAccessibleName(QStringLiteral("手数"));
    m_editStatus->setAccessibleName(QStringLiteral("着手"));

    // One width measured from the same caption keeps the six arrow buttons equal.
    for (QPushButton *b : {first, back10, back, forward, forward10, last})
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral(">>")) + 16);
    m_editMoveNo->setFixedWidth(m_editMoveNo->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);

    auto *nav = new QHBoxLayout;
    nav->setSpacing(2);
    // The element type is spelled out because the list mixes buttons with a line edit, from which
    // no common type would be deduced.
    for (QWidget *w :
         std::initializer_list<QWidget *>{first, back10, back, m_editMoveNo, forward, forward10, last})
        nav->addWidget(w);
    auto *commands = new QGridLayout;
    commands->addWidget(pass, 0, 0);
    commands->addWidget(done, 0, 1);
    commands->addWidget(resign, 1, 0);
    commands->addWidget(adjourn, 1, 1);
    commands->addWidget(undo, 2, 0, 1, 2);
    auto *setupRow = new QHBoxLayout(setup);
    setupRow->addWidget(handicap);
    setupRow->addWidget(komi);
    auto *cursorRow = new QHBoxLayout;
    cursorRow->addWidget(cursorLabel);
    cursorRow->addWidget(m_editCursor);
    auto *box = new QVBoxLayout(this);
    box->addLayout(nav);
    box->addWidget(m_editStatus);
    box->addLayout(commands);
    box->addWidget(setup);
    box->addLayout(cursorRow);
    // The window keeps the size its layout asks for, so the user cannot resize it.
    box->setSizeConstraint(QLayout::SetFixedSize);

    // This fires on each edit, so typing 57 asks for move 5 first and then for move 57. It also
    // fires when the program writes the box.
    connect(m_editMoveNo, &QLineEdit::textChanged, this, [this] { OnMoveNoChanged(); });
    // Enter in the number box goes to that move, also when the text was already there.
    connect(m_editMoveNo, &QLineEdit::returnPressed, this, [this] { OnMoveNoChanged(); });
    // The empty number box becomes "0" here, which already runs OnMoveNoChanged. The
    // moveChosen(-1) it emits reaches nobody, as no caller can connect before the constructor
    // returns.
    UpdateData(false);
}

// The search goes through all descendants, not just direct children: the handicap and komi buttons
// become children of the group box once its layout takes them in.
QWidget *CBoardCtrlDlg::GetDlgItem(int nId) const {
    for (QWidget *w : findChildren<QWidget *>()) {
        if (GetCtrlId(w) == nId)
            return w;
    }
    return nullptr;
}

// The target is stored before the move because move() can deliver moveEvent at once, and the
// comparison there must already find the new position.
void CBoardCtrlDlg::PlaceAt(QPoint pt) {
    m_ptPlaced = pt;
    move(pt);
}

void CBoardCtrlDlg::moveEvent(QMoveEvent *event) {
    QDialog::moveEvent(event);
    // Only the user moves the shown panel anywhere but where the program put it.
    if (isVisible() && pos() != m_ptPlaced)
        emit movedByUser(pos());
}

bool CBoardCtrlDlg::UpdateData(bool bSaveAndValidate) {
    if (bSaveAndValidate) {
        m_strStatus = m_editStatus->text();
        m_strCursor = m_editCursor->text();
        bool ok = false;
        // An empty text fails here and leaves m_nMoveNo alone, though the two texts above have
        // been read by then.
        const int n = m_editMoveNo->text().toInt(&ok);
        if (!ok)
            return false;
        m_nMoveNo = n;
        return true;
    }
    // Only changed texts are written, so a refresh does not move the caret of the number the
    // user is typing or report a change that did not happen.
    auto put = [](QLineEdit *edit, const QString &text) {
        if (edit->text() != text)
            edit->setText(text);
    };
    put(m_editStatus, m_strStatus);
    put(m_editCursor, m_strCursor);
    // The number goes last. Writing it can run OnMoveNoChanged at once, and the UpdateData(true)
    // in there reads the status and cursor boxes back into their members; if those boxes still
    // held old texts, the new values would be lost.
    put(m_editMoveNo, QString::number(m_nMoveNo));
    return true;
}

// Pass, adjourn and undo are sent straight away; done, resign, handicap and komi open a dialog
// first.
bool CBoardCtrlDlg::OnCommand(int nId) {
    switch (nId) {
    case IDC_PANEL_FIRST:
    case IDC_PANEL_BACK10:
    case IDC_PANEL_BACK:
    case IDC_PANEL_FORWARD:
    case IDC_PANEL_FORWARD10:
    case IDC_PANEL_LAST:
        OnNavigate(nId);
        return true;
    case IDC_PANEL_PASS:
        emit commandRequested(QStringLiteral("pass"));
        return true;
    case IDC_PANEL_DONE:
        OnDone();
        return true;
    case IDC_PANEL_RESIGN:
        OnResign();
        return true;
    case IDC_PANEL_ADJOURN:
        emit commandRequested(QStringLiteral("adjourn"));
        return true;
    case IDC_PANEL_UNDO:
        emit commandRequested(QStringLiteral("undo"));
        return true;
    case IDC_PANEL_HANDICAP:
        OnHandicap();
        return true;
    case IDC_PANEL_KOMI:
        OnKomi();
        return true;
    default:
        return false;
    }
}

// The step starts from the number in the box, or from the last valid one if the box cannot be
// read. Results stay within 0 and m_nMoveMax: ten back from 7 gives 0, and ten forward from 57
// with 60 moves gives 60.
void CBoardCtrlDlg::OnNavigate(int nId) {
    UpdateData(true);
    switch (nId) {
    case IDC_PANEL_FIRST:
        m_nMoveNo = 0;
        break;
    case IDC_PANEL_BACK10:
        m_nMoveNo = std::max(m_nMoveNo - 10, 0);
        break;
    case IDC_PANEL_BACK:
        m_nMoveNo = std::max(m_nMoveNo - 1, 0);
        break;
    case IDC_PANEL_FORWARD:
        m_nMoveNo = std::min(m_nMoveNo + 1, m_nMoveMax);
        break;
    case IDC_PANEL_FORWARD10:
        m_nMoveNo = std::min(m_nMoveNo + 10, m_nMoveMax);
        break;
    default:
        m_nMoveNo = m_nMoveMax;
        break;
    }
    // The move is announced before the refresh, so a status text that a listener stores in
    // m_strStatus is shown as well.
    ApplyMoveNumber();
    UpdateData(false);
}

// With 120 moves, typing 500 gives 120 and emits -1. The refresh then writes "120", which calls
// this method once more; that call finds text and number equal, writes nothing, and the recursion
// ends. Unreadable text is replaced by the last valid number.
void CBoardCtrlDlg::OnMoveNoChanged() {
    UpdateData(true);
    if (m_nMoveNo > m_nMoveMax)
        m_nMoveNo = m_nMoveMax;
    ApplyMoveNumber();
    UpdateData(false);
}

// With 120 moves, 119 is sent as 119 but 120 as -1, so the view keeps following when move 121
// arrives. On an empty board 0 is also the last move and goes out as -1.
void CBoardCtrlDlg::ApplyMoveNumber() {
    emit moveChosen(m_nMoveNo == m_nMoveMax ? -1 : m_nMoveNo);
}

// Without a runner the dialog runs its own modal loop.
int CBoardCtrlDlg::RunModal(QDialog &dlg) {
    return m_fnRunModal ? m_fnRunModal(dlg) : dlg.exec();
}

void CBoardCtrlDlg::OnDone() {
    // The small dialogs belong to the main window, not to the panel that hides while they run.
    CDoneDlg dlg(parentWidget());
    if (RunModal(dlg) != QDialog::Accepted)
        return;
    // An empty board number sends plain "done"; 12 sends "done 12".
    emit commandRequested(dlg.m_strBoardNo.isEmpty() ? QStringLiteral("done")
                                                     : QStringLiteral("done ") + dlg.m_strBoardNo);
}

void CBoardCtrlDlg::OnResign() {
    // A mis-click must not lose a game: asked once, and Enter answers no.
    QMessageBox box(QMessageBox::Question, QStringLiteral("投了"), QStringLiteral("投了しますか？"),
                    QMessageBox::NoButton, parentWidget());
    box.setTextFormat(Qt::PlainText);
    QPushButton *yes = box.addButton(QStringLiteral("はい"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("いいえ"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    // The result is ignored because a message box with custom buttons does not return Accepted or
    // Rejected; the clicked button decides.
    RunModal(box);
    if (box.clickedButton() == yes)
        emit commandRequested(QStringLiteral("resign"));
}

void CBoardCtrlDlg::OnHandicap() {
    CInputIntDlg dlg(parentWidget());
    dlg.m_strPrompt = QStringLiteral("置き石を入力してください");
    dlg.m_nValue = 0;
    // The prompt and start value are plain members until this call puts them into the dialog's
    // controls.
    dlg.UpdateData(false);
    if (RunModal(dlg) == QDialog::Accepted)
        emit commandRequested(QStringLiteral("handi %1").arg(dlg.m_nValue));
}

void CBoardCtrlDlg::OnKomi() {
    CInputFloatDlg dlg(parentWidget());
    dlg.m_strPrompt = QStringLiteral("コミを入力してください");
    dlg.m_fValue = 0.5f;
    dlg.UpdateData(false);
    // One decimal is always sent: 6.5 gives "komi 6.5" and 6 gives "komi 6.0".
    if (RunModal(dlg) == QDialog::Accepted)
        emit commandRequested(QString::asprintf("komi %.1f", double(dlg.m_fValue)));
}

void CBoardCtrlDlg::keyPressEvent(QKeyEvent *event) {
    // Enter on the numeric keypad carries KeypadModifier, so both forms are caught; with Ctrl or
    // another modifier the key goes on to QDialog.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            // The number box has shown its move (returnPressed); the panel stays.
            return;
        }
    }
    // Esc hides the panel the dialog's own way.
    QDialog::keyPressEvent(event);
}
