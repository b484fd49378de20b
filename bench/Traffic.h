/*
 * Builds a stream from counts and formulas rather than from a running model of the server.
 * MakeTraffic hands an STrafficMix to CTrafficGenerator, whose Make writes the listings, shuffles
 * the events, starts the observed games and lets each event append its lines. Names and ranks come
 * from indexes, and game g has players 2g and 2g + 1 in the listing, the headers, the kibitzes and
 * the match notices. Between events just the generator's seed, the observed games and the turn
 * among them carry over; notices of people leaving or games ending change nothing.
 */
#pragma once
// A day of server traffic in the formats the client reads, encoded in code page 932: the who and
// games listings, observed games with a header before every move, tells, says, channel messages
// and kibitzes with Japanese text, information blocks, announcements and plain output lines.
// Deterministic, so two runs feed the same bytes.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "text/Cp932.h"

// Counts for one stream. nWhoPlayers also bounds the players whom SomePlayer draws, and nGamesRows
// the games named in end and match notices, so each must be at least 1. Kibitzes draw from the
// observed games, so messages need at least one of those too.
struct STrafficMix {
    int nWhoPlayers = 5000;
    int nGamesRows = 1000;
    int nObservedGames = 50;
    int nMovesPerGame = 250;
    int nMessages = 10000;
    int nPlainLines = 100000;
    int nInfoBlocks = 400;
    int nAnnouncements = 4000;
    // How often the who and games listings are asked for again.
    int nListings = 1;

    // The mix scaled by f: more of everything in the same proportions. A game has at most 350
    // moves, so later moves of a long day stay on free points.
    static STrafficMix Scaled(double f) {
        STrafficMix m;
        // Rounds to the nearest count but never below 1, so a tiny mix still has each kind: at f =
        // 0.001 the 400 information blocks give 0.9, cut to 0 and raised to 1.
        auto scale = [f](int n) { return std::max(1, int(n * f + 0.5)); };
        // The cap is reached at f = 1.4, where 250 moves become 350. It stays below the 361 points
        // of a board, so NextMove never comes round to a point again. The sizes of the listings
        // and the number of observed games are not scaled.
        m.nMovesPerGame = std::min(350, scale(m.nMovesPerGame));
        m.nMessages = scale(m.nMessages);
        m.nPlainLines = scale(m.nPlainLines);
        m.nInfoBlocks = scale(m.nInfoBlocks);
        m.nAnnouncements = scale(m.nAnnouncements);
        // Rounds up for steps of a thousandth or more: 1 gives 1, 1.5 gives 2 and 0.2 gives 1.
        m.nListings = std::max(1, int(f + 0.999));
        return m;
    }
};

class CTrafficGenerator {
public:
    explicit CTrafficGenerator(const STrafficMix &mix) : m_mix(mix) {}

