// The panel and the match dialogs built alone, without a view: they say what the user chose.
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/DialogIds.h"
#include "play/BoardCtrlDlg.h"
#include "play/MatchDlg.h"
#include "play/ReceiveMatchDlg.h"
#include "support/Controls.h"
#include "support/QtPrinters.h"

namespace {

// Presses OK in the number dialogs after typing the value; "done" gets its box filled. The
// question before resigning is answered yes.
int AnswerWith(QDialog &dlg, const QString &value) {
    // Looks first for a button labelled はい; a dialog that has one is the question before
    // resigning, so it is clicked and the number path below is never reached.
    for (QPushButton *b : dlg.findChildren<QPushButton *>()) {
        if (b->text() == QStringLiteral("はい")) {
            b->click();
            return dlg.result();
        }
    }
    // The box is looked up by its id, and a dialog without one is simply accepted. The text has to
    // be in the box before accept, or the dialog would be accepted with its old value.
    if (auto *edit = FindControl<QLineEdit>(&dlg, IDC_INPUT_VALUE))
        edit->setText(value);
    dlg.accept();
    // The dialog's own result goes back, not a fixed Accepted, because a dialog may override
    // accept and stay open.
    return dlg.result();
}

TEST(PanelAlone, ButtonsEmitTheMoveToShowAndTheCommandsToSend) {
    QString typed;
    // typed is captured by reference, so each case below can change the answer before its click
    // while the panel keeps the same handler.
    CBoardCtrlDlg panel([&typed](QDialog &dlg) { return AnswerWith(dlg, typed); });
    QSignalSpy moves(&panel, &CBoardCtrlDlg::moveChosen);
    QSignalSpy commands(&panel, &CBoardCtrlDlg::commandRequested);
    panel.m_nMoveMax = 30;
    panel.m_nMoveNo = 30;
    panel.UpdateData(false);
    moves.clear();

    // An invalid QVariant means that no move is expected. A plain int could not say so, since 0
    // and -1 are both moves the panel emits.
    struct Case {
        int nButton;
        QString typed;
        QVariant move;   // the move emitted, or none
        QString command; // the command emitted, or none
    };
    // The navigation cases share one panel and depend on their order: from move 30, back gives 29,
    // and ten back from there gives 19. IDC_PANEL_LAST emits -1, not the number 30.
    const Case cases[] = {
        {IDC_PANEL_BACK, {}, 29, {}},
        {IDC_PANEL_BACK10, {}, 19, {}},
        {IDC_PANEL_LAST, {}, -1, {}},
        {IDC_PANEL_FIRST, {}, 0, {}},
        {IDC_PANEL_PASS, {}, {}, "pass"},
        {IDC_PANEL_RESIGN, {}, {}, "resign"},
        {IDC_PANEL_ADJOURN, {}, {}, "adjourn"},
        {IDC_PANEL_UNDO, {}, {}, "undo"},
        {IDC_PANEL_DONE, "", {}, "done"},
        {IDC_PANEL_DONE, "12", {}, "done 12"},
        {IDC_PANEL_HANDICAP, "3", {}, "handi 3"},
        {IDC_PANEL_KOMI, "6.5", {}, "komi 6.5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nButton);
        moves.clear();
        commands.clear();
        typed = c.typed;
        qobject_cast<QPushButton *>(panel.GetDlgItem(c.nButton))->click();
        // The number a navigation button writes back asks once more for the same move.
        EXPECT_EQ(moves.isEmpty(), !c.move.isValid());
        for (const QList<QVariant> &move : moves)
            EXPECT_EQ(move[0].toInt(), c.move.toInt());
        // Asserted rather than expected, because the check below indexes commands[0].
        ASSERT_EQ(commands.size(), c.command.isEmpty() ? 0 : 1);
        if (!c.command.isEmpty()) {
            EXPECT_EQ(commands[0][0].toString(), c.command);
        }
    }
    // A cancelled dialog asks for nothing.
    CBoardCtrlDlg cancelled([](QDialog &) { return int(QDialog::Rejected); });
    QSignalSpy none(&cancelled, &CBoardCtrlDlg::commandRequested);
    // The handler rejects each dialog without touching it, so a command emitted here would come
    // from a button that ignored the result.
    for (int nId : {IDC_PANEL_DONE, IDC_PANEL_HANDICAP, IDC_PANEL_KOMI})
        qobject_cast<QPushButton *>(cancelled.GetDlgItem(nId))->click();
    EXPECT_EQ(none.size(), 0);
}

TEST(IncomingAlone, OkAcceptsAndEveryOtherWayDeclines) {
    const std::pair<const char *, std::function<void(CReceiveMatchDlg &)>> ways[] = {
        {"OK", [](CReceiveMatchDlg &d) { FindControl<QPushButton>(&d, IDOK)->click(); }},
        {"断る", [](CReceiveMatchDlg &d) { FindControl<QPushButton>(&d, IDCANCEL)->click(); }},
        {"close box", [](CReceiveMatchDlg &d) { d.close(); }},
        {"Esc", [](CReceiveMatchDlg &d) { QTest::keyClick(&d, Qt::Key_Escape); }},
    };
    for (const auto &[name, press] : ways) {
        SCOPED_TRACE(name);
        // Each way closes the dialog, so each gets a new one.
        CReceiveMatchDlg dlg;
        dlg.m_strName = QStringLiteral("alice");
        dlg.UpdateData(false);
        EXPECT_EQ(FindControl<QLineEdit>(&dlg, IDC_RECEIVE_MATCH_NAME)->text(), QStringLiteral("alice"));
        dlg.show();
        // The spies are attached before the press, and exactly one signal is expected: a way out
        // that declined twice would fail as well.
        QSignalSpy accepted(&dlg, &QDialog::accepted);
        QSignalSpy declined(&dlg, &CReceiveMatchDlg::declined);
        press(dlg);
        // Compared as std::string, since == on two const char pointers would compare addresses.
        const bool bOk = std::string(name) == "OK";
        EXPECT_EQ(accepted.size(), bOk ? 1 : 0);
        EXPECT_EQ(declined.size(), bOk ? 0 : 1);
        EXPECT_FALSE(dlg.isVisible());
    }
}

TEST(MatchDialogAlone, KindsTheServerLacksAreDisabledAndABadTimeIsRefused) {
    QStringList messages;
    // The match dialog shows its messages through this handler, so the texts are collected and no
    // box waits for a user.
    CMatchDlg dlg([&messages](QDialog &box) {
        messages << qobject_cast<QMessageBox *>(&box)->text();
        return int(QDialog::Accepted);
    });
    dlg.SetKindAvailable(0, false);
    dlg.SetKindAvailable(1, false);
    auto *kind = FindControl<QComboBox>(&dlg, IDC_MATCH_KIND);
    auto *model = qobject_cast<QStandardItemModel *>(kind->model());
    EXPECT_FALSE(model->item(0)->isEnabled());
    EXPECT_EQ(kind->itemText(1), QStringLiteral("自由対局 （サーバー未対応）"));
    EXPECT_TRUE(model->item(2)->isEnabled());
    EXPECT_EQ(kind->itemText(2), QStringLiteral("対局（ハンディ手動)"));
    // Making the kind available again has to restore the plain text, without the suffix that was
    // added when it was switched off.
    dlg.SetKindAvailable(1, true);
    EXPECT_EQ(kind->itemText(1), QStringLiteral("自由対局"));

    dlg.m_nKind = 2;
    dlg.UpdateData(false);
    // An empty time is no integer, so accept shows the message and leaves the dialog unaccepted.
    // The same dialog then takes 5, which shows that a refusal can be corrected.
    FindControl<QLineEdit>(&dlg, IDC_MATCH_BYOYOMI_TIME)->setText(QString());
    dlg.accept();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Please enter an integer.")});
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    FindControl<QLineEdit>(&dlg, IDC_MATCH_BYOYOMI_TIME)->setText(QStringLiteral("5"));
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // The test never calls UpdateData(true); accept itself has to bring the 5 from the control
    // into the member.
    EXPECT_EQ(dlg.m_nKind, 2);
    EXPECT_EQ(dlg.m_nByoyomiTime, 5);
}

} // namespace
