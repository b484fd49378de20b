// Construction, creation of every control in its fixed order, and destruction of the view.
#include "app/SabrelView.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "app/SoundPlayer.h"
#include "boards/Board.h"
#include "lobby/Ranks.h"
#include "messages/MyEdit.h"
#include "platform/ControlId.h"
#include "platform/FramePacer.h"
#include "platform/ListCtrl.h"
#include "platform/TextPane.h"
#include "play/BoardCtrlDlg.h"
#include "play/ReceiveMatchDlg.h"
#include "settings/SabrelDoc.h"
#include "text/LineCut.h"

namespace {
// About sixty repaints a second at most.
constexpr int kRepaintIntervalMs = 16;

// Creation rectangles are given as left, top, right, bottom.
QRect Rect(int l, int t, int r, int b) {
    // QRect takes a width and a height where the callers give right and bottom edges: Rect(90, 20,
    // 180, 40) becomes a rectangle at 90, 20 that is 90 wide and 20 high.
    return QRect(l, t, r - l, b - t);
}

// Hands back the widget it was given, with its own type, so a control can be made, placed and
// stored in its member in one expression.
template <typename T> T *Place(T *w, int nId, const QRect &rc, bool bVisible = true) {
    SetCtrlId(w, nId);
    w->setGeometry(rc);
    w->setVisible(bVisible);
    return w;
}

// The input edits have a one-pixel border; the multi-line ones scroll with the caret only and
// show no scroll bar.
CMyEdit *Bordered(CMyEdit *edit) {
    // The border goes on the inner editor, which draws the text, and not on the CMyEdit around it.
    QWidget *editor = edit->Editor();
    editor->setStyleSheet(QStringLiteral("border: 1px solid rgb(122, 122, 122); background: white;"));
    // The cast gives null for an editor that is not a multi-line one, and the scroll bar settings
    // are then skipped.
    if (auto *multi = qobject_cast<QPlainTextEdit *>(editor)) {
        multi->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        multi->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    return edit;
}

// Numbers sort as numbers: a game, its moves, its observers.
qint64 LeadingNumber(const QString &text) {
    // Text without digits gives -1, so such a row sorts below a row with 0 instead of counting as
    // equal to it.
    const SNumber n = ReadNumber(text);
    return n.bDigits ? n.nValue : -1;
}
} // namespace

// Only the sounds are opened here; the controls wait for OnCreate. The sound files are looked up
// in the working directory, so the program must have changed to its data folder before a view is
// constructed. A null pPlayer is allowed and makes OpenSoundDevices create the wave player.
CSabrelView::CSabrelView(CSabrelDoc *pDoc, std::unique_ptr<ISoundPlayer> pPlayer, QWidget *parent)
    : QWidget(parent), m_pSoundPlayer(std::move(pPlayer)), m_pDoc(pDoc) {
    // The view paints its whole area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    OpenSoundDevices();
}

// The panel position is saved while the panel still exists. The panel holds a callback that
// captures this view, so it is deleted here, before the view's members go. The pointers are
// cleared so that code running during the rest of the teardown finds null and not a deleted
// dialog.
CSabrelView::~CSabrelView() {
    SavePanelPosition();
    delete m_pBoardCtrlDlg;
    m_pBoardCtrlDlg = nullptr;
    delete m_pReceiveMatchDlg;
    m_pReceiveMatchDlg = nullptr;
    CloseSoundDevices();
}

// Without a document it returns false before anything has been made. It is meant to run once per
// view: a second run would make a second set of controls and connect the socket signals twice.
bool CSabrelView::OnCreate() {
    const CSabrelDoc *doc = GetDocument();
    if (!doc)
        return false;
    // Stands for "no place yet": a control made with it has an empty geometry until a later layout
    // gives it one.
    const QRect none;

    // Must come before the controls, since the font pointers are dereferenced while the controls
    // are set up.
    MakeFonts();

    connect(&m_sock, &CSock::Connected, this, &CSabrelView::OnConnected);
    connect(&m_sock, &CSock::DataReady, this, &CSabrelView::OnDataReady);
    connect(&m_sock, &CSock::Closed, this, &CSabrelView::OnSocketClosed);
    // Received text repaints the window at most once a frame, however it is split into reads.
    new CFramePacer(window(), kRepaintIntervalMs, this);

    // The edits say what the user asked for; the view does it.
    auto newEdit = [this](int nKind) {
        // Edits of each kind get the same three connections, so a handler that cares about the
        // source has to look at the kind it is passed.
        auto *edit = new CMyEdit(nKind, this);
        connect(edit, &CMyEdit::submitted, this, &CSabrelView::SendEditText);
        connect(edit, &CMyEdit::searchChanged, this, &CSabrelView::FilterWhoList);
        // Tab moves between the two login edits, from name to password and from password back to
        // name; other kinds do nothing here. The members are read when the key is pressed, not
        // when the lambda is made, because the edits do not exist yet at this point.
        connect(edit, &CMyEdit::tabPressed, this, [this](int nFrom) {
            if (nFrom == CMyEdit::kLoginName && m_editPassword)
                m_editPassword->setFocus(Qt::TabFocusReason);
            else if (nFrom == CMyEdit::kPassword && m_editLoginName)
                m_editLoginName->setFocus(Qt::BacktabFocusReason);
        });
        return edit;
    };
    // The control id doubles as the command id, so a new button also needs a row in OnCommand or
    // its click does nothing. The id is captured by value because the lambda outlives this call.
    auto button = [this](int nId, const QString &caption, const QRect &rc, bool bVisible = true) {
        auto *b = Place(new QPushButton(caption, this), nId, rc, bVisible);
        connect(b, &QPushButton::clicked, this, [this, nId] { OnCommand(nId); });
        return b;
    };

    m_editCommand = Place(Bordered(newEdit(CMyEdit::kCommand)), IDC_COMMAND, Rect(0, 0, 200, 20));
    m_editOutput = Place(new CTextPane(this), IDC_OUTPUT, none);
    m_editOutput->setFont(*m_pFontText);
    // Bounds the pane, so a long session does not keep all the text it received.
    m_editOutput->SetMaxLines(kOutputTailLines);
    m_editOutput->SetFollowsEnd(true);
    m_editInfo = Place(new CTextPane(this), IDC_INFO, none);
    m_editInfo->setFont(*m_pFontText);
    m_editLoginName = Place(Bordered(newEdit(CMyEdit::kLoginName)), IDC_LOGIN_NAME, Rect(90, 0, 180, 20));
    m_editLoginName->SetWindowText(doc->m_strStoredLoginName);
    m_editPassword = Place(Bordered(newEdit(CMyEdit::kPassword)), IDC_PASSWORD, Rect(90, 20, 180, 40));
    m_editPassword->SetWindowText(doc->m_strStoredPassword);
    m_btnConnect = button(IDC_CONNECT, QStringLiteral("接続"), Rect(180, 0, 240, 40));
    m_btnWhoRefresh = button(IDC_WHO_REFRESH, QStringLiteral("更新"), none);
    m_btnGamesRefresh = button(IDC_GAMES_REFRESH, QStringLiteral("更新"), none);
    m_btnGamesRefresh->setFont(*m_pFontButtons);
    m_btnWhoRefresh->setFont(*m_pFontButtons);
    m_btnStats = button(IDC_STATS, QStringLiteral("情報"), none);
    m_btnStats->setFont(*m_pFontButtons);
    m_btnMatch = button(IDC_MATCH, QStringLiteral("対局"), none);
    m_btnMatch->setFont(*m_pFontButtons);
    m_btnObserve = button(IDC_OBSERVE, QStringLiteral("観戦開始＆中止"), none);
    m_btnObserve->setFont(*m_pFontButtons);

    m_listWho = Place(new CListCtrl(this), IDC_WHO_LIST, none);
    m_listWho->SetSingleSelection(true);
    m_listWho->SetOneClickActivate(true);
    m_listWho->InsertColumn(0, QStringLiteral("名前"), 80);
    m_listWho->InsertColumn(1, QStringLiteral("ﾗﾝｸ"), 50);
    m_listWho->InsertColumn(2, QStringLiteral("状態"), 80);
    // A player leaving is found by name, a game ending by number, without a scan of the rows.
    m_listWho->SetKeyColumn(0, false);
    // The list mirrors the player table, and is bounded as it is.
    m_listWho->SetMaxRows(CPlayerTable::kMaxPlayers);
    m_listWho->setFont(*m_pFontWho);
    m_listWho->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_listWho, &QWidget::customContextMenuRequested, this, [this] { OnWhoListRClick(); });
    // Names and states sort by their text; ranks by strength, the strongest first.
    m_listWho->SetSortable(true);
    m_listWho->SetColumnSortKey(1, Ranks::Strength, Qt::DescendingOrder);

