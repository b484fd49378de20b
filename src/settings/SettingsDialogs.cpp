// The three settings dialogs of the view: fonts, connection and environment.
#include "app/SabrelView.h"

#include <QFont>

#include "messages/MyEdit.h"
#include "settings/ConnectSetDlg.h"
#include "settings/FontSetDlg.h"
#include "settings/LogFontQt.h"
#include "settings/OptionsDlg.h"
#include "settings/SabrelDoc.h"
#include "settings/SettingDlg.h"

namespace {
// Control ids grouped by the font they share. OnFontSettings() sets a new font on just the
// controls listed here, so a new control that should follow a font change needs its id in one of
// these lists.
const int kButtonsFontIds[] = {IDC_WHO_REFRESH, IDC_GAMES_REFRESH, IDC_MATCH,
                               IDC_OBSERVE,     IDC_STATS,         IDC_CHANNEL};
const int kWhoFontIds[] = {IDC_WHO_LIST, IDC_MESSAGE_LIST};
const int kGamesFontIds[] = {IDC_GAMES_LIST};
const int kTextFontIds[] = {IDC_OUTPUT, IDC_CONVERSATION, IDC_INFO, IDC_BOARD_CHAT};
} // namespace

// Saves the document and tells the user when that fails. The new values are already in the
// document by then and stay there, so the program goes on with them either way.
bool CSabrelView::SaveSettingsReported() {
    CSabrelDoc *doc = GetDocument();
    if (doc->SaveSettings())
        return true;
    ShowMessage(QStringLiteral("設定ファイル \"sabrel.dat\" に保存できませんでした。\n理由: %1\n"
                               "元のファイルはそのままです。変更はこの実行の間だけ有効です。")
                    .arg(doc->SaveError()));
    return false;
}

// Builds the view's five fonts from the document's descriptions, which must all exist because each
// pointer is dereferenced. It sets no font on a control; that is left to the caller.
void CSabrelView::MakeFonts() {
    const CSabrelDoc *doc = GetDocument();
    m_pFontWho = std::make_unique<QFont>(FontFromLogFont(*doc->m_pLogFontWho));
    m_pFontGames = std::make_unique<QFont>(FontFromLogFont(*doc->m_pLogFontGames));
    m_pFontText = std::make_unique<QFont>(FontFromLogFont(*doc->m_pLogFontText));
    m_pFontButtons = std::make_unique<QFont>(FontFromLogFont(*doc->m_pLogFontButtons));
    m_pFontBoard = std::make_unique<QFont>(FontFromLogFont(*doc->m_pLogFontBoard));
}

void CSabrelView::OnFontSettings() {
    CSabrelDoc *doc = GetDocument();
    if (!doc)
        return;
    // The font dialog opens choosers of its own. The callback runs them through the view's
    // RunModal(), the same way as the dialog itself.
    CFontSetDlg dlg([this](QDialog &chooser) { return RunModal(chooser); }, this);
    // The dialog works on copies, so Cancel leaves the document's fonts as they were.
    dlg.m_lfButtons = *doc->m_pLogFontButtons;
    dlg.m_lfWho = *doc->m_pLogFontWho;
    dlg.m_lfGames = *doc->m_pLogFontGames;
    dlg.m_lfBoard = *doc->m_pLogFontBoard;
    dlg.m_lfText = *doc->m_pLogFontText;
    dlg.UpdateData(false);
    if (RunModal(dlg) == QDialog::Accepted) {
        // Every font is made again, also those whose button was not pressed.
        auto replace = [this](LOGFONTW &lfDoc, const LOGFONTW &lfNew, std::unique_ptr<QFont> &pFont,
                              const auto &ids) {
            // Assigns into the LOGFONTW the document already owns, so pointers to it stay valid.
            lfDoc = lfNew;
            // This destroys the previous QFont. Controls are not left with a dangling font, since
            // QWidget::setFont() keeps its own copy.
            pFont = std::make_unique<QFont>(FontFromLogFont(lfDoc));
            for (int id : ids) {
                // An id without a control at the moment is skipped.
                if (QWidget *w = GetDlgItem(id))
                    w->setFont(*pFont);
            }
        };
        replace(*doc->m_pLogFontButtons, dlg.m_lfButtons, m_pFontButtons, kButtonsFontIds);
        replace(*doc->m_pLogFontWho, dlg.m_lfWho, m_pFontWho, kWhoFontIds);
        replace(*doc->m_pLogFontGames, dlg.m_lfGames, m_pFontGames, kGamesFontIds);
        // No control carries the board font: the board drawing makes its own from the description.
        replace(*doc->m_pLogFontBoard, dlg.m_lfBoard, m_pFontBoard, std::initializer_list<int>{});
        replace(*doc->m_pLogFontText, dlg.m_lfText, m_pFontText, kTextFontIds);
        // Without the save flag the fonts still apply now, but the file is not written here.
        if (dlg.m_bSave)
            SaveSettingsReported();
    }
    // Runs after Cancel too, where it costs just a repaint. After OK it makes the view draw again
    // with the new board font, which no setFont() call above would trigger.
    update();
}

