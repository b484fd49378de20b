#pragma once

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
