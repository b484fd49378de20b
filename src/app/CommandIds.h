#pragma once

// The settings dialogs: the "設定" menu.
enum : int {
    ID_FONT_SETTINGS = 32772,        // "フォント"
    ID_LAYOUT = 32773,               // "画面レイアウト"
    ID_CONNECT_SETTINGS = 32775,     // "接続設定"
    ID_ENVIRONMENT_SETTINGS = 32776, // "環境設定"
};

// The command ids of the server commands: the "コマンド" menu, the tool bar and the view's
// command routing all name them.
enum : int {
    ID_SGF = 32780,
    ID_MAIL_ME = 32781,
    ID_RECORD = 32782,
    ID_HELP = 32794,
    ID_REQUEST = 32795,
    ID_TEMPO = 32796,
    ID_CANCEL = 32797,
    ID_VARS = 32809,
    ID_LOAD = 32816,
    ID_STORED = 32818,
};

// The who list's pop-up menu has these besides ID_VARS, ID_RECORD, ID_SGF and ID_LOAD.
enum : int {
    ID_STATS = 32811,        // "情報(stats)"
    ID_STORED_GAMES = 32814, // "中断対局一覧(stored)", sent at once without a dialog
    ID_MATCH = 32815,        // "対局(match)"
};

// Game records: the "ファイル" menu and the board's context menu.
enum : int {
    ID_OPEN_RECORD = 32840,
    ID_SAVE_RECORD = 32841,
};

// The program's own commands, which the server command menu does not have.
enum : int {
    ID_OPTIONS = 32900,     // "設定" -> "オプション...": the options kept in "sabrel.ini"
    ID_FIRST_STEPS = 32901, // "ヘルプ" -> "はじめての方へ...": how to play, watch and step through
};

// The frame's standard commands: items of the file, edit, view and help menus, and the document
// accelerators.
enum : int {
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_SAVE = 57603,
    ID_EDIT_COPY = 57634,
    ID_EDIT_CUT = 57635,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_UNDO = 57643,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
    ID_VIEW_TOOLBAR = 59392,
};