void CSabrelView::OnConnectSettings() {
    CSabrelDoc *doc = GetDocument();
    if (!doc)
        return;
    CConnectSetDlg dlg(this);
    // Filled from the document, not from the login edits of the view, so text typed there but not
    // stored does not show up in the dialog.
    dlg.m_strServerName = doc->m_strServerName;
    dlg.m_nServerPort = doc->m_nServerPort;
    dlg.m_strStoredLoginName = doc->m_strStoredLoginName;
    dlg.m_strStoredPassword = doc->m_strStoredPassword;
    dlg.UpdateData(false);
    if (RunModal(dlg) != QDialog::Accepted)
        return;
    // Reached after OK only. The document takes the values whether or not they are to be saved, so
    // they hold for this run at least.
    doc->m_strServerName = dlg.m_strServerName;
    doc->m_nServerPort = dlg.m_nServerPort;
    doc->m_strStoredLoginName = dlg.m_strStoredLoginName;
    doc->m_strStoredPassword = dlg.m_strStoredPassword;
    // A login edit the user has filled keeps what it shows; an empty one takes what was just set,
    // so a first login needs no restart.
    if (m_editLoginName && m_editLoginName->GetWindowText().isEmpty())
        m_editLoginName->SetWindowText(doc->m_strStoredLoginName);
    // The two edits are judged separately: with a name already typed and an empty password edit,
    // just the password is filled in.
    if (m_editPassword && m_editPassword->GetWindowText().isEmpty())
        m_editPassword->SetWindowText(doc->m_strStoredPassword);
    // Unsaved values remain in the document, where a later save can pick them up.
    if (dlg.m_bSave)
        SaveSettingsReported();
}

// Copies nine settings into the dialog and, after OK, back into the document. A new setting needs
// a line in both blocks: without the first the dialog shows its default of 0, and without the
// second the user's choice is lost.
void CSabrelView::OnEnvironmentSettings() {
    CSabrelDoc *doc = GetDocument();
    if (!doc)
        return;
    CSettingDlg dlg(this);
    dlg.m_bClientClock = doc->m_bClientClock;
    dlg.m_bTwoClickMove = doc->m_bTwoClickMove;
    dlg.m_bSoundOnMove = doc->m_bSoundOnMove;
    dlg.m_bSoundOnMessage = doc->m_bSoundOnMessage;
    dlg.m_bSoundOnTimeWarning = doc->m_bSoundOnTimeWarning;
    dlg.m_nMainTime = doc->m_nMainTime;
    dlg.m_nByoyomiTime = doc->m_nByoyomiTime;
    dlg.m_nConsiderTime = doc->m_nConsiderTime;
    dlg.m_bNoImeControl = doc->m_bNoImeControl;
    dlg.UpdateData(false);
    if (RunModal(dlg) != QDialog::Accepted)
        return;
    doc->m_bClientClock = dlg.m_bClientClock;
    doc->m_bTwoClickMove = dlg.m_bTwoClickMove;
    doc->m_bSoundOnMove = dlg.m_bSoundOnMove;
    doc->m_bSoundOnMessage = dlg.m_bSoundOnMessage;
    doc->m_bSoundOnTimeWarning = dlg.m_bSoundOnTimeWarning;
    doc->m_nMainTime = dlg.m_nMainTime;
    doc->m_nByoyomiTime = dlg.m_nByoyomiTime;
    doc->m_nConsiderTime = dlg.m_nConsiderTime;
    doc->m_bNoImeControl = dlg.m_bNoImeControl;
    // The input edits hold their own copy of the flag, so a change in the document reaches them
    // only through these assignments. Either edit may be absent.
    if (m_editBoardInput)
        m_editBoardInput->m_bNoImeControl = doc->m_bNoImeControl;
    if (m_editTellInput)
        m_editTellInput->m_bNoImeControl = doc->m_bNoImeControl;
    // Written even when nothing changed.
    SaveSettingsReported();
}

// These options live in their own file, so SaveSettingsReported() is not involved: the setters
// write them and the result is checked here.
void CSabrelView::OnOptions() {
    CSabrelDoc *doc = GetDocument();
    if (!doc)
        return;
    // A reference, not a copy: the setters below must act on the document's own options.
    COptions &options = doc->m_options;
    COptionsDlg dlg(this);
    using K = COptions::ENotify;
    // The dialog gets plain values, so nothing is written before OK.
    dlg.m_bReconnect = options.ReconnectEnabled();
    dlg.m_bNotifyTell = options.NotifyEnabled(K::Tell);
    dlg.m_bNotifyMatchRequest = options.NotifyEnabled(K::MatchRequest);
    dlg.m_bNotifyOpponentMove = options.NotifyEnabled(K::OpponentMove);
    dlg.m_bNotifyGameEnd = options.NotifyEnabled(K::GameEnd);
    dlg.UpdateData(false);
    if (RunModal(dlg) != QDialog::Accepted)
        return;
    options.SetReconnectEnabled(dlg.m_bReconnect);
    options.SetNotifyEnabled(K::Tell, dlg.m_bNotifyTell);
    options.SetNotifyEnabled(K::MatchRequest, dlg.m_bNotifyMatchRequest);
    options.SetNotifyEnabled(K::OpponentMove, dlg.m_bNotifyOpponentMove);
    // Each value is written at once; a folder that refused one refuses the last too.
    options.SetNotifyEnabled(K::GameEnd, dlg.m_bNotifyGameEnd);
    // One check after the last setter gives a single message instead of up to five.
    if (!options.LastWriteOk())
        ShowMessage(QStringLiteral("オプションファイル \"%1\" に保存できませんでした。").arg(options.Path()));
}
