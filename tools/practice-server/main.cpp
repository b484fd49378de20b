/*
 * Turns the command line into a configured practice server and runs it until the event loop ends.
 * Options are checked before the server object exists, and the world gets its dialect, engine and
 * replays before the port opens. Bad option values end with status 2, a failed listen with status
 * 1.
 */
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include "Engine.h"
#include "PracticeServer.h"

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("practice-server"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A local server for trying the client out. It listens on 127.0.0.1 only."));
    parser.addHelpOption();
    const QCommandLineOption portOption(
        QStringLiteral("port"), QStringLiteral("Port to listen on (default 2525; 0 = any free port)."),
        QStringLiteral("N"), QStringLiteral("2525"));
    const QCommandLineOption quietOption(QStringLiteral("quiet"),
                                         QStringLiteral("Do not report connections on standard error."));
    const QCommandLineOption engineOption(
        QStringLiteral("engine"),
        QStringLiteral("The Go Text Protocol engine that plays as gnugo (default: GNU Go if installed; "
                       "\"none\" for the built-in player)."),
        QStringLiteral("PROGRAM"));
    const QCommandLineOption levelOption(QStringLiteral("level"),
                                         QStringLiteral("The engine's level (default 1)."),
                                         QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption dialectOption(
        QStringLiteral("dialect"),
        QStringLiteral("nngs (default): NNGS's lines and commands exactly; parts: the client's own forms "
                       "as well (ematch, fmatch, a match with four numbers, record, tempo, vars, term)."),
        QStringLiteral("NAME"), QStringLiteral("nngs"));
    parser.addOption(dialectOption);
    parser.addOption(portOption);
    parser.addOption(quietOption);
    parser.addOption(engineOption);
    parser.addOption(levelOption);
    // Exits the process itself on --help or an unknown option, so the code below sees only a
    // command line that parsed.
    parser.process(app);

    bool bOk = false;
    const uint nPort = parser.value(portOption).toUInt(&bOk);
    QTextStream err(stderr);
    // The range check must precede the cast to quint16 below, which would turn 65536 into 0 and so
    // ask for any free port. Text such as "abc" or "-1" leaves bOk false.
    if (!bOk || nPort > 65535) {
        err << "practice-server: --port wants a number from 0 to 65535\n";
        return 2;
    }

    const QString dialect = parser.value(dialectOption).toLower();
    if (dialect != u"nngs" && dialect != u"parts") {
        err << "practice-server: --dialect is nngs or parts\n";
        return 2;
    }

    // Declared after app, so it is destroyed first, while the application object its timers rely
    // on still exists.
    CPracticeServer server;
    server.World().SetDialect(dialect == u"parts" ? EDialect::Parts : EDialect::Nngs);
    server.SetVerbose(!parser.isSet(quietOption));
    QString engine = parser.isSet(engineOption) ? parser.value(engineOption) : CEngine::FindDefaultProgram();
    // An empty program selects the built-in player. The comparison is case-sensitive, unlike the
    // one for the dialect.
    if (engine == u"none")
        engine.clear();
    // A level outside 0 to 10 is clamped, not refused: 15 becomes 10, and text that is no number
    // becomes 0, not the default 1.
    server.World().SetEngineProgram(engine, qBound(0, parser.value(levelOption).toInt(), 10));
    server.World().StartReplays();
    if (!server.Listen(static_cast<quint16>(nPort))) {
        err << "practice-server: cannot listen on 127.0.0.1:" << nPort << ": " << server.ErrorString()
            << "\n";
        return 1;
    }
    // Scripts started with --port 0 read the chosen port from this line.
    QTextStream(stdout) << "listening on " << server.Port() << Qt::endl;
    return app.exec();
}
