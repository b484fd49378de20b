#pragma once
// The main view: the hub that owns every control, the connection, the boards and the two modeless
// dialogs. Its operations are defined in the folder of the subsystem that owns them.

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QPixmap>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include "app/CommandIds.h"
#include "app/ControlIds.h"
#include "app/SoundPlayer.h"
#include "boards/BoardTable.h"
#include "boards/GameResult.h"
#include "connection/LineSplitter.h"
#include "connection/ReconnectPolicy.h"
#include "connection/ServerDialect.h"
#include "connection/Sock.h"
#include "connection/Telnet.h"
#include "lobby/PlayerTable.h"
#include "settings/Options.h"

class CSabrelDoc;
struct CLayoutPlan;
class CBoard;
struct SWhoPlayer;
struct SGamesRow;
class CMyEdit;
class CTextPane;
class CListCtrl;
class QPushButton;
class QComboBox;
class QFont;
class QPainter;
class QPaintDevice;
class QDialog;
class CBoardCtrlDlg;
class CReceiveMatchDlg;
class QTimer;
class CDesktopNotifier;
class QMenu;

// The text of "ヘルプ" -> "はじめての方へ...": how a newcomer plays, watches and steps through a record.
QString FirstStepsText();

// Which of the three event sounds to play.
enum class ESound { Move, Receive, Alarm };

class CSabrelView : public QWidget {
    Q_OBJECT

public:
    // A null player means the real wave player; tests pass one that counts plays.
    explicit CSabrelView(CSabrelDoc *pDoc, std::unique_ptr<ISoundPlayer> pPlayer = nullptr,
                         QWidget *parent = nullptr);
    ~CSabrelView() override;

    CSabrelDoc *GetDocument() const { return m_pDoc; }

    // --- Creation and destruction (app/ViewCreate.cpp); command routing (app/ViewCommands.cpp) ---
    // Creates the fonts, every control in its fixed order, the board table and the modeless dialogs.
    bool OnCreate();
    // The control with the given id (app/ControlIds.h), or null.
    QWidget *GetDlgItem(int nId) const;
    // Routes a button, menu or tool-bar command id to its handler; false when it has none.
    bool OnCommand(int nId);
    // Every modal dialog runs through here; tests set m_fnRunModal to fill fields and press a
    // button instead of exec(). While the board screen is shown, the board control panel is hidden
    // for the dialog's time and shown again afterwards.
    int RunModal(QDialog &dlg);
    std::function<int(QDialog &)> m_fnRunModal;
    // How many run inside one another: one opened from a modal dialog (the font chooser) leaves
    // the board control panel as the outer one left it.
    int m_nModalDepth = 0;
    // A message box with an OK button, run through RunModal.
    void ShowMessage(const QString &strText);

