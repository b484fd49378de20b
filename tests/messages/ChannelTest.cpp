/*
 * Exercises the channel dialog in two ways: opened by the view's channel button, and as a dialog
 * object with no view. Choose first installs a hook in place of the modal run and then clicks the
 * button, so the dialog is filled in and answered inside that click. The tests then compare the
 * bytes sent, the partner and the screen with the button pressed. What the dialog showed is copied
 * to members, to be checked once the click has returned.
 */
#include "MessagesFixture.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "messages/ChannelDlg.h"
#include "platform/DialogIds.h"
#include "play/BoardCtrlDlg.h"
#include "support/Controls.h"

namespace {

class ChannelTest : public MessagesTest {
protected:
    // Opens the dialog from the channel button, types the number and presses the button; records what the
    // dialog showed.
    void Choose(const QString &number, int button) {
        // Number and button are captured by value because the hook stays installed in the view
        // after Choose returns.
        m_pView->m_fnRunModal = [this, number, button](QDialog &dlg) {
            auto *field = FindControl<QLineEdit>(&dlg, IDC_CHANNEL_NUMBER);
            m_strFieldAtStart = field->text();
            m_bPanelShownDuring = m_pView->m_pBoardCtrlDlg->isVisible();
            // Button 0 stands for cancelling: the field is left alone and the number is ignored.
            if (button == 0)
                return int(QDialog::Rejected);
            field->setText(number);
            FindControl<QPushButton>(&dlg, button)->click();
            return dlg.result();
        };
        m_pView->m_btnChannel->click();
    }
    void ShowScreen(int bBoard) {
        // ToggleScreen only flips the state, so calling it on the wanted screen would leave that
        // screen.
        if (m_pView->m_bBoardScreen != bBoard)
            m_pView->ToggleScreen();
    }