    // Needs a new generator for each stream, as m_games and the seed carry on from whatever was
    // made before; MakeTraffic provides one.
    QByteArray Make() {
        QString text;
        QByteArray out;
        auto flush = [&] {
            out += Utf16ToCp932(text);
            text.clear();
        };
        // The first listing opens the stream, so the shuffled events hold one fewer than
        // nListings. That makes 1 the lowest value allowed, as -1 cast to size_t would be huge.
        Listings(text);
        // Every kind of event spread evenly over the day, in a shuffled order.
        enum EKind : uint8_t { Move, Message, Plain, Info, Announce, Listing };
        std::vector<uint8_t> events;
        // As many Move events as all observed games have moves together. NextMove takes the games
        // in turn, so each ends up with exactly nMovesPerGame. The cast comes before the
        // multiplication, so the product is not limited to int.
        events.insert(events.end(), size_t(m_mix.nObservedGames) * m_mix.nMovesPerGame, Move);
        events.insert(events.end(), size_t(m_mix.nMessages), Message);
        events.insert(events.end(), size_t(m_mix.nPlainLines), Plain);
        events.insert(events.end(), size_t(m_mix.nInfoBlocks), Info);
        events.insert(events.end(), size_t(m_mix.nAnnouncements), Announce);
        events.insert(events.end(), size_t(m_mix.nListings - 1), Listing);
        // The same backward shuffle as in CBusyTraffic, drawn from this generator's own seed. An
        // empty or single-entry list passes through unchanged.
        for (size_t i = events.size(); i > 1; --i)
            std::swap(events[i - 1], events[Next(uint32_t(i))]);
        // The observed games are started early, before their moves come.
        for (int g = 0; g < m_mix.nObservedGames; ++g)
            StartObserving(text, g);
        for (uint8_t e : events) {
            switch (e) {
            case Move:
                NextMove(text);
                break;
            case Message:
                Messages(text);
                break;
            case Plain:
                PlainLine(text);
                break;
            case Info:
                InfoBlock(text);
                break;
            case Announce:
                Announcement(text);
                break;
            default:
                Listings(text);
                break;
            }
            // Encoding in batches keeps the UTF-16 text small while the much larger result grows.
            // The test comes after a whole event, so no line is split between two batches.
            if (text.size() > 1024 * 1024)
                flush();
        }
        flush();
        return out;
    }

private:
    // Returns 0 to n - 1 from the upper bits of the state; n must not be 0. Each call advances the
    // seed, so adding or removing a draw anywhere changes what follows it in the stream.
    uint32_t Next(uint32_t n) {
        m_nSeed = m_nSeed * 6364136223846793005ULL + 1442695040888963407ULL;
        return uint32_t(m_nSeed >> 33) % n;
    }
    static QString Fit(const QString &s, int n, bool bRight = false) {
        return bRight ? s.rightJustified(n, u' ') : s.leftJustified(n, u' ');
    }
    // Names of 4 to 10 letters and digits, each index its own name, as varied as real ones.
    QString Player(int i) const {
        // One syllable for each base-16 digit of the index, lowest first: 14 gives "noka" and 15
        // "taka". An index from 256 on gets a third syllable, one from 4096 on also a number. Up
        // to 40,959 that number is a single digit, so the cut to 10 characters loses nothing.
        static const char *const kSyllables[] = {"ka", "ri",  "mo", "to", "shi", "ne", "ra", "yu",
                                                 "ha", "zen", "go", "mi", "ku",  "sa", "no", "ta"};
        QString name =
            QString::fromLatin1(kSyllables[i % 16]) + QString::fromLatin1(kSyllables[(i / 16) % 16]);
        if (i >= 256)
            name += QString::fromLatin1(kSyllables[(i / 256) % 16]);
        if (i >= 4096)
            name += QString::number(i / 4096);
        return name.left(10);
    }
    QString Rank(int i) const {
        static const char *const kRanks[] = {"NR", "30k", "15k", "5k", "1k", "1d", "3d", "7d", "2p"};
        return QString::fromLatin1(kRanks[i % 9]);
    }
    QString Japanese() {
        static const char16_t *const kPhrases[] = {
            u"こんにちは、よろしくお願いします。",
            u"いい手ですね",
            u"右上の攻め合いはどうなりましたか？",
            u"ありがとうございました。また打ちましょう",
            u"練習チャンネルへようこそ",
            u"ヨセで逆転されました……",
            u"定石通りです",
            u"次は九路盤で一局どうですか",
        };
        return QString::fromUtf16(kPhrases[Next(8)]);
    }
    // Draws from the same indexes that Listings prints, so the name is one shown in the who
    // listing.
    int SomePlayer() { return int(Next(uint32_t(m_mix.nWhoPlayers))); }