    // Controls, each with its id of app/ControlIds.h
    CMyEdit *m_editCommand = nullptr;           // IDC_COMMAND
    CMyEdit *m_editLoginName = nullptr;         // IDC_LOGIN_NAME
    CMyEdit *m_editPassword = nullptr;          // IDC_PASSWORD
    QPushButton *m_btnConnect = nullptr;        // IDC_CONNECT
    CTextPane *m_editOutput = nullptr;          // IDC_OUTPUT
    CListCtrl *m_listWho = nullptr;             // IDC_WHO_LIST
    CMyEdit *m_editTellInput = nullptr;         // IDC_TELL_INPUT
    CTextPane *m_editConversation = nullptr;    // IDC_CONVERSATION
    QPushButton *m_btnWhoRefresh = nullptr;     // IDC_WHO_REFRESH
    QPushButton *m_btnStats = nullptr;          // IDC_STATS
    QPushButton *m_btnMatch = nullptr;          // IDC_MATCH
    CListCtrl *m_listGames = nullptr;           // IDC_GAMES_LIST
    QPushButton *m_btnGamesRefresh = nullptr;   // IDC_GAMES_REFRESH
    QPushButton *m_btnObserve = nullptr;        // IDC_OBSERVE
    CTextPane *m_editInfo = nullptr;            // IDC_INFO
    QPushButton *m_btnScreen = nullptr;         // IDC_SCREEN
    QPushButton *m_btnPlayBoard = nullptr;      // IDC_PLAY_BOARD
    QPushButton *m_btnObservedBoard = nullptr;  // IDC_OBSERVED_BOARD
    QPushButton *m_btnChooseObserved = nullptr; // IDC_CHOOSE_OBSERVED
    CMyEdit *m_editBoardInput = nullptr;        // IDC_BOARD_INPUT
    CTextPane *m_editBoardChat = nullptr;       // IDC_BOARD_CHAT
    CListCtrl *m_listMessages = nullptr;        // IDC_MESSAGE_LIST
    QPushButton *m_btnChannel = nullptr;        // IDC_CHANNEL
    CMyEdit *m_editSearch = nullptr;            // IDC_SEARCH
    QComboBox *m_comboRankLow = nullptr;        // IDC_RANK_LOW, the who list's weakest rank shown
    QComboBox *m_comboRankHigh = nullptr;       // IDC_RANK_HIGH, and its strongest
    // Modeless dialogs, created hidden
    CBoardCtrlDlg *m_pBoardCtrlDlg = nullptr;
    CReceiveMatchDlg *m_pReceiveMatchDlg = nullptr;

    // --- Line reception and dispatch (connection/Receive.cpp, connection/Routing.cpp) ---
    // Steps after the socket read: carry, split, decode, route, update the output pane.
    void ProcessChunk(const QByteArray &chunk);
    // Shows the unended last line of a connection that ended; no handler takes it.
    void FlushCarry();
    void RouteLine(QString line);
    // Shows a line in the output pane as the routing shows an unhandled one, without its handlers.
    void ShowLine(QString line);
    void UpdateOutputPane();
    // Text for the output pane, shown at the end of this receive or by UpdateOutputPane.
    void AppendOutput(const QString &strText);
    void ResetReceptionForConnection();
    void SendCommand(const QString &text);
    void SendText(const QString &text);
    // Reads a burst for up to one slice of a frame, so the window paints once per slice.
    void OnDataReady();
    // One read and the routing of its lines, leaving the output pane to the caller: a slice of
    // reads updates the pane once. False when nothing was read.
    bool ReadAndRoute();
    void RouteChunk(const QByteArray &chunk);
    QElapsedTimer m_tReceiveSliceEnd;
    qint64 m_nReceiveSliceMs = 0; // the receiving time of the last turn of the event loop
    // The output pane keeps this many of the newest lines, so a day of traffic stays bounded.
    static constexpr int kOutputTailLines = 20000;
    // The games list keeps this many rows, the oldest going first.
    static constexpr int kMaxGamesRows = 10000;
    SLineCarry m_carry; // bytes after the last CR LF, waiting for the rest of their line
    ETelnetState m_eTelnet = ETelnetState::Text; // a telnet command cut between two reads
    QString m_strOutput; // text routed to the output pane during this receive, appended at its end
    bool m_bOutputEndsBlank = false; // the last line shown in the output pane was blank
    // Held-back text of an incomplete line, shared by the who, games and game-line parsers: a
    // parser holds the start of a line cut short (an empty text holds nothing) and takes it back
    // with the next line.
    void HoldLine(const QString &strLine);
    QString TakeHeldLine();
    QString m_strHeldLine;

