/*
 * Keeps a small model of a server, the players on line and the games running, and turns events
 * into text lines drawn from it. Make fills the model, writes the opening listings and
 * observations, then works through a shuffled list of events. Connects and disconnects change
 * m_online, while game starts, ends and moves change m_games; the listings read both, so they
 * agree with the notices before them. Random choices come from one generator, Next, which starts
 * from a fixed seed. Text gathers as UTF-16 and is encoded in batches into the result.
 */
#pragma once
// Traffic of a busy NNGS server, in its exact line formats and encoded in code page 932: per
// 20 MB about 32,000 connect and 32,000 disconnect notices, 17,000 game starts and 17,000 game
// ends, 34,000 channel lines, 24,000 information lines, 20,000 shouts, 15,000 tells, 2,400 says,
// 900 kibitzes, 9,000 moves of 50 observed games (a header before every move), 10 who listings
// of 4,500 to 5,000 players and 10 games listings of about 1,000 games, 6,000 stats blocks, 2,000
// results files and 1,200 help files; about 15 % of the bytes Japanese. The players on line stay
// between 4,500 and 5,000 and the games near 1,000 throughout, as the listings show them.
// Deterministic, so two runs feed the same bytes.
#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "text/Cp932.h"

class CBusyTraffic {
public:
    // dMb: the size to make, in MB (10^6 bytes), roughly.
    explicit CBusyTraffic(double dMb) : m_dScale(dMb / 20.0) {}

    // The order of filling matters: players come first, since StartGame draws them with
    // Pick(true), which loops until it meets someone on line, and games come before the listings
    // and observations that read them. The opening listings and observations are written whatever
    // size was asked for; the events after them grow with m_dScale.
    QByteArray Make() {
        m_online.assign(kPlayerPool, false);
        for (int i = 0; i < 4750; ++i)
            SetOnline(int(Next(kPlayerPool)), true);
        // Null keeps these games silent, as they count as running before the stream begins. They
        // take the numbers 1 to 1000.
        for (int g = 0; g < 1000; ++g)
            StartGame(nullptr);
        QString text;
        QByteArray out;
        // 5 % above the nominal 20 MB per unit of scale, to spare regrowing the array while
        // batches are appended.
        out.reserve(qsizetype(m_dScale * 21e6));
        auto flush = [&] {
            out += Utf16ToCp932(text);
            text.clear();
        };
        Who(text);
        Games(text);
        // EndGame passes over observed games and NextMove replaces each one it ends, so the number
        // observed stays at kObserved from here on.
        for (int g = 0; g < kObserved; ++g)
            Observe(text);
        // Each kind of event spread evenly over the stream, in a shuffled order.
        enum EKind : uint8_t {
            Connect,
            Disconnect,
            GameStart,
            GameEnd,
            Channel,
            Info,
            Shout,
            Tell,
            Say,
            Kibitz,
            Move,
            WhoList,
            GamesList,
            Stats,
            Results,
            Help,
            kKinds
        };
        // Indexed by EKind, so the numbers have to stand in the order of the enumerators. A new
        // kind needs its enumerator before kKinds, its number at the same place here and a case in
        // the switch, or it falls to the default and writes a help file.
        static constexpr int kPer20Mb[kKinds] = {32000, 32000, 17000, 17000, 34000, 24000, 20000, 15000,
                                                 2400,  900,   9000,  10,    10,    6000,  2000,  1200};
        std::vector<uint8_t> events;
        // Adding 0.5 before the cast rounds to the nearest count. At 2 MB the scale is 0.1, so
        // kibitzes give 90.5, cut to 90, and who listings 1.5, cut to 1. At 0.5 MB who listings
        // give 0.75, cut to 0, so a small stream can lack the rare kinds.
        for (int k = 0; k < kKinds; ++k)
            events.insert(events.end(), size_t(std::max(0.0, kPer20Mb[k] * m_dScale + 0.5)), uint8_t(k));
        // Fisher-Yates shuffle from the back: place i - 1 swaps with one of the first i places,
        // itself included. It draws from Next, so the order follows from the seed.
        for (size_t i = events.size(); i > 1; --i)
            std::swap(events[i - 1], events[Next(uint32_t(i))]);
        for (uint8_t e : events) {
            switch (e) {
            // The count decides along with the kind. At 5,000 either kind makes someone leave, at
            // 4,500 or fewer either makes someone come, and in between each does what it says:
            // with 4,600 on line a Disconnect leaves 4,599.
            case Connect:
            case Disconnect:
                // The count stays within 4,500 to 5,000 whatever the order of the events.
                if (m_nOnline >= 5000 || (e == Disconnect && m_nOnline > 4500))
                    Leave(text);
                else
                    Come(text);
                break;
            // Games are held in a band the same way: a start at 1,050 becomes an end, and an end
            // at 950 becomes a start. With 50 observed, at least 900 games stay unobserved, which
            // the picking loops of EndGame and Observe need in order to finish.
            case GameStart:
                if (m_games.size() < 1050)
                    StartGame(&text);
                else
                    EndGame(text);
                break;
            case GameEnd:
                if (m_games.size() > 950)
                    EndGame(text);
                else
                    StartGame(&text);
                break;
            case Channel:
                text +=
                    QStringLiteral("32 %1:%2: %3\r\n").arg(QString::number(Next(20) + 1), Someone(), Chat());
                break;
            case Info:
                InfoLine(text);
                break;
            case Shout:
                text += QStringLiteral("21 !%1!: %2\r\n").arg(Someone(), Chat());
                break;
            case Tell:
                text += QStringLiteral("24 *%1*: %2\r\n").arg(Someone(), Chat());
                break;
            case Say:
                text += QStringLiteral("19 *%1*: %2\r\n").arg(Someone(), Chat());
                break;
            case Kibitz:
                KibitzLines(text);
                break;
            case Move:
                NextMove(text);
                break;
            case WhoList:
                Who(text);
                break;
            case GamesList:
                Games(text);
                break;
            case Stats:
                StatsBlock(text);
                break;
            case Results:
                ResultsFile(text);
                break;
            default:
                HelpFile(text);
                break;
            }
            // Checked between events, so a batch ends on a whole line. It bounds the UTF-16 text
            // held at once to about a million units plus one event.
            if (text.size() > 1024 * 1024)
                flush();
        }
        flush();
        return out;
    }

private:
    // Well above the 5,000 allowed on line, so at least 7,000 players are off line for Pick(false)
    // to find. Below 40,960 the number that Name appends stays a single digit.
    static constexpr uint32_t kPlayerPool = 12000;
    static constexpr int kObserved = 50;