    m_editSearch = Place(Bordered(newEdit(CMyEdit::kSearch)), IDC_SEARCH, none);
    m_btnScreen = button(IDC_SCREEN, QStringLiteral("碁盤画面"), Rect(0, 40, 80, 80));

    m_listGames = Place(new CListCtrl(this), IDC_GAMES_LIST, none);
    m_listGames->SetSingleSelection(true);
    m_listGames->InsertColumn(0, QStringLiteral("対局"), 34);
    m_listGames->InsertColumn(1, QStringLiteral("白番[ﾗﾝｸ]"), 100);
    m_listGames->InsertColumn(2, QStringLiteral("黒番[ﾗﾝｸ]"), 100);
    m_listGames->InsertColumn(3, QStringLiteral("手数 盤 置石 ﾊﾝﾃﾞ"), 120);
    m_listGames->InsertColumn(4, QStringLiteral("観戦"), 50);
    m_listGames->SetKeyColumn(0, true);
    m_listGames->SetMaxRows(kMaxGamesRows);
    m_listGames->setFont(*m_pFontGames);
    m_listGames->SetSortable(true);
    // These columns start with a number, and as text "10" would sort before "9". The two player
    // columns get no key.
    for (int nCol : {0, 3, 4})
        m_listGames->SetColumnSortKey(nCol, LeadingNumber);
    // A double-click on a game observes it, as the observe button does for the selected row.
    connect(m_listGames, &CListCtrl::itemActivated, this, [this] { OnObserve(); });

