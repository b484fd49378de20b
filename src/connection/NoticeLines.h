#pragma once
// The server's notices read into plain values: the lines of the multi-line blocks collected in the
// information pane, the paging prompt and the thinking-time notice.
#include <QString>

#include <optional>

struct SNoticeLine {
    enum EKind {
        Other,         // none of the below
        Info,          // "9 " and none of the 9-headers below
        ResultsHeader, // "9 Date     Winner        Rank"
        PlayerHeader,  // "9 Player:"
        ChannelHeader, // "9 Channel "
        PagingPrompt,  // "9  -- Enter/Return キーで続きを表示します --"
        Block43,       // "43 "
        FileMarker,    // "8 File"
        Status22,      // "22 ": the status block after a scored game
    } eKind = Other;
    bool bInfo = false; // the line begins with "9 ", whatever its kind
    // The line less its first two characters: the code and its space for the one-digit codes,
    // the code alone for two digits (so a code-43 line keeps its space).
    QString strText;
};
SNoticeLine ParseNoticeLine(const QString &line);

// A "9 " line that contains "追加考慮時間": the word between the first space at or after
// position 2 and the next space; empty when there is no such word. Nothing for other lines.
std::optional<QString> ParseThinkingTime(const QString &line);
