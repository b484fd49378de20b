#include "PracticeServer.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTextStream>

#include <cstring>
#include <iterator>

#include "connection/Cp932.h"

namespace {

// Reading stops while this much of our output waits unsent, so a client that never reads cannot make
// us queue replies without bound; the socket's own read buffer is capped as well.
constexpr qint64 kMaxPendingOutput = 256 * 1024;
constexpr qint64 kReadChunk = 16 * 1024;
constexpr int kMaxNameLength = 10;
constexpr int kMaxMessageLength = 1000;

struct SFakePlayer {
    const char16_t *m_pName;
    const char16_t *m_pRank;
    char16_t m_cStatus; // 'g' playing, 'X' not open for matches, ' ' free
    int m_nGame;        // 0 = none
};

const SFakePlayer kPlayers[] = {
    {u"tsubame", u"1d", u'g', 12}, {u"山田太郎", u"5k", u'g', 12}, {u"桜子", u"2d", u'g', 7},
    {u"kumo", u"3k", u'g', 7},     {u"hoshi", u"4k", u'g', 15},    {u"ishi", u"12k", u'g', 15},
    {u"鈴木", u"6k", u'X', 0},     {u"nagi", u"8k", u' ', 0},
};

struct SFakeGame {
    int m_nNumber;
    int m_nWhite; // index into kPlayers
    int m_nBlack;
    int m_nMoves;
    int m_nSize;
    int m_nHandicap;
    const char *m_pKomi;
    int m_nByoYomi;
    int m_nObservers;
};

const SFakeGame kGames[] = {
    {12, 0, 1, 87, 19, 4, "0.5", 10, 3},
    {7, 2, 3, 23, 9, 0, "6.5", 5, 1},
    {15, 4, 5, 41, 13, 0, "6.5", 10, 0},
};

// The player whose side of a game answers "say".
const char16_t *const kOpponent = u"kumo";

QString Str(const char16_t *p) {
    return QString::fromUtf16(p);
}

// The text cut or padded with blanks to exactly nWidth characters.
QString Fit(const QString &text, int nWidth, bool bRight = false) {
    const QString t = text.left(nWidth);
    return bRight ? t.rightJustified(nWidth, u' ') : t.leftJustified(nWidth, u' ');
}

// Client text is echoed into our line format: control characters would break the line framing.
QString Clean(const QString &text, int nMaxLength, bool bDropBlanks) {
    QString out;
    out.reserve(qMin<qsizetype>(text.size(), nMaxLength));
    for (QChar c : text) {
        if (out.size() >= nMaxLength)
            break;
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || (bDropBlanks && c.isSpace()))
            continue;
        out += c;
    }
    return out;
}

// The text up to the first blank, and what follows it with the blanks between them removed.
void SplitWord(const QString &text, QString &word, QString &rest) {
    qsizetype i = 0;
    while (i < text.size() && !text[i].isSpace())
        ++i;
    word = text.left(i);
    while (i < text.size() && text[i].isSpace())
        ++i;
    rest = text.mid(i);
}

// One player's half of a who row, 37 characters from the row's position 4 (left) or 41 (right):
// status letter at +1, game number at +8 (2 characters), name at +11 (11), rank at +29 (4).
QString WhoHalf(const QString &name, const QString &rank, QChar status, int nGame) {
    QString s = QStringLiteral(" ");
    s += status;
    s += QStringLiteral(" --   ");
    s += nGame > 0 ? Fit(QString::number(nGame), 2, true) : QStringLiteral("--");
    s += u' ';
    s += Fit(name, 11);
    s += QStringLiteral("   1s  ");
    s += Fit(rank, 4, true);
    s += QStringLiteral("    ");
    return s;
}

// "name [rank]" in the 18 characters a games row gives each player.
QString PlayerField(const SFakePlayer &p) {
    return Fit(Str(p.m_pName) + QStringLiteral(" [") + Fit(Str(p.m_pRank), 3, true) + u']', 18);
}

} // namespace

