// The dialect's forms, without a socket or a window.
#include <gtest/gtest.h>

#include "connection/ServerDialect.h"
#include "support/QtPrinters.h"

namespace {

// Table-driven checks of the functions that hold what differs between the Classic and Nngs
// servers. A banner line selects the dialect, and that value then decides the text of a match
// request, the word sent for a command and whether TermJ is sent. The answers to a request line
// take no dialect: accepting works from the line itself. Each function is called directly with its
// inputs, so the tests share no state and can run in any order.
TEST(ServerDialect, OnlyNngsOwnLinesNameIt) {
    // Leading spaces and a missing line end are accepted, but the bare name is not enough: it
    // needs the welcome or the version text with it. Anything unrecognised, the empty line
    // included, is Classic.
    const std::pair<const char *, EServerDialect> cases[] = {
        {"----- Welcome to the No Name Go Server (NNGS) -----\r\n", EServerDialect::Nngs},
        {"No Name Go Server (NNGS) version 1.1.22\r\n", EServerDialect::Nngs},
        {"  ----- Welcome to the No Name Go Server (NNGS) -----", EServerDialect::Nngs},
        // A tell or a shout that quotes the name names nothing.
        {"24 *carol*: No Name Go Server (NNGS) version 1.1.22\r\n", EServerDialect::Classic},
        {"21 !x!: ----- No Name Go Server (NNGS)\r\n", EServerDialect::Classic},
        {"No Name Go Server (NNGS)\r\n", EServerDialect::Classic},
        {"9 Welcome to the practice server, bob.\r\n", EServerDialect::Classic},
        {"", EServerDialect::Classic},
    };
    for (const auto &[line, dialect] : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(DialectOfBannerLine(QString::fromLatin1(line)), dialect);
    }
}

TEST(ServerDialect, RequestsInEachDialect) {
    struct Case {
        EServerDialect dialect;
        SMatchRequest request;
        const char *sent;
    };
    const EServerDialect C = EServerDialect::Classic, N = EServerDialect::Nngs;
    // The third value picks the colour, 0 for B and 1 for W. Classic kind 0 sends no colour and
    // puts the size after the two times, so 19, 10, 12 goes out as "10 12 19". Nngs drops the last
    // value: the 7 in bob's first row is never sent.
    const Case cases[] = {
        {C, {"alice", 0, 1, 19, 10, 12, 0}, "ematch alice 10 12 19 0"},
        {C, {"alice", 1, 1, 19, 10, 12, 0}, "fmatch alice W  19 10 12 0"},
        {C, {"alice", 2, 0, 13, 5, 0, 3}, "match alice B  13 5 0 3"},
        {N, {"bob", 2, 0, 19, 10, 10, 7}, "match bob B 19 10 10"},
        {N, {"bob", 2, 1, 9, 0, 5, 0}, "match bob W 9 0 5"},
        {N, {"bob", 0, 0, 19, 10, 10, 0}, ""},
        {N, {"bob", 1, 0, 19, 10, 10, 0}, ""},
        {C, {"bob", 3, 0, 19, 10, 10, 0}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sent);
        EXPECT_EQ(ComposeMatchRequest(c.dialect, c.request), QString::fromLatin1(c.sent));
        // An empty expected text marks a kind the dialect lacks, so both functions must agree on
        // every row.
        EXPECT_EQ(DialectHasMatchKind(c.dialect, c.request.nKind), *c.sent != 0);
    }
}

TEST(ServerDialect, CommandWordsAndTheLogin) {
    // Columns are the word asked for, its Classic form and its Nngs form; an empty form means the
    // dialect has no such command.
    const std::tuple<const char *, const char *, const char *> words[] = {
        {"vars", "vars", "variables"},  {"record", "record", ""}, {"request", "request", ""},
        {"tempo", "tempo", ""},         {"cancel", "cancel", ""}, {"sgf", "sgf", "sgf"},
        {"stored", "stored", "stored"}, {"load", "load", "load"}, {"help", "help", "help"},
    };
    for (const auto &[word, classic, nngs] : words) {
        SCOPED_TRACE(word);
        EXPECT_EQ(DialectCommandWord(EServerDialect::Classic, QString::fromLatin1(word)),
                  QString::fromLatin1(classic));
        EXPECT_EQ(DialectCommandWord(EServerDialect::Nngs, QString::fromLatin1(word)),
                  QString::fromLatin1(nngs));
    }
    EXPECT_TRUE(DialectSendsTermJ(EServerDialect::Classic));
    EXPECT_FALSE(DialectSendsTermJ(EServerDialect::Nngs));
}

TEST(ServerDialect, AnswersToARequestLine) {
    // A complete match proposal in angle brackets is sent back verbatim, terms included. Otherwise
    // the answer is "match " plus the name, which keeps its trailing space when the name is empty.
    const std::tuple<const char *, const char *, const char *> cases[] = {
        {"9 Use <match alice W 19 10 10> or <decline alice> to respond.\r\n", "alice",
         "match alice W 19 10 10"},
        {"9 Use <match bob B 9 0 5>\r\n", "bob", "match bob B 9 0 5"},
        // No whole proposal, or one that is not a match: the plain form.
        {"9 Use <match carol B 9 1 5\r\n", "carol", "match carol"},
        {"9 Use <match \r\n", "", "match "},
        {"9 Use <quit> <match x>\r\n", "x", "match x"},
        {"9 Use <match dave\tW 19 1 1>\r\n", "dave", "match dave"},
    };
    for (const auto &[line, name, accept] : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(AcceptCommand(QString::fromLatin1(line), QString::fromLatin1(name)),
                  QString::fromLatin1(accept));
    }
    EXPECT_EQ(DeclineCommand(QStringLiteral("alice")), QStringLiteral("decline alice"));
    // Unlike accepting, declining without a name leaves no trailing space.
    EXPECT_EQ(DeclineCommand(QString()), QStringLiteral("decline"));
}

} // namespace
