#pragma once
// The main view: the hub that owns every control, the connection, the boards and the two modeless
// dialogs. Its operations are defined in the folder of the subsystem that owns them.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <functional>
#include <memory>

#include "app/SoundPlayer.h"
#include "connection/Sock.h"
#include "connection/Telnet.h"

class CSabrelDoc;
struct CLayoutPlan;
class CBoard;
class CMyEdit;
class CTextPane;
class CListCtrl;
class QPushButton;
class QFont;
class QPainter;
class QDialog;
class CBoardCtrlDlg;
class CReceiveMatchDlg;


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

    // --- Creation and destruction (app/ViewCreate.cpp) ---
    // Creates the fonts, every control in its fixed order, the board table and the modeless dialogs.
    bool OnCreate();
    // The control with the given id (101 to 127), or null.
    QWidget *GetDlgItem(int nId) const;
    // Routes a button, menu or tool-bar command id to its handler; false when it has none
    // (app/ViewCommands.cpp).
    bool OnCommand(int nId);
    // Every modal dialog runs through here; tests set m_fnRunModal to fill fields and press a
    // button instead of exec(). While the board screen is shown, the board control panel is hidden
    // for the dialog's time and shown again afterwards.
    int RunModal(QDialog &dlg);
    std::function<int(QDialog &)> m_fnRunModal;
    // A message box with an OK button, run through RunModal.
    void ShowMessage(const QString &strText);

    // --- Line reception and dispatch (connection/Receive.cpp, connection/Routing.cpp) ---
    void ProcessReceivedData();
    // Steps after the socket read: carry, split, decode, route, update the output pane.
    void ProcessChunk(const QByteArray &chunk);
    void RouteLine(QString line);
    void UpdateOutputPane();
    void SendCommand(const QString &text);
    void SendText(const QString &text);

    // --- Connection and login (connection/Login.cpp) ---
    void OnConnectButton();
    void OnConnected();
    void OnConnectionClosed();
    // A connect that failed or a connection lost with an error: back to idle, one line in the output pane.
    void OnConnectionFailed(const QString &reason);
    // The socket's end: what is still unread and an unended last line are shown first.
    void OnSocketClosed(int nErrorCode);
    // Routes the unended last line of a connection that ended as a line of its own.
    void FlushCarry();

    // --- Handlers the routing calls; each is defined by the subsystem that owns the message ---
    void ParseWhoLine(const QString &line);
    QString ParseGamesLine(const QString &line);
    int ParseGameLine(const QString &line);
    void OnAddingGame(const QString &line);
    void OnCreatingMatch(const QString &line);
    void OnTimeWarning();
    void OnMatchRequest(const QString &line);
    void OnScoringStarted();
    void OnMoveUndone();
    void OnGameRestarted();
    void OnPlayerConnected(const QString &line);
    void OnPlayerDisconnected(const QString &line);
    void OnGameShout(const QString &line);
    void OnJapaneseGameShout(const QString &line);
    void OnTell(const QString &line);
    void OnChannelMessage(const QString &line);
    void OnSay(const QString &line);
    void OnKibitz(const QString &line);
    void HandleResultsBlock(const QString &line);
    void HandleBlock43(const QString &line);
    void HandlePlayerBlock(const QString &line);
    void HandleChannelBlock(const QString &line);
    void HandleFileBlock(const QString &line);
    void HandlePagingPrompt(const QString &line);
    void OnAddedThinkingTime(const QString &line);

    // --- Input edits (messages/OutgoingMessages.cpp) ---
    void SendEditText(int nKind);
    void FilterWhoList(const QString &text);

    // --- Layout, painting and screens (app/Layout.cpp) ---
    void ToggleScreen();
    void OnLayoutDialog();
    void LayoutControls(int W, int H);
    void ApplyLayout(const CLayoutPlan &plan);
    void DrawBoard(QPainter &dc, int nWidth, int nBottom);

    // --- Sounds (app/Sounds.cpp) ---
    void PlayEventSound(ESound which);
    void OpenSoundDevices();
    void CloseSoundDevices();

    // --- Connection state ---
    // The output pane keeps this many of the newest lines, so a day of traffic stays bounded.
    static constexpr int kOutputTailLines = 20000;
    CSock m_sock;
    int m_bConnected = 0;
    QByteArray m_strCarry;     // bytes after the last CR LF, waiting for the rest of their line
    ETelnetState m_eTelnet = ETelnetState::Text; // a telnet command cut between two reads
    QString m_strOutput;       // text routed to the output pane during this receive, appended at its end
    int m_bFileBlock = 0;      // inside a "8 File" block; kept across reads
    int m_bFileBlockCut = 0;   // a block ended at its cap; its own closing line is still to come
    QString m_strLoginName;
    QString m_strPassword;

    // --- Multi-line block flags and the information pane text ---
    int m_bWhoBlock = 0;
    int m_bGamesBlock = 0;
    int m_nHeaderBoard = -1;
    int m_bRecordBlock = 0;
    int m_bBlock43 = 0;
    int m_bPlayerBlock = 0;
    int m_bChannelBlock = 0;
    QString m_strInfo;

    // --- Controls (ids 101 to 127) ---
    CMyEdit *m_editCommand = nullptr;         // 101
    CMyEdit *m_editLoginName = nullptr;       // 102
    CMyEdit *m_editPassword = nullptr;        // 103
    QPushButton *m_btnConnect = nullptr;      // 104
    CTextPane *m_editOutput = nullptr;        // 105
    CListCtrl *m_listWho = nullptr;           // 106
    CMyEdit *m_editTellInput = nullptr;       // 107
    CTextPane *m_editConversation = nullptr;  // 109
    QPushButton *m_btnWhoRefresh = nullptr;   // 110
    QPushButton *m_btnStats = nullptr;        // 111
    QPushButton *m_btnMatch = nullptr;        // 112
    CListCtrl *m_listGames = nullptr;         // 113
    QPushButton *m_btnGamesRefresh = nullptr; // 114
    QPushButton *m_btnObserve = nullptr;      // 115
    CTextPane *m_editInfo = nullptr;          // 116
    QPushButton *m_btnScreen = nullptr;       // 117
    QPushButton *m_btnPlayBoard = nullptr;    // 118
    QPushButton *m_btnObservedBoard = nullptr; // 119
    QPushButton *m_btnChooseObserved = nullptr; // 120
    CMyEdit *m_editBoardInput = nullptr;      // 121
    CTextPane *m_editBoardChat = nullptr;     // 122
    CListCtrl *m_listMessages = nullptr;      // 123
    QPushButton *m_btnChannel = nullptr;      // 125
    CMyEdit *m_editSearch = nullptr;          // 127

    // --- The five view fonts, made from the settings' font descriptions ---
    std::unique_ptr<QFont> m_pFontWho;
    std::unique_ptr<QFont> m_pFontGames;
    std::unique_ptr<QFont> m_pFontText;
    std::unique_ptr<QFont> m_pFontButtons;
    std::unique_ptr<QFont> m_pFontBoard;

    // --- Boards: slot 100 is the user's own game, 1..m_nObservedCount the observed ones ---
    QVector<CBoard *> m_arrBoards;     // 102 slots, owned
    QStringList m_arrBoardChat;        // say and kibitz text per slot
    int m_nBoardGameNo[102];
    int m_nShownBoard = 100;
    int m_nViewMove = -1;
    int m_nObservedCount = 0;
    int m_nObservedBoard = 0;

    // --- Screens and layout ---
    int m_bBoardScreen = 0;
    QString m_strPartner;

    // --- Board geometry of the last paint ---
    int m_nBoardLeft = 0;
    int m_nBoardTop = 0;
    int m_nBoardLines = 0;
    int m_nCellSize = 0;

    // --- Board mouse input ---
    int m_nPressCol = -1;
    int m_nPressRow = -1;
    int m_nHoverCol = -1;
    int m_nHoverRow = 0;
    int m_nPendingCol = -1;
    int m_nPendingRow = 0;

    // --- Clocks and messages ---
    int m_nTurnSeconds = -1;
    int m_nKibitzGame = -1;

    // --- Modeless dialogs, created hidden ---
    CBoardCtrlDlg *m_pBoardCtrlDlg = nullptr;
    CReceiveMatchDlg *m_pReceiveMatchDlg = nullptr;

    // --- Sounds: one device per event, opened once when the view is constructed ---
    std::unique_ptr<ISoundPlayer> m_pSoundPlayer;
    int m_nMoveSoundDevice = 0;
    int m_bMoveSoundOpen = 0;
    int m_nReceiveSoundDevice = 0;
    int m_bReceiveSoundOpen = 0;
    int m_nAlarmSoundDevice = 0;
    int m_bAlarmSoundOpen = 0;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    CSabrelDoc *m_pDoc;
};