bool CLineReader::Next(SClientLine &line) {
    const char *p = m_buf.constData();
    const qsizetype n = m_buf.size();

    // A byte 00 among the first two can only be UTF-16 (code page 932 text has none), and then a
    // CR LF pair is no line end. Otherwise a Japanese first character leaves the form open, and the
    // first end found decides: CR LF anywhere, or the unit CR at an even offset.
    EForm eForm = m_eSkipForm;
    if (eForm == FormUnknown && n >= 2 && (p[0] == 0 || p[1] == 0))
        eForm = FormCommand;

    qsizetype nEnd = -1;
    bool bTyped = false;
    for (qsizetype i = 0; i + 1 < n; ++i) {
        const void *pCr = std::memchr(p + i, '\r', static_cast<size_t>(n - 1 - i));
        if (!pCr)
            break;
        i = static_cast<const char *>(pCr) - p;
        if (p[i + 1] == 0 && i % 2 == 0 && eForm != FormTyped) {
            nEnd = i;
            break;
        }
        if (p[i + 1] == '\n' && eForm != FormCommand) {
            nEnd = i;
            bTyped = true;
            break;
        }
    }

    if (nEnd < 0) {
        if (n > kMaxLineBytes) {
            // Throw the line's bytes away but keep its tail (a CR may wait for its second byte), an
            // even count for UTF-16 so the units stay aligned; the rest of the line is skipped when
            // its end arrives.
            if (m_eSkipForm == FormUnknown)
                m_eSkipForm = (eForm == FormCommand || m_buf.contains('\0')) ? FormCommand : FormTyped;
            const qsizetype nKeep = m_eSkipForm == FormCommand ? 2 + n % 2 : 1;
            m_buf.remove(0, n - nKeep);
        }
        return false;
    }

    line = SClientLine();
    line.m_bTyped = bTyped;
    // A line over the limit is dropped however it was split into reads.
    if (m_eSkipForm != FormUnknown || nEnd > kMaxLineBytes) {
        line.m_bTooLong = true;
        m_eSkipForm = FormUnknown;
    } else if (bTyped) {
        line.m_strText = Cp932ToUtf16(p, nEnd);
    } else {
        line.m_strText.resize(nEnd / 2);
        for (qsizetype k = 0; k < nEnd / 2; ++k) {
            const auto lo = static_cast<unsigned char>(p[2 * k]);
            const auto hi = static_cast<unsigned char>(p[2 * k + 1]);
            line.m_strText[k] = QChar(static_cast<char16_t>(lo | (hi << 8)));
        }
    }
    m_buf.remove(0, nEnd + 2);
    return true;
}

CPracticeServer::CPracticeServer(QObject *pParent) : QObject(pParent) {
    connect(&m_server, &QTcpServer::newConnection, this, &CPracticeServer::OnNewConnection);
}

bool CPracticeServer::Listen(quint16 nPort) {
    return m_server.listen(QHostAddress::LocalHost, nPort);
}

void CPracticeServer::OnNewConnection() {
    while (QTcpSocket *pSocket = m_server.nextPendingConnection()) {
        if (m_nClients >= kMaxClients) {
            pSocket->write(
                Utf16ToCp932(QStringLiteral("9 The practice server is full; try again later.\r\n")));
            connect(pSocket, &QTcpSocket::disconnected, pSocket, &QObject::deleteLater);
            pSocket->disconnectFromHost();
            if (pSocket->state() == QAbstractSocket::UnconnectedState)
                pSocket->deleteLater();
            continue;
        }
        ++m_nClients;
        auto *pSession = new CPracticeSession(pSocket, m_bVerbose, this);
        connect(pSession, &QObject::destroyed, this, [this] { --m_nClients; });
    }
}

CPracticeSession::CPracticeSession(QTcpSocket *pSocket, bool bVerbose, QObject *pParent)
    : QObject(pParent), m_pSocket(pSocket), m_bVerbose(bVerbose) {
    pSocket->setParent(this);
    pSocket->setReadBufferSize(CLineReader::kMaxLineBytes);
    connect(pSocket, &QTcpSocket::readyRead, this, &CPracticeSession::Pump);
    connect(pSocket, &QTcpSocket::bytesWritten, this, &CPracticeSession::Pump);
    connect(pSocket, &QTcpSocket::disconnected, this, [this] {
        if (m_bVerbose)
            QTextStream(stderr) << "client "
                                << (m_strName.isEmpty() ? QStringLiteral("(not logged in)") : m_strName)
                                << " left\n";
        deleteLater();
    });
    if (m_bVerbose)
        QTextStream(stderr) << "client connected from port " << pSocket->peerPort() << "\n";
}