    QString m_strFieldAtStart;
    bool m_bPanelShownDuring = false;
};

TEST_F(ChannelTest, EnterOrLeaveSendsTheCommandAndKeepsThePartner) {
    m_pView->m_strPartner = QStringLiteral("bob");
    Choose(QStringLiteral("12"), IDC_CHANNEL_ENTER_LEAVE);
    EXPECT_EQ(m_strFieldAtStart, QStringLiteral("1"));
    ASSERT_TRUE(WaitSent(CommandBytes("channel 12").size()));
    EXPECT_EQ(Sent(), CommandBytes("channel 12"));
    EXPECT_EQ(m_pView->m_strPartner, QStringLiteral("bob"));
    // The field starts at 1 again, whatever was chosen before.
    Choose(QStringLiteral("3"), IDC_CHANNEL_ENTER_LEAVE);
    EXPECT_EQ(m_strFieldAtStart, QStringLiteral("1"));
}

TEST_F(ChannelTest, SetAsPartnerShowsTheChannelAndTellsGoToIt) {
    Receive(QStringLiteral("32 5:carol: hello all\r\n32 5:dave: やあ\r\n"));
    Choose(QStringLiteral("5"), IDC_CHANNEL_SET_PARTNER);
    EXPECT_EQ(m_pView->m_strPartner, QStringLiteral("channel 5"));
    EXPECT_EQ(m_pView->m_editConversation->GetWindowText(),
              QStringLiteral("carol:  hello all\r\ndave:  やあ\r\n"));
    // The command takes only the number from "channel 5"; "tell 5 hi" is 9 characters, and CR LF
    // makes the 11 bytes waited for.
    Type(m_pView->m_editTellInput, QStringLiteral("hi\n"));
    ASSERT_TRUE(WaitSent(11));
    EXPECT_EQ(Sent(), QByteArray("tell 5 hi\r\n"));
    // A channel nothing came from yet shows an empty pane.
    Choose(QStringLiteral("9"), IDC_CHANNEL_SET_PARTNER);
    EXPECT_EQ(m_pView->m_strPartner, QStringLiteral("channel 9"));
    EXPECT_EQ(m_pView->m_editConversation->GetWindowText(), QString());
}

TEST_F(ChannelTest, ListingLeavesTheBoardScreen) {
    ShowScreen(1);
    Choose(QStringLiteral("1"), IDC_CHANNEL_LIST);
    EXPECT_FALSE(m_bPanelShownDuring);
    ASSERT_TRUE(WaitSent(CommandBytes("inch").size()));
    EXPECT_EQ(Sent(), CommandBytes("inch"));
    EXPECT_EQ(m_pView->m_bBoardScreen, 0);
    EXPECT_FALSE(m_pView->m_pBoardCtrlDlg->isVisible());
    // On the information screen it only sends.
    ForgetSent();
    Choose(QStringLiteral("1"), IDC_CHANNEL_LIST);
    ASSERT_TRUE(WaitSent(CommandBytes("inch").size()));
    EXPECT_EQ(m_pView->m_bBoardScreen, 0);
}

TEST_F(ChannelTest, CancelSendsNothingAndBringsThePanelBack) {
    ShowScreen(1);
    m_pView->m_strPartner = QStringLiteral("bob");
    Choose(QString(), 0);
    EXPECT_FALSE(m_bPanelShownDuring);
    EXPECT_TRUE(m_pView->m_pBoardCtrlDlg->isVisible());
    EXPECT_EQ(m_pView->m_strPartner, QStringLiteral("bob"));
    // Silence cannot be waited for, so a marker command follows: anything sent by the cancelled
    // dialog would stand before "x" in the bytes compared.
    m_pView->SendCommand(QStringLiteral("x"));
    ASSERT_TRUE(WaitSent(CommandBytes("x").size()));
    EXPECT_EQ(Sent(), CommandBytes("x"));
}

TEST(ChannelDialog, RefusesNumbersOutsideTheRangeAndStaysOpen) {
    // "99999999999" does not fit an int, so it gets the message of the empty field and not the one
    // about the range; "099" reads as 99, the upper limit.
    struct {
        const char *typed;
        const char *message; // empty: accepted
    } cases[] = {
        {"", "Please enter an integer."},
        {"0", "Please enter an integer between 1 and 99."},
        {"100", "Please enter an integer between 1 and 99."},
        {"99999999999", "Please enter an integer."},
        {"099", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        CChannelDlg dlg;
        auto *field = FindControl<QLineEdit>(&dlg, IDC_CHANNEL_NUMBER);
        field->setText(QString::fromLatin1(c.typed));
        FindControl<QPushButton>(&dlg, IDC_CHANNEL_SET_PARTNER)->click();
        // The click has already returned here, so the box must be open without blocking and be a
        // child of the dialog to be found.
        auto *box = dlg.findChild<QMessageBox *>();
        if (*c.message) {
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), QString::fromLatin1(c.message));
            EXPECT_EQ(dlg.result(), 0);
            box->done(QMessageBox::Ok);
        } else {
            EXPECT_EQ(box, nullptr);
            EXPECT_EQ(dlg.result(), IDC_CHANNEL_SET_PARTNER);
            EXPECT_EQ(dlg.m_nChannel, 99);
        }
    }
    // Only digits can be typed, and the hidden OK closes nothing.
    CChannelDlg dlg;
    auto *field = FindControl<QLineEdit>(&dlg, IDC_CHANNEL_NUMBER);
    field->clear();
    TypeKey(field, Qt::Key_A, QStringLiteral("a"));
    TypeKey(field, Qt::Key_5, QStringLiteral("5"));
    // The full-width five is a digit in Unicode too; it must be refused, or the field would hold
    // two characters.
    TypeKey(field, Qt::Key_5, QStringLiteral("５"));
    EXPECT_EQ(field->text(), QStringLiteral("5"));
    auto *ok = FindControl<QPushButton>(&dlg, IDOK);
    // The dialog is never shown, so isVisible would be false for every button; isVisibleTo tells
    // whether OK would appear with it.
    EXPECT_FALSE(ok->isVisibleTo(&dlg));
    EXPECT_FALSE(ok->isEnabled());
    // QDialog::accept would set the result to 1, so a result still 0 shows that the dialog
    // overrides it.
    dlg.accept();
    EXPECT_EQ(dlg.result(), 0);
    EXPECT_TRUE(dlg.windowTitle().isEmpty());
}

} // namespace