    void Listings(QString &t) {
        t += u"27  Info       Name       Idle   Rank |  Info       Name       Idle   Rank\r\n";
        static const char16_t kStatus[] = u"  !XQSg";
        // One player's half of a row. The status and idle time are drawn anew in each listing,
        // while name, rank and game number follow from i. With a game number of up to two digits
        // it is 34 characters wide.
        auto half = [&](int i) {
            QString s = QStringLiteral(" ");
            s += QChar(kStatus[Next(7)]);
            s += u" --   ";
            // Every third player shows a game number made from the index, 1 for player 0 and 4 for
            // player 3; it is not looked up among the games.
            s += i % 3 == 0 ? Fit(QString::number(i % 1000 + 1), 2, true) : QStringLiteral("--");
            s += u' ';
            s += Fit(Player(i), 11);
            s += Fit(QString::number(Next(60)) + u's', 6, true);
            s += u' ';
            s += Fit(Rank(i), 3, true);
            s += u"  ";
            return s;
        };
        for (int i = 0; i < m_mix.nWhoPlayers; i += 2) {
            QString row = QStringLiteral("27  ") + half(i) + QStringLiteral("|  ");
            if (i + 1 < m_mix.nWhoPlayers)
                row += half(i + 1) + u' ';
            // A full row is 4 + 34 + 3 + 34 + 1 = 76 characters. The padding brings the last row
            // of an odd count, which has no right half, to the same width; a longer row stays as
            // it is.
            t += row.leftJustified(76, u' ') + QStringLiteral("\r\n");
        }
        t += QStringLiteral("27                 ******** %1 Players %2 Total Games ********\r\n")
                 .arg(m_mix.nWhoPlayers)
                 .arg(m_mix.nGamesRows);
        t += u"1 5\r\n";
        t += u"7 [##]  white name [ rk ]      black name [ rk ] (Move size H Komi BY FR) (###)\r\n";
        for (int g = 1; g <= m_mix.nGamesRows; ++g) {
            QString row = QStringLiteral("7 [") + Fit(QString::number(g), 2, true) + QStringLiteral("] ");
            // The pair follows from the number, so game 7 has players 14 and 15, "noka" and
            // "taka", here and in Header alike.
            row += Fit(Player(2 * g), 11, true) + QStringLiteral(" [") + Fit(Rank(g), 3, true) +
                   QStringLiteral(" ] vs. ");
            row += Fit(Player(2 * g + 1), 11, true) + QStringLiteral(" [") + Fit(Rank(g + 3), 3, true) +
                   QStringLiteral(" ] (");
            row +=
                Fit(QString::number(Next(300)), 3, true) + u' ' + Fit(QStringLiteral("19"), 4, true) + u' ';
            row += Fit(QString::number(Next(5)), 2, true) + u' ' + Fit(QStringLiteral("6.5"), 4, true) + u' ';
            row += Fit(QString::number(10), 2, true) + QStringLiteral("  I) (") +
                   Fit(QString::number(Next(20)), 3, true) + u')';
            t += row + QStringLiteral("\r\n");
        }
        t += u"1 5\r\n";
    }