    // --- Connection and login (connection/Login.cpp) ---
    // Idle: connects; connecting: gives the attempt up; connected: "quit" and back to idle.
    void OnConnectButton();
    void OnConnected();
    void OnConnectionClosed();
    // The early lines of a connection: the first one that is not blank names the server (or
    // names none), and then the rest of the login lines go out in that server's forms.
    void NoteBannerLine(const QString &line);
    // "term J" (for a server that has it), "who", "games": sent once the server's dialect is
    // known, or when the server has said nothing for m_nBannerWaitMs.
    void SendLoginTail();
    void SetDialect(EServerDialect eDialect);
    // Every subsystem's state of the old connection back to its start, each in its own file.
    void ResetForConnection();
    // A connect that failed or a connection lost, with an error or closed by the server: back to
    // idle, one line in the output pane.
    void OnConnectionFailed(const QString &reason);
    // The socket's end: what is still unread and an unended last line are shown first.
    void OnSocketClosed(int nErrorCode);
    CSock m_sock;
    int m_bConnected = 0;
    int m_bConnecting = 0; // a connect is under way; the button cancels it
    int m_nConnection = 0; // counts logins, so an answer meant for an earlier one is not sent
    EServerDialect m_eDialect = EServerDialect::Classic; // learnt anew on every connection
    int m_bLoginTailPending = 0;
    int m_nBannerLines = 0; // lines seen since the login, while the banner may still come
    int m_nBannerWaitMs = 2000;
    QTimer *m_pBannerTimer = nullptr;
    QString m_strLoginName;
    QString m_strPassword;
    // Opens the connection to the server of the settings; the login follows on OnConnected.
    void ConnectToServer();

    // --- Reconnecting after a lost connection, when the options ask for it (connection/Reconnect.cpp) ---
    // Watches the lines before the login is complete: the first prompt marks the login as accepted,
    // "Invalid password" as refused.
    void WatchLogin(const QString &line);
    // After the login: observes again what the lost connection observed, names an adjourned own game.
    void OnLoggedIn();
    // The connection ended or an attempt failed without the user asking: schedules the next attempt.
    void OnConnectionLost();
    // The user pressed 中止 while attempts wait, or 切断: no attempt follows.
    void StopReconnecting(bool bTell);
    void OnReconnectTimer();
    // Whether the game is one the lost connection observed, waiting to be observed again; it then
    // waits no more.
    bool TakeReobserved(int nGameNo);
    // True while an attempt is scheduled or connecting; the connect button then reads 中止.
    bool Reconnecting() const { return m_reconnect.Active(); }
    CReconnectPolicy m_reconnect;
    int m_bLoggedIn = 0;         // the current connection's login was accepted
    int m_bReconnectAttempt = 0; // the current connection is an attempt of its own
    QVector<int> m_arrReobserve; // games the lost connection observed, to observe again
    // Seconds of the wall clock, for the rule on logins that drop at once; tests may set it.
    std::function<qint64()> m_fnReconnectClock;

    // --- Server notices and the information pane (connection/ServerNotices.cpp); the block
    // handlers drop the line's code in place, so the later routing rows see the shortened line ---
    void HandleResultsBlock(QString &line);
    void HandleBlock43(QString &line);
    void HandlePlayerBlock(QString &line);
    void HandleChannelBlock(QString &line);
    void HandleFileBlock(const QString &line);
    void HandlePagingPrompt(const QString &line);
    void OnAddedThinkingTime(const QString &line);
    // Shows m_strInfo in the information pane, appending only what the pane does not hold yet.
    void ShowInfoText();
    void ResetNoticesForConnection();
    QString m_strInfo;
    int m_nInfoPaneChars = -1; // how much of m_strInfo the pane shows; -1 when it shows other text
    int m_bRecordBlock = 0;
    int m_bBlock43 = 0;
    int m_bPlayerBlock = 0;
    int m_bChannelBlock = 0;
    int m_bFileBlock = 0;    // inside a "8 File" block; kept across reads
    int m_bFileBlockCut = 0; // a block ended at its cap; its own closing line is still to come

