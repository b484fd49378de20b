#pragma once

// The ids of the dialogs' controls: 1 and 2 for the buttons that close a dialog, 1000 and up for
// the rest. Each dialog numbers its own controls, so one number can stand for different controls
// in different dialogs (1033 above all); each name says its dialog. Each control carries its id
// (platform/ControlId.h).

// The buttons that close a dialog: "OK" and "キャンセル" (the incoming request's "断る").
enum : int {
    IDOK = 1,
    IDCANCEL = 2,
};

// CFontSetDlg, "フォントの設定": one button per font of the view; the dialog counts on the five
// button ids following each other.
enum : int {
    IDC_FONT_TEXT = 1000,    // "ターミナル"
    IDC_FONT_WHO = 1001,     // "入場者"
    IDC_FONT_GAMES = 1002,   // "対局一覧"
    IDC_FONT_BOARD = 1003,   // "碁盤"
    IDC_FONT_BUTTONS = 1004, // "ボタン"
    IDC_FONT_SAVE = 1005,    // "変更を保存する"
};

// CLayout, "画面レイアウト".
enum : int {
    IDC_LAYOUT_SAVE = 1005,            // "変更を保存"
    IDC_LAYOUT_ALWAYS_SHOW_WHO = 1006, // "入場者リストを常に表示"
    IDC_LAYOUT_HALF = 1007,            // "画面の1/2"
    IDC_LAYOUT_TWO_THIRDS = 1008,      // "画面の2/3"
};

// CConnectSetDlg, "接続設定".
enum : int {
    IDC_CONNECTION_SERVER_NAME = 1010, // "サーバー名"
    IDC_CONNECTION_PORT = 1011,        // "ポート"
    IDC_CONNECTION_LOGIN_NAME = 1012,  // "ログイン名"
    IDC_CONNECTION_PASSWORD = 1013,    // "パスワード"
    IDC_CONNECTION_SAVE = 1014,        // "変更を保存"
};

// CSettingDlg, "環境設定".
enum : int {
    IDC_SETTING_CLIENT_CLOCK = 1053,          // "クライアントクロックを使う"
    IDC_SETTING_TWO_CLICK_MOVE = 1054,        // "着手時、２回クリックする"
    IDC_SETTING_SOUND_ON_MOVE = 1055,         // "着手時に音を鳴らす"
    IDC_SETTING_SOUND_ON_MESSAGE = 1056,      // "メッセージ受信時に音を鳴らす"
    IDC_SETTING_SOUND_ON_TIME_WARNING = 1057, // "サーバーからの時間切れ警告時に音を鳴らす"
    IDC_SETTING_BYOYOMI_TIME = 1058,          // "秒読み(分/25手)"
    IDC_SETTING_CONSIDER_TIME = 1059,         // "考慮時間"
    IDC_SETTING_MAIN_TIME = 1060,             // "持ち時間"
    IDC_SETTING_NO_IME_CONTROL = 1066,        // "IMEを自動制御しない"
};

// COptionsDlg, "オプション": the options kept in "sabrel.ini".
enum : int {
    IDC_OPTIONS_RECONNECT = 1100,
    IDC_OPTIONS_NOTIFY_TELL = 1101,
    IDC_OPTIONS_NOTIFY_MATCH_REQUEST = 1102,
    IDC_OPTIONS_NOTIFY_OPPONENT_MOVE = 1103,
    IDC_OPTIONS_NOTIFY_GAME_END = 1104,
};

// CBoardCtrlDlg, the board control panel "碁盤コントロール".
enum : int {
    IDC_PANEL_FIRST = 1019,     // "|<"
    IDC_PANEL_BACK10 = 1020,    // "<<"
    IDC_PANEL_BACK = 1021,      // "<"
    IDC_PANEL_FORWARD = 1022,   // ">"
    IDC_PANEL_FORWARD10 = 1023, // ">>"
    IDC_PANEL_LAST = 1024,      // ">|"
    IDC_PANEL_MOVE_NO = 1025,   // the move number shown
    IDC_PANEL_PASS = 1026,      // "パス"
    IDC_PANEL_DONE = 1027,      // "整地終了"
    IDC_PANEL_RESIGN = 1028,    // "投了"
    IDC_PANEL_ADJOURN = 1030,   // "中断要請"
    IDC_PANEL_UNDO = 1031,      // "待ったしてあげる"
    IDC_PANEL_STATUS = 1033,    // what the move shown was
    IDC_PANEL_HANDICAP = 1045,  // "置石"
    IDC_PANEL_KOMI = 1046,      // "コミ"
    IDC_PANEL_CURSOR = 1067,    // "カーソル座標"
};

// The panel's small dialogs, which ask for one value each: CDoneDlg "done" (a board number), and
// CInputIntDlg and CInputFloatDlg "数値の入力".
enum : int {
    IDC_INPUT_VALUE = 1033,
    IDC_INPUT_PROMPT = 1047, // the number dialogs' prompt
};

// CBoardSelectDlg, "観戦碁盤選択": the observed boards to choose from.
enum : int {
    IDC_BOARD_SELECT_LIST = 1032,
};

// CMatchDlg: the match request the user sends.
enum : int {
    IDC_MATCH_OPPONENT = 1012,      // "相手"
    IDC_MATCH_KIND = 1037,          // "種類"
    IDC_MATCH_COLOR = 1038,         // "色"
    IDC_MATCH_MAIN_TIME = 1039,     // "持ち時間"
    IDC_MATCH_SIZE = 1040,          // "サイズ"
    IDC_MATCH_BYOYOMI_TIME = 1041,  // "秒読み"
    IDC_MATCH_CONSIDER_TIME = 1042, // "考慮時間"
};

// CReceiveMatchDlg: a match request received.
enum : int {
    IDC_RECEIVE_MATCH_NAME = 1012,          // "名前"
    IDC_RECEIVE_MATCH_CONSIDER_TIME = 1033, // "考慮時間"
    IDC_RECEIVE_MATCH_COLOR = 1038,         // "手番"
    IDC_RECEIVE_MATCH_TIME = 1039,          // "持ち時間"
    IDC_RECEIVE_MATCH_SIZE = 1040,          // "碁盤サイズ"
    IDC_RECEIVE_MATCH_BYOYOMI = 1052,       // "秒読み"
};

// CChannelDlg: a channel number and three actions; each action ends the dialog with its id.
enum : int {
    IDC_CHANNEL_NUMBER = 1033,
    IDC_CHANNEL_ENTER_LEAVE = 1034, // "入退室"
    IDC_CHANNEL_SET_PARTNER = 1035, // "会話相手に設定"
    IDC_CHANNEL_LIST = 1036,        // "一覧表示"
};

// CCommandDlg and CCommand2Dlg, "コマンド": a prompt and one or two labelled arguments.
enum : int {
    IDC_COMMAND_PROMPT = 1033,
    IDC_COMMAND_VALUE = 1061,
    IDC_COMMAND2_PROMPT = 1033,
    IDC_COMMAND2_VALUE1 = 1059,
    IDC_COMMAND2_LABEL1 = 1063,
    IDC_COMMAND2_LABEL2 = 1064,
    IDC_COMMAND2_VALUE2 = 1065,
};
