#pragma once
// The match-request lines of the server read into plain values.
#include <QString>

// "9 Use <match alice W 19 1 10> or <decline alice> to respond.": the words after "<match ",
// up to the ">" (or the line's end): name, the colour the receiving user would play, size, main
// time, byo-yomi. Missing words stay empty.
struct SMatchRequestLine {
    QString strName;
    QString strColor; // the colour word as sent: B or W (anything not starting with B is white)
    QString strSize;
    QString strTime;
    QString strByoyomi;
    QString strProposal; // "match alice W 19 1 10": the server's own accept, between "<" and ">";
                         // empty when the line does not close it
};
SMatchRequestLine ParseMatchRequest(const QString &line);

// NNGS's first line of a request: "9 Match [19x19] in 10 minutes requested with alice as Black."
// (alice's colour; the receiver plays the other one).
struct SMatchOffer {
    bool bOffer = false; // the line has this form
    int nSize = 0;
    int nMinutes = 0;
    QString strName;
    QString strColor; // the requester's colour word, as sent
};
SMatchOffer ParseMatchOffer(const QString &line);
