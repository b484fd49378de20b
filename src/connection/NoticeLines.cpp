/*
 * Classifies one received line by its leading code and known texts, and pulls the word out of a
 * thinking-time notice. Both functions work from their argument alone and keep no state between
 * lines.
 */
#include "connection/NoticeLines.h"

#include "text/LineCut.h"

SNoticeLine ParseNoticeLine(const QString &line) {
    SNoticeLine n;
    n.strText = CutFrom(line, 2);
    n.bInfo = StartsWith(line, "9 ");
    // The longer "9 " headers must be tested before the bare "9 ", which would otherwise take them
    // all as Info.
    if (StartsWith(line, "9 Date     Winner        Rank"))
        n.eKind = SNoticeLine::ResultsHeader;
    else if (StartsWith(line, "9 Player:"))
        n.eKind = SNoticeLine::PlayerHeader;
    else if (StartsWith(line, "9 Channel "))
        n.eKind = SNoticeLine::ChannelHeader;
    else if (line.startsWith(QStringView(u"9  -- Enter/Return キーで続きを表示します --")))
        n.eKind = SNoticeLine::PagingPrompt;
    else if (StartsWith(line, "9 "))
        n.eKind = SNoticeLine::Info;
    else if (StartsWith(line, "43 "))
        n.eKind = SNoticeLine::Block43;
    else if (StartsWith(line, "8 File"))
        n.eKind = SNoticeLine::FileMarker;
    else if (StartsWith(line, "22 "))
        n.eKind = SNoticeLine::Status22;
    return n;
}

std::optional<QString> ParseThinkingTime(const QString &line) {
    if (!StartsWith(line, "9 ") || !line.contains(QStringView(u"追加考慮時間")))
        return std::nullopt;
    // A line without that first space has no word.
    const qsizetype p = line.indexOf(QLatin1Char(' '), 2);
    const qsizetype q = p < 0 ? -1 : line.indexOf(QLatin1Char(' '), p + 1);
    // With spaces at 8 and 11, the word starts at 9 and is 2 long; a word that no space follows
    // yields an empty string.
    return q > 0 ? Cut(line, p + 1, q - p - 1) : QString();
}