void CPracticeSession::Pump() {
    for (;;) {
        SClientLine line;
        while (!m_bClosing && m_pSocket->bytesToWrite() < kMaxPendingOutput && m_reader.Next(line))
            HandleLine(line);
        if (m_bClosing || m_pSocket->bytesToWrite() >= kMaxPendingOutput || m_pSocket->bytesAvailable() <= 0)
            return;
        m_reader.Append(m_pSocket->read(kReadChunk));
    }
}

void CPracticeSession::Send(const QString &lines) {
    m_pSocket->write(Utf16ToCp932(lines));
}

void CPracticeSession::HandleLine(const SClientLine &line) {
    if (line.m_bTooLong && m_eStage == StageLoggedIn) {
        SendWithPrompt(QStringLiteral("5 Line too long.\r\n"));
        return;
    }
    switch (m_eStage) {
    case StageName:
        m_strName = Clean(line.m_strText.trimmed(), kMaxNameLength, true);
        if (m_strName.isEmpty())
            m_strName = QStringLiteral("guest");
        m_eStage = StagePassword;
        return;
    case StagePassword:
        // Any password is accepted; it is neither kept nor shown.
        m_eStage = StageLoggedIn;
        if (m_bVerbose)
            QTextStream(stderr) << m_strName << " logged in\n";
        SendWithPrompt(QStringLiteral("9 Welcome to the practice server, %1.\r\n"
                                      "9 ようこそ練習サーバーへ。\r\n"
                                      "9 Every other player here is made up. Type help for the commands.\r\n")
                           .arg(m_strName));
        return;
    case StageLoggedIn:
        RunCommand(line.m_strText.trimmed());
        return;
    }
}

void CPracticeSession::RunCommand(const QString &text) {
    QString word, rest;
    SplitWord(text, word, rest);
    const QString cmd = word.toLower();

    if (cmd.isEmpty() || cmd == u"set" || cmd == u"term" || cmd == u"toggle") {
        SendWithPrompt(QString());
    } else if (cmd == u"who") {
        SendWithPrompt(WhoListing());
    } else if (cmd == u"games") {
        SendWithPrompt(GamesListing());
    } else if (cmd == u"tell") {
        QString name, message;
        SplitWord(rest, name, message);
        name = Clean(name, kMaxNameLength, true);
        message = Clean(message, kMaxMessageLength, false);
        if (name.isEmpty() || message.isEmpty())
            SendWithPrompt(QStringLiteral("5 Usage: tell <name> <text>\r\n"));
        else
            SendWithPrompt(QStringLiteral("24 *%1*: %2\r\n").arg(name, message));
    } else if (cmd == u"say") {
        const QString message = Clean(rest, kMaxMessageLength, false);
        SendWithPrompt(QStringLiteral("19 *%1*: %2\r\n").arg(Str(kOpponent), message));
    } else if (cmd == u"shout") {
        const QString message = Clean(rest, kMaxMessageLength, false);
        SendWithPrompt(QStringLiteral("21 !%1!: %2\r\n").arg(m_strName, message));
    } else if (cmd == u"stats") {
        SendWithPrompt(StatsReply(Clean(rest, kMaxNameLength, true)));
    } else if (cmd == u"record" || cmd == u"results") {
        SendWithPrompt(ResultsListing());
    } else if (cmd == u"help" || cmd == u"?") {
        SendWithPrompt(HelpFile());
    } else if (cmd == u"quit" || cmd == u"exit") {
        Send(QStringLiteral("9 Thank you for playing.\r\n"));
        m_bClosing = true;
        m_pSocket->disconnectFromHost(); // after what is queued has gone out
    } else {
        SendWithPrompt(QStringLiteral("5 Unknown command.\r\n"));
    }
}