    m_listMessages = Place(new CListCtrl(this), IDC_MESSAGE_LIST, none);
    // Unlike the other two lists, this one lets several rows be selected at once.
    m_listMessages->SetSingleSelection(false);
    m_listMessages->SetOneClickActivate(true);
    m_listMessages->InsertColumn(0, QStringLiteral("相手"), 80);
    m_listMessages->InsertColumn(1, QStringLiteral("受信メッセージ"), 120);
    m_listMessages->setFont(*m_pFontWho);

    m_editConversation = Place(new CTextPane(this), IDC_CONVERSATION, none);
    m_editConversation->setFont(*m_pFontText);
    m_editTellInput = Place(Bordered(newEdit(CMyEdit::kTell)), IDC_TELL_INPUT, Rect(0, 0, 200, 20));
    // The setting is copied when the edit is made, so a later change in the document has to be
    // copied to this edit and to the board input again.
    m_editTellInput->m_bNoImeControl = doc->m_bNoImeControl;
    m_btnChannel = button(IDC_CHANNEL, QStringLiteral("ﾁｬﾝﾈﾙ"), none);
    m_btnChannel->setFont(*m_pFontButtons);

    // The controls from here to the board chat belong to the board screen and start hidden. The
    // two buttons for observed boards also start disabled.
    m_btnPlayBoard = button(IDC_PLAY_BOARD, QStringLiteral("対局碁盤"), Rect(80, 40, 160, 80), false);
    m_btnObservedBoard =
        button(IDC_OBSERVED_BOARD, QStringLiteral("観戦碁盤"), Rect(160, 40, 240, 80), false);
    m_btnObservedBoard->setEnabled(false);
    m_btnChooseObserved =
        button(IDC_CHOOSE_OBSERVED, QStringLiteral("観戦選択"), Rect(240, 40, 320, 80), false);
    m_btnChooseObserved->setEnabled(false);
    m_editBoardInput = Place(Bordered(newEdit(CMyEdit::kBoard)), IDC_BOARD_INPUT, none, false);
    m_editBoardInput->m_bNoImeControl = doc->m_bNoImeControl;
    m_editBoardChat = Place(new CTextPane(this), IDC_BOARD_CHAT, none, false);
    m_editBoardChat->setFont(*m_pFontText);

    // Beside the name search, the range of ranks shown; made after the other controls, whose
    // order stays as it was.
    auto rankChoice = [this](int nId, const QString &strTip) {
        auto *combo = Place(new QComboBox(this), nId, QRect());
        // "All" takes index 0, so the ranks are shifted by one: the first entry of
        // Ranks::Choices() sits at index 1.
        combo->addItem(QStringLiteral("すべて"));
        combo->addItems(Ranks::Choices());
        combo->setMaxVisibleItems(20);
        combo->setToolTip(strTip);
        // Connected only after the items are in. The first item added to an empty combo box moves
        // its index from -1 to 0 and emits this signal, which would filter the list while the
        // second rank box is still missing. The handler also reads m_editSearch, so that edit has
        // to be made earlier.
        connect(combo, &QComboBox::currentIndexChanged, this,
                [this] { FilterWhoList(m_editSearch->GetWindowText()); });
        return combo;
    };
    m_comboRankLow = rankChoice(IDC_RANK_LOW, QStringLiteral("ランクの下限"));
    m_comboRankHigh = rankChoice(IDC_RANK_HIGH, QStringLiteral("ランクの上限"));