    // --- Game and move messages (boards/GameMessages.cpp); the board table (boards/BoardTable.h) ---
    int ParseGameLine(const QString &line);
    void OnAddingGame(const QString &line);
    void OnCreatingMatch(const QString &line);
    void OnScoringStarted();
    void OnRemovingLine(const QString &line);
    void OnMoveUndone();
    void OnObservedMoveUndone(const QString &line);
    void OnGameRestarted();
    void UndoOnBoard(int nSlot);
    // A header named a game that observed board nSlot already shows: the board an unnumbered
    // "Adding game" just made for it is given back and nSlot shown; but when nSlot's game is over,
    // the new board takes the number (-1 returned). The slot for the header (boards/ObservedAgain.cpp).
    int ObservedAgain(int nSlot);
    static constexpr int kFinishedGame = -3; // the number of a board whose number went to a new game
    // The game state of the old connection goes: the board table's bookkeeping, the shown board.
    void ResetBoardsForConnection();
    static constexpr int kMaxObserved = CBoardTable::kMaxObserved;
    static constexpr int kPlayedBoard = CBoardTable::kPlayedBoard;
    static constexpr int kBoardSlots = CBoardTable::kBoardSlots;
    CBoardTable m_boards;

    // --- The end of a game (boards/GameEnds.cpp): every end goes through EndGame, which stops the
    // board's clocks, keeps its clicks from sending, shows the result and emits gameEnded ---
    void OnGameEndLine(const QString &line);
    void OnPlayerResigned(const QString &line);
    void OnByoyomi(const QString &line);
    // Ends the game on a slot once; a board already over keeps its first result.
    void EndGame(int nSlot, SGameResult result);
    // The connection ended: every game still running on a board is interrupted.
    void InterruptGames();
    // How the game on a slot ended; IsOver() is false while it runs and for an empty slot.
    SGameResult GameResult(int nSlot) const;

    // --- Game clocks and window timers (boards/Clocks.cpp) ---
    // Window timers, by id.
    enum : int {
        kOwnClockTimer = 1,      // counts the own game's clock
        kObservedClockTimer = 2, // redraws an observed board's clock line
        kTwoClickTimer = 3,      // ends a two-click confirmation window
        kReconnectTimer = 4,     // starts the next reconnect attempt
    };
    void SetTimer(int nId, int nElapseMs);
    void KillTimer(int nId);
    void OnTimer(int nId);
    // Repaints the clock line and the turn bar, not the board between them.
    void InvalidateClocks();
    void RestartTurnCount();
    void OnTimeWarning();
    void ResetClocksForConnection();
    QTimer *m_arrTimers[kReconnectTimer + 1] = {}; // indexed by id
    int m_nTurnSeconds = -1;
    int m_nUsedSeconds = 0; // the client clock's earlier seconds

    // --- The shown game in words for screen readers (play/BoardDescription.cpp) ---
    // The accessible description of the view; rebuilt once per batch of changes, after the lines
    // that caused them.
    void ScheduleBoardDescription();
    void UpdateBoardDescription();
    QString BoardDescription();
    QTimer *m_pDescriptionTimer = nullptr;

    // --- Board drawing (play/BoardDrawing.cpp) ---
    // dirty: the part of the view being repainted, in the view's coordinates; empty for all of it.
    void DrawBoard(QPainter &dc, int nWidth, int nBottom, const QRegion &dirty = QRegion());
    // The font of the board's texts, and how far apart its lines are on a device.
    QFont BoardFont() const;
    static int BoardLineSpacing(const QFont &font, const QPaintDevice *device);
    // Repaints the part of the view where the board is drawn, and nothing when no board is on
    // screen: a move must not repaint every list of the lobby.
    void InvalidateBoard();
    // Board geometry of the last paint
    int m_nBoardLeft = 0;
    int m_nBoardTop = 0;
    int m_nBoardLines = 0;
    int m_nCellSize = 0;
    QRect m_rcClockLine;
    QRect m_rcTurnBar; // empty when the shown board has none
    // Board picture converted for the paint device, kept while the picture and pixel ratio stay.
    QPixmap m_pixBoard;
    qint64 m_nPixBoardKey = 0;
    qreal m_fPixBoardRatio = 0;