    // nWhite and nBlack are player indexes, which Name and Rank turn into text. nMoves is both the
    // count of moves made and the number of the next move, as moves count from 0.
    struct SGame {
        int nNumber = 0;
        int nWhite = 0;
        int nBlack = 0;
        int nMoves = 0;
        bool bObserved = false;
    };

    // A linear congruential step that wraps modulo 2^64. The shift drops the low 33 bits, which
    // repeat with short periods in such a generator. The result lies in 0 to n - 1, and n must not
    // be 0.
    uint32_t Next(uint32_t n) {
        m_nSeed = m_nSeed * 6364136223846793005ULL + 1442695040888963407ULL;
        return uint32_t(m_nSeed >> 33) % n;
    }
    // Pads but never cuts: "5k" in width 3 becomes " 5k" on the right, while a text longer than n
    // comes back whole and widens its row.
    static QString Fit(const QString &s, int n, bool bRight = false) {
        return bRight ? s.rightJustified(n, u' ') : s.leftJustified(n, u' ');
    }
    // Names of 2 to 10 letters and digits, each index its own name.
    static QString Name(int i) {
        // The index is read as base-16 digits, lowest first, each choosing a syllable, with the
        // rest above 4095 as a number. For 5000 the digits are 8, 8 and 3 and the rest is 1,
        // giving "hahato1". Three syllables have at most 9 letters, so with a one-digit number the
        // cut to 10 removes nothing.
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
    // Depends on the index alone, so a player has the same rank in notices, listings and stats:
    // 5000 % 9 is 5, hence "1d*".
    static QString Rank(int i) {
        static const char *const kRanks[] = {"NR", "30k", "15k", "5k", "1k*", "1d*", "3d", "7d*", "2p"};
        return QString::fromLatin1(kRanks[i % 9]);
    }
    // The text of a chat line: Japanese eight times in nine, which makes about 15 % of the
    // bytes Japanese once the lists and blocks are counted.
    QString Chat() {
        static const char16_t *const kJapanese[] = {
            u"こんにちは、よろしくお願いします。",
            u"いい手ですね",
            u"右上の攻め合いはどうなりましたか？",
            u"ありがとうございました。また打ちましょう",
            u"練習チャンネルへようこそ",
            u"ヨセで逆転されました……",
            u"定石通りです",
            u"次は九路盤で一局どうですか",
        };
        static const char *const kEnglish[] = {
            "hi all, anyone for a quick 9x9?",
            "thanks for the game",
            "is the server slow tonight or is it me",
            "nice tesuji in game 42, go watch it",
            "lol",
            "who wants to review my last game? I lost a big group in the lower left",
            "gg",
            "does anyone know when the tournament starts",
        };
        const uint32_t r = Next(9);
        return r < 8 ? QString::fromUtf16(kJapanese[r]) : QString::fromLatin1(kEnglish[r % 8]);
    }

    // The count moves only when the state really changes, so setting the same player on line twice
    // counts once and m_nOnline stays equal to the number of true entries in m_online.
    void SetOnline(int i, bool bOn) {
        if (m_online[size_t(i)] != bOn)
            m_nOnline += bOn ? 1 : -1;
        m_online[size_t(i)] = bOn;
    }
    // Draws until a player in the wanted state turns up, so at least one must exist or the loop
    // never ends. With 5,000 of 12,000 on line, Pick(true) takes 2.4 draws on average.
    int Pick(bool bOnline) {
        for (;;) {
            const int i = int(Next(kPlayerPool));
            if (m_online[size_t(i)] == bOnline)
                return i;
        }
    }
    QString Someone() { return Name(Pick(true)); }
    void Come(QString &t) {
        const int i = Pick(false);
        SetOnline(i, true);
        t += QStringLiteral("21 {%1 [%2] has connected.}\r\n").arg(Name(i), Fit(Rank(i), 3, true));
    }
    // The player's games stay in m_games. Games goes on naming the player, while Who lists just
    // those on line.
    void Leave(QString &t) {
        const int i = Pick(true);
        SetOnline(i, false);
        t += QStringLiteral("21 {%1 has disconnected}\r\n").arg(Name(i));
    }

    // A new game takes the lowest free number, as the server's game slots do.
    void StartGame(QString *t) {
        // m_games is sorted by number, so the first place where the number differs from the
        // running n is a gap. With 1, 2 and 4 taken, n stops at 3; without a gap it ends one past
        // the last.
        int n = 1;
        for (const SGame &g : m_games) {
            if (g.nNumber != n)
                break;
            ++n;
        }
        SGame g;
        g.nNumber = n;
        g.nWhite = Pick(true);
        g.nBlack = Pick(true);
        g.nMoves = int(Next(200));
        // Inserting before the first higher number keeps m_games sorted, which the search for a
        // gap above and the row order of Games depend on.
        const auto at = std::lower_bound(m_games.begin(), m_games.end(), n,
                                         [](const SGame &a, int k) { return a.nNumber < k; });
        m_games.insert(at, g);
        if (t)
            *t += QStringLiteral("21 {Match %1: %2 [%3] vs. %4 [%5] }\r\n")
                      .arg(QString::number(n), Name(g.nWhite), Fit(Rank(g.nWhite), 3, true), Name(g.nBlack),
                           Fit(Rank(g.nBlack), 3, true));
    }
    QString Result() {
        switch (Next(4)) {
        case 0:
            return QStringLiteral("White resigns. W 0.5 B 3.0");
        case 1:
            return QStringLiteral("Black resigns.");
        case 2:
            return QStringLiteral("Black forfeits on time.");
        default:
            return QStringLiteral("W+Resign");
        }
    }
    void EndGame(QString &t) {
        // Observed games end by their moves, not here.
        size_t k = 0;
        do
            k = Next(uint32_t(m_games.size()));
        while (m_games[k].bObserved);
        // A copy, because the erase below shifts the later games down and a reference would no
        // longer mean this game.
        const SGame g = m_games[k];
        m_games.erase(m_games.begin() + qsizetype(k));
        t += QStringLiteral("21 {Game %1: %2 vs %3 : %4}\r\n")
                 .arg(QString::number(g.nNumber), Name(g.nWhite), Name(g.nBlack), Result());
    }

    // The figures follow from nMoves, so no captures or clocks need storing. After 200 moves White
    // shows 22 and 1000, Black 18 and 980.
    QString Header(const SGame &g) const {
        return QStringLiteral("15 Game %1 I: %2 (%3 %4 -1) vs %5 (%6 %7 -1)\r\n")
            .arg(QString::number(g.nNumber), Name(g.nWhite), QString::number(g.nMoves / 9),
                 QString::number(std::max(0, 1200 - g.nMoves)), Name(g.nBlack),
                 QString::number(g.nMoves / 11), QString::number(std::max(0, 1180 - g.nMoves)));
    }
    // Computes the point from game and move number, so a replay in Observe gives the same moves
    // without storing them. As 97 shares no factor with 361, the first 361 moves of a game fall on
    // different points, and games stop at 250. Game 1, move 0: 7919 % 361 is 338, column 15 is Q
    // and row 17 + 1 is 18, so "Q18". The letters leave out I, as Go coordinates do.
    QString MoveLine(const SGame &g) {
        static const char kLetters[] = "ABCDEFGHJKLMNOPQRST";
        const uint32_t p = (uint32_t(g.nNumber) * 7919u + uint32_t(g.nMoves) * 97u) % 361u;
        return QStringLiteral("15 %1(%2): %3%4\r\n")
            .arg(QString::number(g.nMoves).rightJustified(3, u' '),
                 g.nMoves % 2 ? QStringLiteral("W") : QStringLiteral("B"))
            .arg(QLatin1Char(kLetters[p % 19]))
            .arg(p / 19 + 1);
    }
    // Starts observing a running game that is not observed yet: the server sends the header and
    // the last move, then answers the client's refresh.
    void Observe(QString &t) {
        size_t k = 0;
        do
            k = Next(uint32_t(m_games.size()));
        while (m_games[k].bObserved);
        SGame &g = m_games[k];
        g.bObserved = true;
        // At least 1, so that a last move exists to show below. The earlier count is replaced,
        // which keeps the replay to 60 moves or fewer.
        g.nMoves = int(Next(60)) + 1;
        t += u"9 Adding game to observation list.\r\n";
        t += Header(g);
        SGame last = g;
        --last.nMoves;
        t += MoveLine(last);
        t += u"1 5\r\n";
        // The answer to the refresh the client sends for a new board: the header and every move.
        t += Header(g);
        // Replays moves 0 to nMoves - 1 on the copy, leaving g untouched. With nMoves at 30 the
        // last line is move 29, and NextMove carries on with 30.
        for (last.nMoves = 0; last.nMoves < g.nMoves; ++last.nMoves)
            t += MoveLine(last);
        t += u"1 5\r\n";
    }
    // The next move of one observed game, round robin; a game ends after 250 moves and another
    // is observed in its place.
    void NextMove(QString &t) {
        // Gathered afresh for each move, as games starting and ending shift the positions in
        // m_games.
        std::vector<size_t> observed;
        for (size_t k = 0; k < m_games.size(); ++k) {
            if (m_games[k].bObserved)
                observed.push_back(k);
        }
        if (observed.empty()) {
            Observe(t);
            return;
        }
        SGame &g = m_games[observed[m_nNextObserved++ % observed.size()]];
        t += Header(g);
        t += MoveLine(g);
        if (++g.nMoves < 250)
            return;
        // Copied because g refers into m_games, and the erase below would leave it on another
        // element.
        const SGame ended = g;
        t += QStringLiteral("9 {Game %1: %2 vs %3 : %4}\r\n")
                 .arg(QString::number(ended.nNumber), Name(ended.nWhite), Name(ended.nBlack), Result());
        t += QStringLiteral("21 {Game %1: %2 vs %3 : %4}\r\n")
                 .arg(QString::number(ended.nNumber), Name(ended.nWhite), Name(ended.nBlack), Result());
        m_games.erase(std::find_if(m_games.begin(), m_games.end(),
                                   [&](const SGame &x) { return x.nNumber == ended.nNumber; }));
        // Replaces the ended game without a match notice, so the total stays the same; Observe
        // then brings the observed games back to kObserved.
        StartGame(nullptr);
        Observe(t);
    }

    void KibitzLines(QString &t) {
        const int i = Pick(true);
        const SGame &g = m_games[Next(uint32_t(m_games.size()))];
        t += QStringLiteral("11 Kibitz %1 [%2]: Game %3 vs %4 [%5]\r\n11    %6\r\n")
                 .arg(Name(i), Fit(Rank(i), 3, true), Name(g.nWhite), Name(g.nBlack),
                      QString::number(g.nNumber), Chat());
    }

    void InfoLine(QString &t) {
        switch (Next(4)) {
        case 0:
            t += QStringLiteral("9 %1\r\n").arg(Chat());
            break;
        case 1: {
            const SGame &g = m_games[Next(uint32_t(m_games.size()))];
            t += QStringLiteral("9 Game %1: %2 vs %3 has %4 moves so far.\r\n")
                     .arg(QString::number(g.nNumber), Name(g.nWhite), Name(g.nBlack),
                          QString::number(g.nMoves));
            break;
        }
        case 2:
            t += QStringLiteral("9 Setting your 'open' to be %1.\r\n")
                     .arg(Next(2) ? QStringLiteral("True") : QStringLiteral("False"));
            break;
        default:
            // Pick(false) names someone who really is off line at this point of the stream.
            t += QStringLiteral("9 %1 is not logged in.\r\n").arg(Name(Pick(false)));
            break;
        }
    }

    // One who row half as NNGS prints it: flags, observed game, played game, name, idle, rank.
    QString WhoHalf(int i, int nPlaying) {
        // Two of the six entries are blanks, so a third of the players show no flag. Next(6) stops
        // short of the terminating zero.
        static const char16_t kFlags[] = u"  !XQS";
        QString s;
        s += QChar(kFlags[Next(6)]);
        s += u' ';
        s += Next(8) == 0 ? Fit(QString::number(Next(1000) + 1), 3, true) : QStringLiteral(" --");
        s += nPlaying > 0 ? Fit(QString::number(nPlaying), 5, true) : QStringLiteral("   --");
        s += u' ';
        s += Fit(Name(i), 11);
        // 0 to 59 print as seconds and 60 to 119 as 1 to 60 minutes: 59 gives "59s", 60 gives "1m"
        // and 119 gives "60m", so the text fits the three places.
        const uint32_t idle = Next(120);
        s += Fit(idle < 60 ? QString::number(idle) + u's' : QString::number(idle - 59) + u'm', 3, true);
        s += Fit(Rank(i), 7, true);
        return s;
    }
    void Who(QString &t) {
        // Game number by player index, which saves a search through the games for each player
        // listed. 0 means not playing, as game numbers start at 1; for a player in several games
        // the highest number stands, since m_games is in ascending order.
        std::vector<int> playing(kPlayerPool, 0);
        for (const SGame &g : m_games) {
            playing[size_t(g.nWhite)] = g.nNumber;
            playing[size_t(g.nBlack)] = g.nNumber;
        }
        std::vector<int> names;
        for (int i = 0; i < int(kPlayerPool); ++i) {
            if (m_online[size_t(i)])
                names.push_back(i);
        }
        t += u"27  Info       Name       Idle   Rank |  Info       Name       Idle   Rank\r\n";
        // Two players to a row. With an odd count the last row has its left half alone, without
        // the separator.
        for (size_t k = 0; k < names.size(); k += 2) {
            QString row = QStringLiteral("27  ") + WhoHalf(names[k], playing[size_t(names[k])]);
            if (k + 1 < names.size())
                row += QStringLiteral("  |  ") + WhoHalf(names[k + 1], playing[size_t(names[k + 1])]) +
                       QStringLiteral("   ");
            t += row + QStringLiteral("\r\n");
        }
        t += QStringLiteral("27                 ******** %1 Players %2 Total Games ********\r\n")
                 .arg(QString::number(names.size()), QString::number(m_games.size()));
        t += u"1 5\r\n";
    }
    void Games(QString &t) {
        t += u"7 [##]  white name [ rk ]      black name [ rk ] (Move size H Komi BY FR) (###)\r\n";
        for (const SGame &g : m_games) {
            // "7 [ 1]         bob [ 3k ] vs.       alice [ 5k ] (  6   19  0  0.5 10  I) (  1)"
            QString row =
                QStringLiteral("7 [") + Fit(QString::number(g.nNumber), 2, true) + QStringLiteral("] ");
            row += Fit(Name(g.nWhite), 11, true) + QStringLiteral(" [") + Fit(Rank(g.nWhite), 3, true) +
                   QStringLiteral(" ] vs. ");
            row += Fit(Name(g.nBlack), 11, true) + QStringLiteral(" [") + Fit(Rank(g.nBlack), 3, true) +
                   QStringLiteral(" ] (");
            row += Fit(QString::number(g.nMoves), 3, true) + QStringLiteral("   19 ") +
                   Fit(QString::number(Next(5)), 2, true) + QStringLiteral("  0.5 10  I) (") +
                   Fit(QString::number(Next(20)), 3, true) + u')';
            t += row + QStringLiteral("\r\n");
        }
        t += u"1 5\r\n";
    }

    // Each marker such as %1 is replaced wherever it occurs, so the three arguments fill all the
    // places. The other values, times included, are constants and keep the clock out of the
    // stream.
    void StatsBlock(QString &t) {
        const int i = Pick(true);
        t +=
            QStringLiteral(
                "9 Player:      %1\r\n9 Game:        go (1)\r\n9 Language:    default\r\n"
                "9 Rating:      %2    0\r\n9 Rated Games:     42\r\n9 Rank:  %2  21\r\n"
                "9 Wins:            23\r\n9 Losses:          19\r\n9 Idle Time:  (On server) 0s\r\n"
                "9 Address:  %1@example.net\r\n9 Last Access(GMT):   (Not on)    Sat Jan  1 20:31:03 2026\r\n"
                "9 Last Access(local): (Not on)    Sat Jan  1 20:31:03 2026\r\n"
                "9 Info:  %3\r\n")
                .arg(Name(i), Rank(i), Chat());
        t += u"1 5\r\n";
    }
    void ResultsFile(QString &t) {
        t += u"9 Date     Winner        Rank  Loser         Rank  Result\r\n";
        for (int k = 0; k < 30; ++k) {
            // Drawn from the whole pool, as past results may name players who are off line now.
            const int w = int(Next(kPlayerPool));
            const int l = int(Next(kPlayerPool));
            t += QStringLiteral("9 01-%1    %2 %3  %4 %5  %6\r\n")
                     .arg(QString::number(10 + k % 20), Fit(Name(w), 13), Fit(Rank(w), 4), Fit(Name(l), 13),
                          Fit(Rank(l), 4), Next(2) ? QStringLiteral("W+Resign") : QStringLiteral("B+12.5"));
        }
        t += u"1 5\r\n";
    }
    // The two "8 File" lines enclose text that has no number in front. Of the 18 lines, those with
    // k at 3, 7, 11 and 15 are usage lines and the other 14 hold two chat texts each.
    void HelpFile(QString &t) {
        t += u"8 File\r\n";
        // Help text on a Japanese server is mostly Japanese.
        for (int k = 0; k < 18; ++k) {
            if (k % 4 != 3)
                t += QStringLiteral("  %1%2\r\n").arg(Chat(), Chat());
            else
                t += QStringLiteral("  Usage: observe [game number] -- adds the game to your list %1\r\n")
                         .arg(QString::number(k));
        }
        t += u"8 File\r\n";
        t += u"1 5\r\n";
    }

    double m_dScale;
    uint64_t m_nSeed = 0xb05e;
    std::vector<bool> m_online;
    // Kept by SetOnline, so that a connect or disconnect event need not count m_online.
    int m_nOnline = 0;
    std::vector<SGame> m_games; // by game number
    // Keeps counting up and is reduced modulo the number of observed games on use.
    size_t m_nNextObserved = 0;
};

// A new object for each call, so the seed and the model start over and equal sizes give equal
// bytes.
inline QByteArray MakeBusyTraffic(double dMb) {
    return CBusyTraffic(dMb).Make();
}
