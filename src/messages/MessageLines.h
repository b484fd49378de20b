#pragma once
// The chat lines of the server read into plain values: tells (24), channel messages (32), says
// (19) and the two lines of a kibitz (11). Positions count characters of the decoded line from 0;
// every text keeps the line's CR LF. Missing delimiters give short or empty parts, never none.
#include <QString>

// "24 *alice*: hello": the name between "24 *" and "*:", the message after the first ":".
struct STell {
    QString strName;
    QString strMessage;
};
STell ParseTell(const QString &line);

// "32 5:alice: hello": channel, sender and message between the first two colons.
struct SChannelMessage {
    QString strChannel;
    QString strSender;
    QString strMessage;
};
SChannelMessage ParseChannelMessage(const QString &line);

// "19 *bob*: hi": the whole text after the code.
QString ParseSay(const QString &line);

// "11 Kibitz alice [ 5k]: Game bob vs carol [12]": the name part, from 10 up to and including
// the first ":", and the game number after the first "[" that follows it (0 when none).
struct SKibitzHeader {
    QString strName;
    int nGame = 0;
};
SKibitzHeader ParseKibitzHeader(const QString &line);

// "11    text": the text line of a kibitz, after its code.
QString ParseKibitzText(const QString &line);