    // --- Board mouse input (play/MouseInput.cpp) ---
    // The point of the played board at a client position, as column 0..N-1 and row number 1..N;
    // false unless the board screen shows the played board, its game runs, and the position is on
    // a point.
    bool HitTestPoint(QPoint pt, int &nCol, int &nRow) const;
    void SendMove(int nCol, int nRow);
    void OnLButtonDown(QPoint pt);
    void OnLButtonUp(QPoint pt);
    void OnLButtonDblClk(QPoint pt);
    void OnMouseMove(QPoint pt);
    void OnPendingMoveTimeout();
    // The played game ended: a first click waiting for its confirmation can no longer become a
    // move, and no point is marked under the pointer.
    void CancelMoveInput();
    void ResetMouseInputForConnection();
    int m_nPressCol = -1;
    int m_nPressRow = -1;
    int m_nHoverCol = -1;
    int m_nHoverRow = 0;
    int m_nPendingCol = -1;
    int m_nPendingRow = 0;

    // --- Keys and the wheel over the board (play/BoardKeys.cpp) ---
    // Left / Right one move, Home / End the first and the last, PageUp / PageDown ten moves, as the
    // panel's buttons; false when the key is none of these or the board screen is not shown.
    bool OnBoardKey(int nKey);
    int m_nWheelDelta = 0; // wheel turns short of a whole notch

    // --- Board control panel's status (play/BoardCtrl.cpp) and board tabs (play/BoardTabs.cpp) ---
    void UpdateMoveStatus();
    // Brings the panel's counters and status in step with the shown board.
    void UpdateBoardCtrl();
    // The panel asks to show a move of the shown board; -1 follows its last move.
    void OnMoveChosen(int nViewMove);
    // A board lost its last move: when it is the shown one, a panel at the move that is now the
    // last follows the last move again.
    void FollowUndoInPanel(int nSlot);
    void ShowBoard(int nSlot);
    // Makes a board the one the observed-board button shows, and shows it.
    void ShowObservedBoard(int nSlot);
    void PlayBoardTab();
    void ObservedBoardTab();
    void ChooseObservedBoard();
    // Enables the observed-board buttons and the observed clock once boards exist to reach.
    void OnObservedBoardsChanged();
    // A new connection shows the played board at its last move, and no observed board.
    void ResetBoardTabsForConnection();
    int m_nShownBoard = kPlayedBoard;
    int m_nViewMove = -1;
    int m_nObservedBoard = 0;

    // --- Where the board control panel stands (play/PanelPlace.cpp): beside the board until the
    // user moves it, then where the user put it, also after a restart ---
    // Shows the panel in its place; every show of the panel goes through here.
    void ShowBoardCtrl();
    // Hides the panel and keeps a place the user gave it in the options file.
    void HideBoardCtrl();
    void PlaceBoardCtrl();
    // After the view's size or the window's place changed: a panel the user has not moved follows
    // the board.
    void KeepPanelBesideBoard();
    void SavePanelPosition();
    void OnPanelMovedByUser(QPoint pt);
    // The board's coordinates, square and turn bar in global coordinates, as large as any board is.
    QRect BoardRectOnScreen() const;
    std::optional<QPoint> m_ptPanel; // where the user put the panel; none until it is moved
    bool m_bPanelMoved = false;      // m_ptPanel is not yet in the options file

    // --- Game records (play/GameRecords.cpp): the own game saved when it ends, any board saved on
    // request, a file opened on the record board ---
    // A "{Game N: ...}" end line: the result is kept for the board of game N; the own game is saved.
    void OnGameResultLine(const QString &line);
    // Saves the own game into kifu/ once, when it ends, is adjourned or the connection goes.
    void AutosaveGame();
    // The SGF bytes of the board in a slot, with date, server and result.
    QByteArray RecordBytes(int nSlot) const;
    void OnSaveRecord();
    void OnOpenRecord();
    // Opens an SGF file on the record board; false and a message box for a file it cannot show.
    bool OpenRecordFile(const QString &strPath);
    // A new game on a slot: no result yet, and for the played board a record still to be saved.
    void NewGameRecord(int nSlot);
    // The board's context menu ("棋譜を保存..."); null where the point is not on the board.
    QMenu *CreateBoardMenu(QPoint pt);
    static constexpr int kRecordBoard = CBoardTable::kRecordBoard; // a record opened from a file
    QStringList m_arrBoardResult; // SGF result of each slot's game once it ended
    QString m_strRecordTitle;     // what the record board's second line says
    QString m_strRecordDate;      // DT and PC of the file on the record board
    QString m_strRecordPlace;
    int m_bPlayedGameSaved = 1; // the own game is in kifu/ already (or there is none)

