#include "connection/ServerDialect.h"

namespace {
const QLatin1StringView kNngsName("No Name Go Server (NNGS)");
} // namespace

EServerDialect DialectOfBannerLine(QStringView line) {
    // "----- Welcome to the No Name Go Server (NNGS) -----" and, after the password,
    // "No Name Go Server (NNGS) version 1.1.22".
    const QStringView text = line.trimmed();
    if (text.startsWith(QLatin1StringView("-----")) && text.contains(kNngsName))
        return EServerDialect::Nngs;
    if (text.startsWith(kNngsName) && text.mid(kNngsName.size()).startsWith(QLatin1StringView(" version")))
        return EServerDialect::Nngs;
    return EServerDialect::Classic;
}

bool DialectHasMatchKind(EServerDialect dialect, int nKind) {
    if (nKind < 0 || nKind > 2)
        return false;
    return dialect == EServerDialect::Classic || nKind == 2;
}

QString DialectCommandWord(EServerDialect dialect, const QString &strWord) {
    if (dialect == EServerDialect::Classic)
        return strWord;
    // NNGS 1.1.22's "vars" alias is broken; "variables" works.
    if (strWord == QLatin1StringView("vars"))
        return QStringLiteral("variables");
    for (const char *missing : {"record", "request", "tempo", "cancel", "ematch", "fmatch"}) {
        if (strWord == QLatin1StringView(missing))
            return QString();
    }
    return strWord;
}

bool DialectSendsTermJ(EServerDialect dialect) {
    return dialect == EServerDialect::Classic;
}

QString ComposeMatchRequest(EServerDialect dialect, const SMatchRequest &r) {
    if (!DialectHasMatchKind(dialect, r.nKind))
        return QString();
    const QString strColor = r.nColor == 0 ? QStringLiteral("B") : QStringLiteral("W");
    if (dialect == EServerDialect::Nngs) {
        // match NAME C SIZE MAIN BYO: three numbers, single spaces.
        return QStringLiteral("match %1 %2 %3 %4 %5")
            .arg(r.strName, strColor)
            .arg(r.nSize)
            .arg(r.nMainTime)
            .arg(r.nByoyomiTime);
    }
    // The colour stands between two spaces and the numbers begin with one, so two spaces come
    // before the size.
    const QString strNumbers =
        QStringLiteral(" %1 %2 %3 %4").arg(r.nSize).arg(r.nMainTime).arg(r.nByoyomiTime).arg(r.nConsiderTime);
    switch (r.nKind) {
    case 0:
        return QStringLiteral("ematch %1 %2 %3 %4 %5")
            .arg(r.strName)
            .arg(r.nMainTime)
            .arg(r.nByoyomiTime)
            .arg(r.nSize)
            .arg(r.nConsiderTime);
    case 1:
        return QStringLiteral("fmatch ") + r.strName + QLatin1Char(' ') + strColor + QLatin1Char(' ') +
               strNumbers;
    default:
        return QStringLiteral("match ") + r.strName + QLatin1Char(' ') + strColor + QLatin1Char(' ') +
               strNumbers;
    }
}

QString AcceptCommand(QStringView requestLine, const QString &strName) {
    // The proposal is the text between the first "<" and the ">" after it, and only a whole one
    // is sent back: a line cut short falls back to the plain form.
    const qsizetype open = requestLine.indexOf(QLatin1Char('<'));
    if (open >= 0) {
        const qsizetype close = requestLine.indexOf(QLatin1Char('>'), open + 1);
        if (close > open) {
            const QStringView proposal = requestLine.mid(open + 1, close - open - 1).trimmed();
            // Only a match proposal, of printable text, goes back to the server.
            bool bPlain = proposal.startsWith(QLatin1StringView("match "));
            for (QChar c : proposal)
                bPlain = bPlain && c.unicode() >= 0x20 && c.unicode() != 0x7F;
            if (bPlain)
                return proposal.toString();
        }
    }
    return QStringLiteral("match ") + strName;
}

QString DeclineCommand(const QString &strName) {
    return strName.isEmpty() ? QStringLiteral("decline") : QStringLiteral("decline ") + strName;
}
