// The view's controls after creation: ids, kinds, captions, columns, visibility, fonts, order.
#include "support/Controls.h"
#include "support/ViewFixture.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "boards/Board.h"
#include "messages/MyEdit.h"
#include "platform/ListCtrl.h"
#include "platform/TextPane.h"
#include "play/BoardCtrlDlg.h"
#include "play/ReceiveMatchDlg.h"

namespace {

// Checks the view as CViewFixture leaves it after creation, largely against a table of expected
// controls. The first test walks kControls, finds each widget by its id, runs the checks for its
// kind and then its font; DistinctFonts and PixelSizeOf share one height per font, so a pixel size
// identifies the font. The other tests build their own fixtures and cover creation order, fixed
// rectangles, default and stored settings, the board table and the dialogs. Settings that must
// affect creation go in through the fixture's configure option, because the view already exists
// once the fixture is constructed.
enum class EKind { Edit, Pane, List, Button, Combo };
// System means that the control was given no font of its own; the other values each stand for one
// font from the settings.
enum class EFont { System, Who, Games, Text, Buttons };

// One expected control. A control added to the view needs a row in the table below, because the
// first test also compares the number of rows with the number of child controls.
struct ControlCase {
    int nId;
    EKind kind;
    int nEditKind; // CMyEdit kind, 0 for the others
    // The text of an edit, the label of a button or the current entry of a combo box. For a pane
    // it is only written back after the typing check, and for a list it is not used.
    const char16_t *pszCaption;
    // Caption and created width in pixels of each list column, left to right; empty for the other
    // kinds.
    std::vector<std::pair<const char16_t *, int>> columns;
    bool bVisible; // on the board screen, right after creation
    bool bEnabled;
    EFont font;
};

// Right after creation the board screen is shown and the who column setting is on (the default).
const ControlCase kControls[] = {
    {IDC_COMMAND, EKind::Edit, 1, u"", {}, true, true, EFont::System},
    {IDC_LOGIN_NAME, EKind::Edit, 2, u"", {}, true, true, EFont::System},
    {IDC_PASSWORD, EKind::Edit, 3, u"", {}, true, true, EFont::System},
    {IDC_CONNECT, EKind::Button, 0, u"接続", {}, true, true, EFont::System},
    {IDC_OUTPUT, EKind::Pane, 0, u"", {}, true, true, EFont::Text},
    {IDC_WHO_LIST, EKind::List, 0, u"", {{u"名前", 80}, {u"ﾗﾝｸ", 50}, {u"状態", 80}}, true, true, EFont::Who},
    {IDC_TELL_INPUT, EKind::Edit, 4, u"", {}, true, true, EFont::System},
    {IDC_CONVERSATION, EKind::Pane, 0, u"", {}, true, true, EFont::Text},
    {IDC_WHO_REFRESH, EKind::Button, 0, u"更新", {}, true, true, EFont::Buttons},
    {IDC_STATS, EKind::Button, 0, u"情報", {}, true, true, EFont::Buttons},
    {IDC_MATCH, EKind::Button, 0, u"対局", {}, true, true, EFont::Buttons},
    {IDC_GAMES_LIST,
     EKind::List,
     0,
     u"",
     {{u"対局", 34}, {u"白番[ﾗﾝｸ]", 100}, {u"黒番[ﾗﾝｸ]", 100}, {u"手数 盤 置石 ﾊﾝﾃﾞ", 120}, {u"観戦", 50}},
     false,
     true,
     EFont::Games},
    {IDC_GAMES_REFRESH, EKind::Button, 0, u"更新", {}, false, true, EFont::Buttons},
    {IDC_OBSERVE, EKind::Button, 0, u"観戦開始＆中止", {}, false, true, EFont::Buttons},
    {IDC_INFO, EKind::Pane, 0, u"", {}, false, true, EFont::Text},
    {IDC_SCREEN, EKind::Button, 0, u"情報画面", {}, true, true, EFont::System},
    {IDC_PLAY_BOARD, EKind::Button, 0, u"対局碁盤", {}, true, true, EFont::System},
    {IDC_OBSERVED_BOARD, EKind::Button, 0, u"観戦碁盤", {}, true, false, EFont::System},
    {IDC_CHOOSE_OBSERVED, EKind::Button, 0, u"観戦選択", {}, true, false, EFont::System},
    {IDC_BOARD_INPUT, EKind::Edit, 5, u"", {}, true, true, EFont::System},
    {IDC_BOARD_CHAT, EKind::Pane, 0, u"", {}, true, true, EFont::Text},
    {IDC_MESSAGE_LIST,
     EKind::List,
     0,
     u"",
     {{u"相手", 80}, {u"受信メッセージ", 120}},
     true,
     true,
     EFont::Who},
    {IDC_CHANNEL, EKind::Button, 0, u"ﾁｬﾝﾈﾙ", {}, true, true, EFont::Buttons},
    {IDC_SEARCH, EKind::Edit, 6, u"", {}, true, true, EFont::System},
    {IDC_RANK_LOW, EKind::Combo, 0, u"すべて", {}, true, true, EFont::System},
    {IDC_RANK_HIGH, EKind::Combo, 0, u"すべて", {}, true, true, EFont::System},
};

// Each font gets its own height, so a control's pixel size tells which font it carries.
void DistinctFonts(CSabrelDoc &doc) {
    // A negative lfHeight gives the character height itself, so -12 becomes a font of 12 pixels.
    // These values and those in PixelSizeOf must change together.
    doc.m_pLogFontWho->lfHeight = -12;
    doc.m_pLogFontGames->lfHeight = -13;
    doc.m_pLogFontText->lfHeight = -14;
    doc.m_pLogFontButtons->lfHeight = -15;
    // No control in the table carries the board font, so its 16 pixels are checked on the view's
    // own font object.
    doc.m_pLogFontBoard->lfHeight = -16;
}

// Gives the height DistinctFonts set for a font. System has none and yields 0; the caller handles
// that case before asking for a size.
int PixelSizeOf(EFont font) {
    switch (font) {
    case EFont::Who:
        return 12;
    case EFont::Games:
        return 13;
    case EFont::Text:
        return 14;
    case EFont::Buttons:
        return 15;
    case EFont::System:
        break;
    }
    return 0;
}

TEST(ViewControls, EveryControlHasItsKindCaptionColumnsStateAndFont) {
    CViewFixture::Options options;
    options.configure = DistinctFonts;
    CViewFixture f(std::move(options));
    // Everything below uses the created controls, so a failed creation ends the test here.
    ASSERT_TRUE(f.Created());
    CSabrelView &view = f.View();

    for (const ControlCase &c : kControls) {
        SCOPED_TRACE(c.nId);
        QWidget *w = FindControl(&view, c.nId);
        ASSERT_NE(w, nullptr);
        // The search helper and the view's own lookup must lead to the same widget for an id.
        EXPECT_EQ(w, view.GetDlgItem(c.nId));
        EXPECT_EQ(w->parentWidget(), &view);
        // isVisibleTo() tells whether the control would show if the view did, so the result does
        // not depend on the view being on screen.
        EXPECT_EQ(w->isVisibleTo(&view), c.bVisible);
        EXPECT_EQ(w->isEnabled(), c.bEnabled);
        const QString caption = QString::fromUtf16(c.pszCaption);
        switch (c.kind) {
        case EKind::Edit: {
            auto *edit = qobject_cast<CMyEdit *>(w);
            // A failed ASSERT leaves the whole test, which keeps the null result of a failed cast
            // from being used below.
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->m_nEditKind, c.nEditKind);
            // Kinds 1, 4 and 5, the command, tell and board inputs, take several lines; login
            // name, password and search take one.
            EXPECT_EQ(edit->IsMultiLine(), c.nEditKind == 1 || c.nEditKind == 4 || c.nEditKind == 5);
            EXPECT_EQ(edit->GetWindowText(), caption);
            break;
        }
        case EKind::Pane: {
            auto *pane = qobject_cast<CTextPane *>(w);
            ASSERT_NE(pane, nullptr);
            // Read-only: typing over a selection, deleting and pasting leave the text as it was.
            pane->SetWindowText(QStringLiteral("abc\r\ndef"));
            // With everything selected, any key that got through would show: X would replace the
            // whole text, and Backspace or Delete would empty it.
            pane->SelectAll();
            QTest::keyClick(pane, Qt::Key_X, Qt::NoModifier);
            QTest::keyClick(pane, Qt::Key_Backspace);
            QTest::keyClick(pane, Qt::Key_Delete);
            QTest::keyClick(pane, Qt::Key_Return);
            QTest::keyClick(pane, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(pane->GetWindowText(), QStringLiteral("abc\r\ndef"));
            // Puts the pane's expected text back in place of the sample.
            pane->SetWindowText(caption);
            break;
        }
        case EKind::Button:
            ASSERT_NE(qobject_cast<QPushButton *>(w), nullptr);
            EXPECT_EQ(qobject_cast<QPushButton *>(w)->text(), caption);
            break;
        case EKind::Combo:
            ASSERT_NE(qobject_cast<QComboBox *>(w), nullptr);
            EXPECT_EQ(qobject_cast<QComboBox *>(w)->currentText(), caption);
            break;
        case EKind::List: {
            auto *list = qobject_cast<CListCtrl *>(w);
            ASSERT_NE(list, nullptr);
            // The loop indexes the expected columns by the list's own count, so a differing count
            // must stop the test before it reads past the vector.
            ASSERT_EQ(list->GetColumnCount(), int(c.columns.size()));
            for (int i = 0; i < list->GetColumnCount(); ++i) {
                EXPECT_EQ(list->GetColumnCaption(i), QString::fromUtf16(c.columns[i].first));
                // The layout at creation sizes the last column of these two to the list's width
                // (checked with the layout); every other column keeps its created width.
                const bool bSizedByLayout =
                    (c.nId == IDC_WHO_LIST && i == 2) || (c.nId == IDC_MESSAGE_LIST && i == 1);
                // For the who list this leaves columns 0 and 1 to compare, for the message list
                // column 0, and for the games list all five.
                if (!bSizedByLayout) {
                    EXPECT_EQ(list->GetColumnWidth(i), c.columns[i].second) << "column " << i;
                }
            }
            // The message list alone lets several rows be selected at once.
            EXPECT_EQ(list->selectionMode(), c.nId == IDC_MESSAGE_LIST ? QAbstractItemView::ExtendedSelection
                                                                       : QAbstractItemView::SingleSelection);
            EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
            break;
        }
        }
        // Qt sets this attribute when a widget is given a font explicitly, so its absence shows
        // that the control still uses the inherited one.
        if (c.font == EFont::System) {
            EXPECT_FALSE(w->testAttribute(Qt::WA_SetFont));
        } else {
            EXPECT_TRUE(w->testAttribute(Qt::WA_SetFont));
            EXPECT_EQ(w->font().pixelSize(), PixelSizeOf(c.font));
        }
    }
    EXPECT_EQ(view.m_pFontBoard->pixelSize(), 16);
    // Nothing but these controls is a direct child widget of the view, apart from the two dialogs.
    int nControls = 0;
    // A dialog is a window to Qt even when it has a parent, so isWindow() keeps the dialogs out of
    // the count.
    for (QWidget *w : view.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        nControls += w->isWindow() ? 0 : 1;
    EXPECT_EQ(nControls, int(std::size(kControls)));
}

TEST(ViewControls, AreCreatedInTheFixedOrder) {
    CViewFixture f;
    // This sequence is separate from the table's order, which carries no meaning; a control
    // created earlier or later must be moved here.
    const QList<int> expected = {IDC_COMMAND,        IDC_OUTPUT,          IDC_INFO,        IDC_LOGIN_NAME,
                                 IDC_PASSWORD,       IDC_CONNECT,         IDC_WHO_REFRESH, IDC_GAMES_REFRESH,
                                 IDC_STATS,          IDC_MATCH,           IDC_OBSERVE,     IDC_WHO_LIST,
                                 IDC_SEARCH,         IDC_SCREEN,          IDC_GAMES_LIST,  IDC_MESSAGE_LIST,
                                 IDC_CONVERSATION,   IDC_TELL_INPUT,      IDC_CHANNEL,     IDC_PLAY_BOARD,
                                 IDC_OBSERVED_BOARD, IDC_CHOOSE_OBSERVED, IDC_BOARD_INPUT, IDC_BOARD_CHAT,
                                 IDC_RANK_LOW,       IDC_RANK_HIGH};
    QList<int> order;
    // Qt appends each child as it is given its parent, so this list shows creation order as long
    // as nothing raises or lowers a control. It can hold objects that are not widgets, hence the
    // cast.
    for (QObject *child : f.View().children()) {
        auto *w = qobject_cast<QWidget *>(child);
        // The id is kept as a dynamic property on the widget; one without it would read as 0.
        if (w && !w->isWindow())
            order.append(w->property("ctrlId").toInt());
    }
    EXPECT_EQ(order, expected);
}

TEST(ViewControls, ControlsAtFixedPlacesKeepTheirCreationRectangles) {
    CViewFixture f;
    // The login fields are stacked at x 90, each 20 high, and the connect button at x 180 spans
    // both. The four screen buttons follow at y 40, each 80 wide, starting at 0, 80, 160 and 240.
    const struct {
        int nId;
        QRect rc;
    } fixed[] = {{IDC_LOGIN_NAME, QRect(90, 0, 90, 20)},       {IDC_PASSWORD, QRect(90, 20, 90, 20)},
                 {IDC_CONNECT, QRect(180, 0, 60, 40)},         {IDC_SCREEN, QRect(0, 40, 80, 40)},
                 {IDC_PLAY_BOARD, QRect(80, 40, 80, 40)},      {IDC_OBSERVED_BOARD, QRect(160, 40, 80, 40)},
                 {IDC_CHOOSE_OBSERVED, QRect(240, 40, 80, 40)}};
    // Laying out for a definite size shows that the layout leaves these controls where they were
    // created.
    f.View().LayoutControls(1200, 800);
    for (const auto &c : fixed) {
        SCOPED_TRACE(c.nId);
        EXPECT_EQ(f.View().GetDlgItem(c.nId)->geometry(), c.rc);
    }
}

TEST(ViewControls, WithoutASettingsFileFontsAreEightPointGothicAndLoginFieldsEmpty) {
    CViewFixture f;
    CSabrelView &view = f.View();
    for (const QFont *font : {view.m_pFontWho.get(), view.m_pFontGames.get(), view.m_pFontText.get(),
                              view.m_pFontButtons.get(), view.m_pFontBoard.get()}) {
        ASSERT_NE(font, nullptr);
        // 8 points at 96 dots per inch.
        EXPECT_EQ(font->pixelSize(), 11);
        // value(0) gives an empty string for an empty family list, so a font without a family
        // fails the comparison instead of being indexed out of range.
        EXPECT_EQ(font->families().value(0), QStringLiteral(u"ＭＳ ゴシック"));
    }
    EXPECT_EQ(view.m_editLoginName->GetWindowText(), QString());
    EXPECT_EQ(view.m_editPassword->GetWindowText(), QString());
}

TEST(ViewControls, StoredLoginAndImeSettingGoIntoTheirEdits) {
    CViewFixture::Options options;
    // Runs before the view is created, so the edits can take these values as they are made.
    options.configure = [](CSabrelDoc &doc) {
        doc.m_strStoredLoginName = QStringLiteral("alice");
        doc.m_strStoredPassword = QStringLiteral("secret");
        doc.m_bNoImeControl = 1;
    };
    CViewFixture f(std::move(options));
    CSabrelView &view = f.View();
    EXPECT_EQ(view.m_editLoginName->GetWindowText(), QStringLiteral("alice"));
    EXPECT_EQ(view.m_editPassword->GetWindowText(), QStringLiteral("secret"));
    // Only the tell input and the board input take the setting.
    for (CMyEdit *edit : {view.m_editCommand, view.m_editLoginName, view.m_editPassword, view.m_editTellInput,
                          view.m_editBoardInput, view.m_editSearch}) {
        SCOPED_TRACE(edit->m_nEditKind);
        // The two comparisons together form the condition: 1 is expected for the tell and board
        // inputs, 0 for the other four edits.
        EXPECT_EQ(edit->m_bNoImeControl,
                  edit == view.m_editTellInput || edit == view.m_editBoardInput ? 1 : 0);
    }
}

TEST(ViewControls, BoardTableAndDialogsAreSetUp) {
    CViewFixture f;
    CSabrelView &view = f.View();
    // Slots 0 to 101 are all looked at. Only slot 100 starts with a board, with no moves on it,
    // and it is also the one shown; chat text is empty and the game number -1 in every slot, that
    // one included.
    for (int i = 0; i < 102; ++i) {
        SCOPED_TRACE(i);
        if (i == 100) {
            ASSERT_NE(view.m_boards.Board(i), nullptr);
            EXPECT_EQ(view.m_boards.Board(i)->m_nMoveCount, 0);
        } else {
            EXPECT_EQ(view.m_boards.Board(i), nullptr);
        }
        EXPECT_EQ(view.m_boards.ChatText(i), QString());
        EXPECT_EQ(view.m_boards.GameNo(i), -1);
    }
    EXPECT_EQ(view.m_nShownBoard, 100);
    EXPECT_EQ(view.m_bBoardScreen, 1);

    ASSERT_NE(view.m_pBoardCtrlDlg, nullptr);
    EXPECT_EQ(view.m_pBoardCtrlDlg->windowTitle(), QStringLiteral("碁盤コントロール"));
    EXPECT_EQ(view.m_pBoardCtrlDlg->parentWidget(), &view);
    EXPECT_FALSE(view.m_pBoardCtrlDlg->isHidden()); // shown with the board screen
    EXPECT_FALSE(view.m_pBoardCtrlDlg->isModal());
    ASSERT_NE(view.m_pReceiveMatchDlg, nullptr);
    EXPECT_EQ(view.m_pReceiveMatchDlg->windowTitle(), QStringLiteral("対局申し込み"));
    EXPECT_EQ(view.m_pReceiveMatchDlg->parentWidget(), &view);
    // This dialog is created along with the view but stays hidden at first, unlike the board
    // panel.
    EXPECT_TRUE(view.m_pReceiveMatchDlg->isHidden());
}

TEST(ViewControls, ModalDialogsHideTheBoardPanelForTheirTime) {
    CViewFixture f;
    CSabrelView &view = f.View();
    bool bPanelHiddenDuring = false;
    // Stands in for running the dialog, so the test does not wait for a user. It is called when
    // the dialog would be open, which is the moment to record whether the panel is hidden.
    view.m_fnRunModal = [&](QDialog &) {
        bPanelHiddenDuring = view.m_pBoardCtrlDlg->isHidden();
        return int(QDialog::Rejected);
    };
    view.ShowMessage(QStringLiteral("x"));
    // The flag starts as false, so this also proves that ShowMessage went through the replaced
    // function.
    EXPECT_TRUE(bPanelHiddenDuring);
    EXPECT_FALSE(view.m_pBoardCtrlDlg->isHidden());

    view.ToggleScreen(); // information screen: the panel stays hidden
    view.ShowMessage(QStringLiteral("x"));
    // Closing a message must restore the panel's earlier state; showing it regardless would bring
    // it up over the information screen.
    EXPECT_TRUE(view.m_pBoardCtrlDlg->isHidden());
}

} // namespace