    // --- Match negotiation (play/MatchRequests.cpp) ---
    void OnMatch();
    void OnMatchRequest(const QString &line);
    void AcceptMatch();
    void DeclineMatch();
    // Hides the incoming-request dialog and forgets its request, so no answer to it is sent.
    void DropMatchRequest();
    QString m_strMatchRequestLine; // the request the incoming dialog shows; empty when none
    int m_nMatchRequestConnection = 0;

    // --- Who list (lobby/WhoList.cpp) ---
    void ParseWhoLine(const QString &line);
    // Shows the players whose names start with text (all of them for an empty text) and whose
    // ranks lie in the chosen range.
    void FilterWhoList(const QString &text);
    void OnPlayerConnected(const QString &line);
    void OnPlayerDisconnected(const QString &line);
    void OnWhoListRClick();
    void OnWhoRefresh();
    void OnStats();
    void OnStoredGames();
    void AddWhoPlayer(const SWhoPlayer &p);
    void ResetWhoListForConnection();
    CPlayerTable m_players;
    int m_bWhoBlock = 0;

    // --- Games list (lobby/GamesList.cpp) ---
    QString ParseGamesLine(const QString &line);
    void OnGameShout(const QString &line);
    void OnJapaneseGameShout(const QString &line);
    void OnGamesRefresh();
    void OnObserve();
    void ApplyGamesRow(const SGamesRow &r);
    // Called for every command sent: "games N" asks for one game's row.
    void NoteGamesRequest(const QString &strCommand);
    void ResetGamesListForConnection();
    int m_bGamesBlock = 0;
    // Whether the open listing answers "games N" (its first row tells) or replaces the list.
    enum class EGamesListing { Full, Undecided, OneGame } m_eGamesListing = EGamesListing::Full;
    int m_nListingRows = 0;
    QString m_strFirstListingGame;
    QVector<int> m_arrGameRowRequests; // games asked for by "games N", oldest first

    // --- Incoming messages and conversations (messages/IncomingMessages.cpp) ---
    void OnTell(const QString &line);
    void OnChannelMessage(const QString &line);
    void OnSay(const QString &line);
    void OnKibitz(const QString &line);
    void OnMessageListItemActivate();
    void OnWhoListItemActivate();
    // Appends to the pane and keeps the reader's distance from the end; nTopLine is the pane's
    // first visible line right after its last automatic scroll to the end.
    void AppendKeepingScroll(CTextPane *pPane, const QString &strText, int &nTopLine);
    void SetUpMessageControls();
    void ResetIncomingForConnection();
    // Makes the conversation under the key the one shown in the conversation pane, scrolled to its end.
    void ShowConversation(const QString &strKey);
    // Appends to the conversation under the key (a name, or a channel number), or starts it.
    void FileInConversation(const QString &strKey, const QString &strText);
    QString m_strPartner;
    QStringList m_arrConvPartners; // a player name, or a channel number as text
    QStringList m_arrConvTexts;    // received text of each conversation
    QList<qint64> m_arrConvStamps; // when each conversation was last added to
    qint64 m_nConvStamp = 0;
    qsizetype m_nConvChars = 0; // characters in all conversations
    void AddToConversation(const QString &strKey, const QString &strText);
    void BoundConversations();
    QString m_strKibitzHeader; // name part of a kibitz header until its text line arrives
    int m_nKibitzGame = -1;
    int m_nConvTopLine = 0;
    int m_nBoardChatTopLine = 0;
    // Where each key stands in m_arrConvPartners, so a message finds its conversation at once.
    QHash<QString, qsizetype> m_mapConvIndex;