QString CPracticeSession::WhoListing() const {
    struct SRow {
        QString m_strName, m_strRank;
        QChar m_cStatus;
        int m_nGame;
    };
    QList<SRow> players;
    players.append({m_strName, QStringLiteral("NR"), u' ', 0});
    for (const SFakePlayer &p : kPlayers) {
        if (Str(p.m_pName).compare(m_strName, Qt::CaseInsensitive) != 0)
            players.append({Str(p.m_pName), Str(p.m_pRank), p.m_cStatus, p.m_nGame});
    }

    QString out = QStringLiteral("27  Info Name       Idle   Rank |  Info Name       Idle   Rank\r\n");
    for (qsizetype i = 0; i < players.size(); i += 2) {
        const SRow &a = players[i];
        QString row = QStringLiteral("27  ") + WhoHalf(a.m_strName, a.m_strRank, a.m_cStatus, a.m_nGame);
        if (i + 1 < players.size()) {
            const SRow &b = players[i + 1];
            row += WhoHalf(b.m_strName, b.m_strRank, b.m_cStatus, b.m_nGame);
        } else {
            // An odd player out gets a row of its own, as short as its text.
            while (row.endsWith(u' '))
                row.chop(1);
        }
        out += row + QStringLiteral("\r\n");
    }
    out += QStringLiteral("27             ******** %1 Players %2 Total Games ********\r\n")
               .arg(players.size())
               .arg(static_cast<int>(std::size(kGames)));
    return out;
}

// A games row: number at 3, white at 7, black at 30, then "(moves size handicap  komi byo-yomi flags)"
// from 49 with the size at 56 and the komi at 63, observers at 75.
QString CPracticeSession::GamesListing() const {
    QString out =
        QStringLiteral("7 [##]  white name [ rk ]      black name [ rk ] (Move size H Komi BY FR) (###)\r\n");
    for (const SFakeGame &g : kGames) {
        const SFakePlayer &w = kPlayers[g.m_nWhite];
        const SFakePlayer &b = kPlayers[g.m_nBlack];
        QString row =
            QStringLiteral("7 [") + Fit(QString::number(g.m_nNumber), 2, true) + QStringLiteral("] ");
        row += PlayerField(w) + QStringLiteral(" vs. ") + PlayerField(b) + QStringLiteral(" (");
        row += Fit(QString::number(g.m_nMoves), 5, true) + u' ' + Fit(QString::number(g.m_nSize), 2, true) +
               u' ';
        row += Fit(QString::number(g.m_nHandicap), 2, true) + QStringLiteral("  ");
        row += Fit(QString::fromLatin1(g.m_pKomi), 4) + u' ' + Fit(QString::number(g.m_nByoYomi), 2, true);
        row += QStringLiteral("  I) ") + Fit(QStringLiteral("(%1)").arg(g.m_nObservers), 5, true);
        out += row + QStringLiteral("\r\n");
    }
    return out;
}

QString CPracticeSession::StatsReply(const QString &name) const {
    QString rank;
    QString found;
    if (name.isEmpty() || name.compare(m_strName, Qt::CaseInsensitive) == 0) {
        found = m_strName;
        rank = QStringLiteral("NR");
    } else {
        for (const SFakePlayer &p : kPlayers) {
            if (Str(p.m_pName).compare(name, Qt::CaseInsensitive) == 0) {
                found = Str(p.m_pName);
                rank = Str(p.m_pRank);
            }
        }
    }
    if (found.isEmpty())
        return QStringLiteral("5 Cannot find player %1.\r\n").arg(name);
    return QStringLiteral("9 Player:      %1\r\n"
                          "9 Rating:      %2\r\n"
                          "9 Rated Games: 42\r\n"
                          "9 Wins:        23\r\n"
                          "9 Losses:      19\r\n"
                          "9 Info:        練習用のプレイヤーです。\r\n")
        .arg(found, rank);
}

QString CPracticeSession::ResultsListing() const {
    return QStringLiteral("9 Date     Winner        Rank  Loser         Rank  Result\r\n"
                          "9 04-12    tsubame       1d    山田太郎      5k    W+Resign\r\n"
                          "9 04-11    桜子          2d    kumo          3k    B+12.5\r\n"
                          "9 04-11    hoshi         4k    ishi          12k   W+Time\r\n");
}

QString CPracticeSession::HelpFile() const {
    return QStringLiteral("8 File\r\n"
                          "Commands of the practice server:\r\n"
                          "  who                 players on line\r\n"
                          "  games               games in progress\r\n"
                          "  tell NAME TEXT      NAME answers with your text\r\n"
                          "  say TEXT            your opponent answers with your text\r\n"
                          "  shout TEXT          an announcement to everybody\r\n"
                          "  stats NAME          information about a player\r\n"
                          "  record              recent results\r\n"
                          "  quit                leave\r\n"
                          "8 File\r\n");
}
