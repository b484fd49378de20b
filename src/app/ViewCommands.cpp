// Routing of button, menu and tool-bar commands to the view's handlers, one row per command.
#include "app/SabrelView.h"

#include "app/CommandIds.h"

// The text names buttons such as "<" and ">>", so it has to be shown as plain text; ShowMessage
// sets that format, and a box that guesses the format could take them for markup.
QString FirstStepsText() {
    return QStringLiteral(
        "はじめての方へ\n\n"
        "■ 接続\n"
        "ログイン名とパスワードを入れて「接続」を押します。接続先は「設定」の「接続設定..."
        "」で変えられます。\n\n"
        "■ コンピュータと打つ\n"
        "練習用サーバーでは、入場者リストの「gnugo」を選んで「対局」を押し、対局申し込みの画面で碁盤の大きさ"
        "（9路がすぐに終わります）と持ち時間を決めて OK を押します。対局が始まると碁盤画面になります。"
        "碁盤の点をクリックして打ち、碁盤コントロールで「パス」「整地終了」「投了」「中断要請」を使います。\n"
        "\n"
        "■ 観戦\n"
        "対局一覧で対局を選び「観戦開始＆中止」を押します。もう一度押すと観戦をやめます。"
        "「観戦碁盤」「観戦選択」で観戦中の碁盤を切り替え、「対局碁盤」で自分の対局に戻ります。\n\n"
        "■ 棋譜を見る\n"
        "碁盤コントロールの「|<」「<<」「<」「>」「>>」「>|」で最初、10手前、1手前、1手先、10手先、最後へ"
        "移ります。間の数字の欄に手数を入れるとその手へ移ります。\n"
        "自分の対局は終わると「kifu」フォルダに棋譜（SGF）として保存されます。「ファイル」の「棋譜を開く..."
        "」で"
        "開けます。\n\n"
        "■ 会話\n"
        "入場者リストで相手を選び、会話欄の下の入力欄に書いて Enter "
        "を押します。碁盤の下の入力欄は対局相手との"
        "会話や観戦中の対局へのキビッツです。\n\n"
        "■ お知らせ\n"
        "ウィンドウが後ろにあるとき、個人メッセージ、対局の申し込み、相手の着手、自分の対局の終わりを"
        "デスクトップの通知で知らせます（「設定」の「オプション...」で選べます）。同じ種類の通知は"
        "2秒に1回までで、新しいものが前のものと入れ替わります。");
}

// The result says whether the id has a row here, not whether the handler succeeded: most rows
// return true whatever the handler did. The buttons made in OnCreate come through here too, with
// their control id as the command, and ignore the result.
bool CSabrelView::OnCommand(int nId) {
    switch (nId) {
    case IDC_CONNECT:
        OnConnectButton();
        return true;
    // The button and the menu entry have separate ids but must act alike, so both labels share one
    // handler; the same holds for the statistics pair below.
    case IDC_MATCH:
    case ID_MATCH:
        OnMatch();
        return true;
    case IDC_SCREEN:
        ToggleScreen();
        return true;
    case IDC_PLAY_BOARD:
        PlayBoardTab();
        return true;
    case IDC_OBSERVED_BOARD:
        ObservedBoardTab();
        return true;
    case IDC_CHOOSE_OBSERVED:
        ChooseObservedBoard();
        return true;
    case ID_LAYOUT:
        OnLayoutDialog();
        return true;
    // Settings dialogs and the server command menu.
    case ID_FONT_SETTINGS:
        OnFontSettings();
        return true;
    case ID_CONNECT_SETTINGS:
        OnConnectSettings();
        return true;
    case ID_ENVIRONMENT_SETTINGS:
        OnEnvironmentSettings();
        return true;
    case ID_OPTIONS:
        OnOptions();
        return true;
    case ID_FIRST_STEPS:
        ShowMessage(FirstStepsText());
        return true;
    // These ten ids share one handler, which is given the id to tell them apart. Its own answer is
    // passed back, so unlike the other rows this one can return false for a known id.
    case ID_SGF:
    case ID_MAIL_ME:
    case ID_REQUEST:
    case ID_TEMPO:
    case ID_CANCEL:
    case ID_RECORD:
    case ID_VARS:
    case ID_STORED:
    case ID_LOAD:
    case ID_HELP:
        return OnServerCommand(nId);
    // Lobby lists and the who list's pop-up menu
    case IDC_WHO_REFRESH:
        OnWhoRefresh();
        return true;
    case IDC_STATS:
    case ID_STATS:
        OnStats();
        return true;
    case IDC_GAMES_REFRESH:
        OnGamesRefresh();
        return true;
    // A double-click in the games list calls the same handler directly, without passing through
    // this table.
    case IDC_OBSERVE:
        OnObserve();
        return true;
    case ID_STORED_GAMES:
        OnStoredGames();
        return true;
    case IDC_CHANNEL:
        OnChannel();
        return true;
    case ID_OPEN_RECORD:
        OnOpenRecord();
        return true;
    case ID_SAVE_RECORD:
        OnSaveRecord();
        return true;
    // An id without a row is left to the caller, and nothing has been done for it.
    default:
        return false;
    }
}