    // An observed game: game numbers 1 to 50 of the listing, each with its own order of points.
    struct SGame {
        int nNumber = 0;
        int nMoves = 0;
        std::vector<uint16_t> points;
    };
    // Captures and clocks are computed from nMoves: after 100 moves White shows 11 and 1100, Black
    // 9 and 1080. With at most 350 moves the clocks stay positive.
    QString Header(const SGame &g) {
        return QStringLiteral("15 Game %1 I: %2 (%3 %4 %5) vs %6 (%7 %8 %9)\r\n")
            .arg(QString::number(g.nNumber), Player(2 * g.nNumber), QString::number(g.nMoves / 9),
                 QString::number(1200 - g.nMoves), QString::number(-1), Player(2 * g.nNumber + 1),
                 QString::number(g.nMoves / 11), QString::number(1180 - g.nMoves), QString::number(-1));
    }
    // Game i takes number i + 1, so the observed games are the first rows of the games listing.
    // They start with no moves, so a header alone is enough.
    void StartObserving(QString &t, int i) {
        SGame g;
        g.nNumber = i + 1;
        for (uint16_t p = 0; p < 361; ++p)
            g.points.push_back(p);
        // Shuffles the 361 points into this game's own order of play. Each point occurs once, so
        // moves do not repeat a point until all are used.
        for (size_t k = g.points.size(); k > 1; --k)
            std::swap(g.points[k - 1], g.points[Next(uint32_t(k))]);
        t += u"9 Adding game to observation list.\r\n";
        t += Header(g);
        t += u"1 5\r\n";
        m_games.push_back(std::move(g));
    }
    void NextMove(QString &t) {
        // Round robin over the games that still have moves to come.
        SGame &g = m_games[m_nNextGame++ % m_games.size()];
        // The point is a single number, column p % 19 and row p / 19 + 1: 60 gives column 3, D,
        // and row 4, so "D4". The modulo keeps the index in range for a mix with more than 361
        // moves in a game.
        const uint16_t p = g.points[size_t(g.nMoves) % g.points.size()];
        static const char kLetters[] = "ABCDEFGHJKLMNOPQRST";
        t += Header(g);
        t += QStringLiteral("15 %1(%2): %3%4\r\n")
                 .arg(QString::number(g.nMoves).rightJustified(3, u' '),
                      g.nMoves % 2 ? QStringLiteral("W") : QStringLiteral("B"))
                 .arg(QLatin1Char(kLetters[p % 19]))
                 .arg(p / 19 + 1);
        // Raised after both lines are written, so header and move carry the same number. Moves
        // count from 0, which makes the even ones Black's.
        ++g.nMoves;
    }

    void Messages(QString &t) {
        const QString name = Player(SomePlayer());
        switch (Next(4)) {
        case 0:
            t += QStringLiteral("24 *%1*: %2\r\n").arg(name, Japanese());
            break;
        case 1:
            t += QStringLiteral("32 %1:%2: %3\r\n").arg(QString::number(Next(3) + 1), name, Japanese());
            break;
        case 2:
            t += QStringLiteral("19 *%1*: %2\r\n").arg(name, Japanese());
            break;
        default: {
            // Chosen from the observed games, whose numbers run from 1 to m_games.size(), so a
            // kibitz belongs to a game the client is following.
            const int g = int(Next(uint32_t(m_games.size()))) + 1;
            t += QStringLiteral("11 Kibitz %1 [ %2 ]: Game %3 vs %4 [%5]\r\n11    %6\r\n")
                     .arg(name, Rank(g), Player(2 * g), Player(2 * g + 1), QString::number(g), Japanese());
            break;
        }
        }
    }

    void PlainLine(QString &t) {
        switch (Next(5)) {
        case 0:
            t += QStringLiteral("9 %1\r\n").arg(Japanese());
            break;
        case 1:
            t += QStringLiteral("9 Game %1: %2 vs %3 has %4 moves so far.\r\n")
                     .arg(QString::number(Next(1000) + 1), Player(SomePlayer()), Player(SomePlayer()),
                          QString::number(Next(300)));
            break;
        case 2:
            // A line without a number in front, unlike the other cases here.
            t += QStringLiteral("   %1  %2  %3  %4  %5\r\n")
                     .arg(Player(SomePlayer()), Player(SomePlayer()), Player(SomePlayer()),
                          Player(SomePlayer()), Player(SomePlayer()));
            break;
        case 3:
            t += QStringLiteral("5 Cannot find player %1.\r\n").arg(Player(SomePlayer()));
            break;
        default:
            t += QStringLiteral("9 Setting your '%1' to be %2.\r\n")
                     .arg(Next(2) ? QStringLiteral("open") : QStringLiteral("looking"),
                          Next(2) ? QStringLiteral("True") : QStringLiteral("False"));
            break;
        }
        // A prompt follows about one line in eight, so plain lines mostly arrive in runs without
        // one between them.
        if (Next(8) == 0)
            t += u"1 5\r\n";
    }

