#pragma once

// The ids of the main view's controls, from IDC_COMMAND up to IDC_RANK_HIGH. Each control carries its
// id (platform/ControlId.h); the view's command, layout and font tables are keyed by it.
enum : int {
    IDC_COMMAND = 101,         // m_editCommand, the command line
    IDC_LOGIN_NAME = 102,      // m_editLoginName
    IDC_PASSWORD = 103,        // m_editPassword
    IDC_CONNECT = 104,         // m_btnConnect, "接続" / "切断"
    IDC_OUTPUT = 105,          // m_editOutput, the server output pane
    IDC_WHO_LIST = 106,        // m_listWho
    IDC_TELL_INPUT = 107,      // m_editTellInput
    IDC_CONVERSATION = 109,    // m_editConversation
    IDC_WHO_REFRESH = 110,     // m_btnWhoRefresh, "更新"
    IDC_STATS = 111,           // m_btnStats, "情報"
    IDC_MATCH = 112,           // m_btnMatch, "対局"
    IDC_GAMES_LIST = 113,      // m_listGames
    IDC_GAMES_REFRESH = 114,   // m_btnGamesRefresh, "更新"
    IDC_OBSERVE = 115,         // m_btnObserve, "観戦開始＆中止"
    IDC_INFO = 116,            // m_editInfo, the information pane
    IDC_SCREEN = 117,          // m_btnScreen, "碁盤画面" / "情報画面"
    IDC_PLAY_BOARD = 118,      // m_btnPlayBoard, "対局碁盤"
    IDC_OBSERVED_BOARD = 119,  // m_btnObservedBoard, "観戦碁盤"
    IDC_CHOOSE_OBSERVED = 120, // m_btnChooseObserved, "観戦選択"
    IDC_BOARD_INPUT = 121,     // m_editBoardInput
    IDC_BOARD_CHAT = 122,      // m_editBoardChat, the board's conversation pane
    IDC_MESSAGE_LIST = 123,    // m_listMessages
    IDC_CHANNEL = 125,         // m_btnChannel, "ﾁｬﾝﾈﾙ"
    IDC_SEARCH = 127,          // m_editSearch, "サーチ"
    IDC_RANK_LOW = 128,        // m_comboRankLow, the weakest rank the who list shows
    IDC_RANK_HIGH = 129,       // m_comboRankHigh, the strongest
};
