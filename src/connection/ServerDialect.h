#pragma once
// The server's dialect, learnt from its login banner, and the command forms that differ by it.
// QtCore only, so every form can be checked without a window or a socket.

#include <QString>
#include <QStringView>

enum class EServerDialect {
    Classic, // the client's own forms: ematch, fmatch, four-number match, vars, term J
    Nngs,    // the No Name Go Server: three-number match only, variables, no term J
};

// The dialect a line from the server shows, or Classic when the line names no known server.
// NNGS says who it is first thing (its welcome) and again after the password (its version).
EServerDialect DialectOfBannerLine(QStringView line);

// What the request dialog offers: 0 rated with automatic handicap (ematch), 1 free (fmatch),
// 2 manual handicap (match).
bool DialectHasMatchKind(EServerDialect dialect, int nKind);

// The command word a server knows for a command of the client's command menu ("vars",
// "record", ...), or an empty string when the server has no such command.
QString DialectCommandWord(EServerDialect dialect, const QString &strWord);

// Whether "term J" belongs to the login lines.
bool DialectSendsTermJ(EServerDialect dialect);

// The request the dialog composes. nColor 0 black, 1 white.
struct SMatchRequest {
    QString strName;
    int nKind = 0;
    int nColor = 0;
    int nSize = 19;
    int nMainTime = 0;
    int nByoyomiTime = 0;
    int nConsiderTime = 0;
};

// The request line, or an empty string for a kind the server does not have.
QString ComposeMatchRequest(EServerDialect dialect, const SMatchRequest &request);

// The answer to a received request line ("9 Use <match alice W 19 10 10> or <decline alice> ...").
// Accepting sends the server's own proposal when the line carries one, so the server gets back
// the terms it offered; otherwise "match NAME".
QString AcceptCommand(QStringView requestLine, const QString &strName);
QString DeclineCommand(const QString &strName);