    // Five kinds of answer of several lines, each closed by the prompt after the switch. Markers
    // such as %1 that occur more than once in a text are all replaced by the same argument.
    void InfoBlock(QString &t) {
        const QString name = Player(SomePlayer());
        switch (Next(5)) {
        case 0:
            t += QStringLiteral("9 Player:      %1\r\n9 Game:        go (1)\r\n9 Language:    default\r\n"
                                "9 Rating:      %2    0\r\n9 Rated Games:     42\r\n9 Rank:  %2  21\r\n"
                                "9 Wins:            23\r\n9 Losses:          19\r\n9 Playing in game:  -\r\n"
                                "9 Info:  %3\r\n9 Full Name:   %1\r\n")
                     .arg(name, Rank(SomePlayer()), Japanese());
            break;
        case 1:
            t += QStringLiteral("43 Variables of %1:\r\n43  client      True\r\n43  open        True\r\n"
                                "43  looking     False\r\n43  kibitz      True\r\n")
                     .arg(name);
            break;
        case 2:
            t += QStringLiteral("9 Channel %1 Title: 練習チャンネル %1\r\n9 Channel %1: %2 %3 %4\r\n")
                     .arg(QString::number(Next(3) + 1), name, Player(SomePlayer()), Player(SomePlayer()));
            break;
        case 3:
            t += u"9 Date     Winner        Rank  Loser         Rank  Result\r\n";
            for (int i = 0; i < 8; ++i)
                t += QStringLiteral("9 04-%1    %2        %3    %4        %5    W+Resign\r\n")
                         .arg(QString::number(10 + i), name, Rank(i), Player(SomePlayer()), Rank(i + 2));
            break;
        default:
            t += u"8 File\r\n";
            for (int i = 0; i < 12; ++i)
                t += QStringLiteral("  %1 %2\r\n").arg(QString::number(i), Japanese());
            t += u"8 File\r\n";
            break;
        }
        t += u"1 5\r\n";
    }

    // Writes notices without touching m_games: an observed game announced as ended goes on
    // receiving moves, and the listings keep their size.
    void Announcement(QString &t) {
        switch (Next(5)) {
        case 0: {
            // Someone leaves and someone else comes; the who list stays about the same size.
            const int i = SomePlayer();
            t += QStringLiteral("21 {%1 has disconnected}\r\n").arg(Player(i));
            t += QStringLiteral("21 {%1 [ %2 ] has connected.}\r\n").arg(Player(i), Rank(i));
            break;
        }
        case 1:
            t += QStringLiteral("21 !%1!: %2\r\n").arg(Player(SomePlayer()), Japanese());
            break;
        case 2: {
            const int g = int(Next(uint32_t(m_mix.nGamesRows))) + 1;
            t += QStringLiteral("21 {Game %1: %2 vs %3 : W+Resign}\r\n")
                     .arg(QString::number(g), Player(2 * g), Player(2 * g + 1));
            break;
        }
        case 3: {
            const int g = int(Next(uint32_t(m_mix.nGamesRows))) + 1;
            t += QStringLiteral("21 {Match %1: %2 [%3] vs. %4 [%5] }\r\n")
                     .arg(QString::number(g), Player(2 * g), Fit(Rank(g), 3, true), Player(2 * g + 1),
                          Fit(Rank(g + 1), 3, true));
            break;
        }
        // An announcement in Japanese, so that not all lines numbered 21 have the English shapes
        // above.
        default:
            t += QStringLiteral("21 ゲーム%1 %2 対 %3 : 白中押し勝ち\r\n")
                     .arg(QString::number(Next(1000) + 1), Player(SomePlayer()), Player(SomePlayer()));
            break;
        }
    }

    STrafficMix m_mix;
    uint64_t m_nSeed = 0x5eed;
    std::vector<SGame> m_games;
    // Counts up without limit and is taken modulo the number of games in NextMove.
    size_t m_nNextGame = 0;
};

// The mix is copied into a new generator, so repeated calls with equal counts start from the same
// seed and return equal bytes.
inline QByteArray MakeTraffic(const STrafficMix &mix) {
    return CTrafficGenerator(mix).Make();
}