    // Both float beside the main window and stay above it.
    m_pBoardCtrlDlg = new CBoardCtrlDlg([this](QDialog &dlg) { return RunModal(dlg); }, this);
    // The panel does not send anything itself: it reports a command, a chosen move or a drag by
    // the user, and the view acts on it. The modal runner it was given lets its dialogs go through
    // RunModal and its depth count.
    connect(m_pBoardCtrlDlg, &CBoardCtrlDlg::commandRequested, this, &CSabrelView::SendCommand);
    connect(m_pBoardCtrlDlg, &CBoardCtrlDlg::movedByUser, this, &CSabrelView::OnPanelMovedByUser);
    m_ptPanel = doc->m_options.PanelPosition();
    connect(m_pBoardCtrlDlg, &CBoardCtrlDlg::moveChosen, this, &CSabrelView::OnMoveChosen);
    m_pReceiveMatchDlg = new CReceiveMatchDlg(this);
    // Accepting uses the dialog's standard signal, while refusing has a signal of its own, so each
    // answer to a match request reaches its own handler.
    connect(m_pReceiveMatchDlg, &QDialog::accepted, this, &CSabrelView::AcceptMatch);
    connect(m_pReceiveMatchDlg, &CReceiveMatchDlg::declined, this, &CSabrelView::DeclineMatch);

    SetUpMessageControls();
    SetUpAccessibility();
    // Board mouse input: moves are followed without a button held; the two-click timer ends a first click.
    setMouseTracking(true);
    // A click on the board takes the focus from the edits, so the navigation keys step the record.
    setFocusPolicy(Qt::ClickFocus);
    // Set on the application, so the view's filter sees events for all objects of the GUI thread
    // before they do. It goes in after the controls are made, so it does not run while they are
    // half built.
    qApp->installEventFilter(this);

    // The first screen comes up through the same call the screen button makes, so every control
    // has to exist by now.
    ToggleScreen();
    return true;
}

// Answers from the members instead of searching the child widgets. Each control made in OnCreate
// has a row, and a new one needs its own row too. An id without a row gives null, so callers must
// be ready for that.
QWidget *CSabrelView::GetDlgItem(int nId) const {
    switch (nId) {
    case IDC_COMMAND:
        return m_editCommand;
    case IDC_LOGIN_NAME:
        return m_editLoginName;
    case IDC_PASSWORD:
        return m_editPassword;
    case IDC_CONNECT:
        return m_btnConnect;
    case IDC_OUTPUT:
        return m_editOutput;
    case IDC_WHO_LIST:
        return m_listWho;
    case IDC_TELL_INPUT:
        return m_editTellInput;
    case IDC_CONVERSATION:
        return m_editConversation;
    case IDC_WHO_REFRESH:
        return m_btnWhoRefresh;
    case IDC_STATS:
        return m_btnStats;
    case IDC_MATCH:
        return m_btnMatch;
    case IDC_GAMES_LIST:
        return m_listGames;
    case IDC_GAMES_REFRESH:
        return m_btnGamesRefresh;
    case IDC_OBSERVE:
        return m_btnObserve;
    case IDC_INFO:
        return m_editInfo;
    case IDC_SCREEN:
        return m_btnScreen;
    case IDC_PLAY_BOARD:
        return m_btnPlayBoard;
    case IDC_OBSERVED_BOARD:
        return m_btnObservedBoard;
    case IDC_CHOOSE_OBSERVED:
        return m_btnChooseObserved;
    case IDC_BOARD_INPUT:
        return m_editBoardInput;
    case IDC_BOARD_CHAT:
        return m_editBoardChat;
    case IDC_MESSAGE_LIST:
        return m_listMessages;
    case IDC_CHANNEL:
        return m_btnChannel;
    case IDC_SEARCH:
        return m_editSearch;
    case IDC_RANK_LOW:
        return m_comboRankLow;
    case IDC_RANK_HIGH:
        return m_comboRankHigh;
    default:
        return nullptr;
    }
}

// Shows a dialog with the floating board panel out of the way. Dialogs can nest, and only the
// outermost one hides the panel and brings it back: a message box opened from a dialog enters with
// depth 1 and leaves the panel alone.
int CSabrelView::RunModal(QDialog &dlg) {
    const bool bOutermost = m_nModalDepth == 0;
    if (bOutermost && m_bBoardScreen == 1)
        HideBoardCtrl();
    ++m_nModalDepth;
    // m_fnRunModal, when set, takes the place of the dialog's own event loop and supplies the
    // result.
    const int result = m_fnRunModal ? m_fnRunModal(dlg) : dlg.exec();
    --m_nModalDepth;
    // The screen flag is read again and not remembered from above: events go on being handled
    // while the dialog is open, so the screen may have changed, and the panel belongs to the board
    // screen only.
    if (bOutermost && m_bBoardScreen == 1)
        ShowBoardCtrl();
    return result;
}

void CSabrelView::ShowMessage(const QString &strText) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("さぶれるβ"), strText, QMessageBox::Ok, this);
    // A message box otherwise guesses the format, and text that looks like markup would be drawn
    // as such.
    box.setTextFormat(Qt::PlainText);
    RunModal(box);
}
