#pragma once
#include <QByteArray>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// GNU Go over GTP: an SGF reader nobody here wrote, to check the game records the client writes.
// One process serves a whole table of files.
class CGnuGo {
public:
    bool Start() {
        const QString path = QStandardPaths::findExecutable(
            QStringLiteral("gnugo"), {QStringLiteral("/usr/games"), QStringLiteral("/usr/bin")});
        if (path.isEmpty())
            return false;
        m_proc.start(path, {QStringLiteral("--mode"), QStringLiteral("gtp")});
        return m_proc.waitForStarted();
    }
    ~CGnuGo() {
        if (m_proc.state() != QProcess::NotRunning) {
            Ask("quit");
            m_proc.waitForFinished();
        }
    }
    // The answer of one command, without "= " and the blank line; "?" and the reason on failure.
    QString Ask(const QByteArray &command) {
        m_proc.write(command + '\n');
        QByteArray answer;
        while (!answer.endsWith("\n\n")) {
            if (!m_proc.waitForReadyRead(30000))
                return QStringLiteral("? no answer");
            answer += m_proc.readAllStandardOutput();
        }
        return QString::fromUtf8(answer).trimmed();
    }
    // Points of one colour as the board's letters and numbers (GTP writes them the same way).
    QSet<QString> Stones(const char *pszColour) {
        const QString answer = Ask(QByteArray("list_stones ") + pszColour);
        QSet<QString> points;
        const QStringList parts = answer.mid(1).split(u' ', Qt::SkipEmptyParts);
        for (const QString &p : parts)
            points.insert(p);
        return points;
    }

private:
    QProcess m_proc;
};

// The points of one colour in a position array (point (x, y) at y * 19 + x), named as GTP names them.
inline QSet<QString> PointsOf(const int *pPosition, int nSize, int nColour) {
    static constexpr char16_t kLetters[] = u"ABCDEFGHJKLMNOPQRST";
    QSet<QString> points;
    if (pPosition[0] == -1)
        return points;
    for (int y = 0; y < nSize; ++y)
        for (int x = 0; x < nSize; ++x)
            if (pPosition[y * 19 + x] == nColour)
                points.insert(QChar(kLetters[x]) + QString::number(y + 1));
    return points;
}