    // --- Input edits and outgoing messages (messages/OutgoingMessages.cpp), channels
    // (messages/Channels.cpp) ---
    void SendEditText(int nKind);
    void SendTell();
    void SendBoardChat();
    void OnChannel();

    // --- Layout, painting and screens (app/Layout.cpp) ---
    void ToggleScreen();
    // Shows the board screen (or the information screen), laid out anew also when it is shown.
    void SetBoardScreen(bool bBoard);
    void OnLayoutDialog();
    void LayoutControls(int W, int H);
    void ApplyLayout(const CLayoutPlan &plan);
    int m_bBoardScreen = 0;

    // --- Sounds (app/Sounds.cpp): one device per event, opened once when the view is constructed ---
    void PlayEventSound(ESound which);
    void OpenSoundDevices();
    void CloseSoundDevices();
    std::unique_ptr<ISoundPlayer> m_pSoundPlayer;
    int m_nMoveSoundDevice = 0;
    int m_bMoveSoundOpen = 0;
    int m_nReceiveSoundDevice = 0;
    int m_bReceiveSoundOpen = 0;
    int m_nAlarmSoundDevice = 0;
    int m_bAlarmSoundOpen = 0;

    // --- Settings dialogs (settings/SettingsDialogs.cpp) ---
    void OnFontSettings();
    void OnConnectSettings();
    void OnEnvironmentSettings();
    // The program's own options ("sabrel.ini"), written at once on "OK".
    void OnOptions();
    // Writes the settings file; a failure is said in a message box, the settings stay in effect.
    bool SaveSettingsReported();
    // The five view fonts, made from the settings' font descriptions when the view is created;
    // the font dialog makes them again.
    void MakeFonts();
    std::unique_ptr<QFont> m_pFontWho;
    std::unique_ptr<QFont> m_pFontGames;
    std::unique_ptr<QFont> m_pFontText;
    std::unique_ptr<QFont> m_pFontButtons;
    std::unique_ptr<QFont> m_pFontBoard;

    // --- Server command menu (app/CommandMenu.cpp) ---
    // The dialog of a server command of the "コマンド" menu or the who list's pop-up menu, and
    // the lines it sends on "OK"; false for an id that is not one of them.
    bool OnServerCommand(int nId);
    // Whether the server has the command of a menu id (the dialect's answer); always for ids
    // that are not server commands.
    bool IsServerCommandAvailable(int nId) const;
    // Enables the menu items, tool-bar buttons of the server commands by the dialect.
    void UpdateServerCommands();

    // --- Accessibility (app/Accessibility.cpp) ---
    // Names the controls for screen readers as the captions painted beside them read, and sets
    // the Tab order of both screens; called once all controls exist.
    void SetUpAccessibility();

    // --- Being told while the window is in the background (app/Attention.cpp) ---
    // A tell, a match request, the opponent's move, the end of the player's game: while the window
    // is not the active one it asks for attention and a desktop notification appears, each kind
    // as the options say. Nothing while the window is active.
    void AskForAttention(COptions::ENotify kind, const QString &strSummary, const QString &strBody);
    CDesktopNotifier *m_pNotifier = nullptr; // made on first use

signals:
    // A game on this board slot has ended (scored, resigned, time, adjourned or the connection
    // lost); GameResult(nSlot) says how. Emitted once per game, for played and observed boards.
    void gameEnded(int nSlot);

protected:
    // Layout on resize, painting (app/Layout.cpp).
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // Left-button and move events over the board go to the OnLButton and OnMouseMove handlers
    // (play/MouseInput.cpp).
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    // The board's context menu (play/GameRecords.cpp).
    void contextMenuEvent(QContextMenuEvent *event) override;
    // The navigation keys, wherever the focus is in the window or the panel unless an edit or a
    // list uses them; the wheel over the board (play/BoardKeys.cpp). The window's moves, which a
    // panel beside the board follows.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    CSabrelDoc *m_pDoc;
};
