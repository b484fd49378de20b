// The folders of src/ depend on one another in one direction only: no folder includes a header of
// a folder that includes one of its own, directly or through others. The one exception is the hub's
// declaration, app/SabrelView.h, which every subsystem includes to define the hub's operations it
// owns. And the widgets speak by signals: the play and messages dialogs and edits include no app/
// header.
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

#include "support/QtPrinters.h"

namespace {

const QString kHub = QStringLiteral("app/SabrelView.h");

struct SInclude {
    QString strFile;   // "boards/GameEnds.cpp"
    QString strHeader; // "play/BoardCtrlDlg.h"
};

// Every #include "folder/..." of every source under src/, by paths relative to src/.
QList<SInclude> ReadIncludes() {
    const QString strRoot = QStringLiteral(SABREL_SRC_DIR "/");
    static const QRegularExpression rxInclude(QStringLiteral(R"re(^\s*#\s*include\s*"([^"/]+/[^"]+)")re"),
                                              QRegularExpression::MultilineOption);
    QList<SInclude> includes;
    QDirIterator it(strRoot, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString strPath = it.next();
        QFile file(strPath);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString strText = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch &m : rxInclude.globalMatch(strText))
            includes.append({strPath.mid(strRoot.size()), m.captured(1)});
    }
    return includes;
}

QString FolderOf(const QString &strPath) {
    return strPath.section(QLatin1Char('/'), 0, 0);
}

// Folder -> folder it includes -> the includes that make the edge ("a/X.cpp includes b/Y.h").
using CFolderGraph = QMap<QString, QMap<QString, QStringList>>;

CFolderGraph FolderGraph(const QList<SInclude> &includes) {
    CFolderGraph graph;
    for (const SInclude &inc : includes) {
        const QString strFrom = FolderOf(inc.strFile);
        const QString strTo = FolderOf(inc.strHeader);
        if (strFrom == strTo || inc.strHeader == kHub)
            continue;
        graph[strFrom][strTo].append(inc.strFile + QStringLiteral(" includes ") + inc.strHeader);
    }
    return graph;
}

// A cycle of folders, the first repeated at the end; empty when there is none.
QStringList FindCycle(const CFolderGraph &graph) {
    QMap<QString, int> state; // 1 on the current path, 2 done
    QStringList path;
    std::function<bool(const QString &)> visit = [&](const QString &strFolder) {
        state[strFolder] = 1;
        path.append(strFolder);
        for (const QString &strTo : graph.value(strFolder).keys()) {
            if (state.value(strTo) == 1) {
                path = path.mid(path.indexOf(strTo));
                path.append(strTo);
                return true;
            }
            if (state.value(strTo) == 0 && visit(strTo))
                return true;
        }
        path.removeLast();
        state[strFolder] = 2;
        return false;
    };
    for (const QString &strFolder : graph.keys()) {
        if (state.value(strFolder) == 0 && visit(strFolder))
            return path;
    }
    return {};
}

// The cycle with the includes that make each of its steps, for the failure message.
std::string Describe(const CFolderGraph &graph, const QStringList &cycle) {
    QString s;
    for (qsizetype i = 0; i + 1 < cycle.size(); ++i)
        s += QStringLiteral("\n  %1 -> %2: %3")
                 .arg(cycle[i], cycle[i + 1], graph[cycle[i]][cycle[i + 1]].join(QStringLiteral(", ")));
    return s.toStdString();
}

TEST(FolderLayersTest, FindsEveryCycleAndNoOther) {
    struct SCase {
        const char *name;
        QList<SInclude> includes;
        QStringList cycle;
    };
    const QString h = kHub;
    const SCase cases[] = {
        {"two folders", {{"a/A.cpp", "b/B.h"}, {"b/B.cpp", "a/A.h"}}, {"a", "b", "a"}},
        {"three folders",
         {{"a/A.cpp", "b/B.h"}, {"b/B.cpp", "c/C.h"}, {"c/C.cpp", "a/A.h"}},
         {"a", "b", "c", "a"}},
        {"one direction", {{"a/A.cpp", "b/B.h"}, {"b/B.cpp", "c/C.h"}, {"a/A.cpp", "c/C.h"}}, {}},
        {"within a folder", {{"a/A.cpp", "a/B.h"}, {"a/B.cpp", "a/A.h"}}, {}},
        {"through the hub", {{"app/SabrelView.h", "b/B.h"}, {"b/B.cpp", h}}, {}},
        {"another app header",
         {{"app/SabrelView.h", "b/B.h"}, {"b/B.cpp", "app/Other.h"}},
         {"app", "b", "app"}},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindCycle(FolderGraph(c.includes)), c.cycle);
    }
}

TEST(FolderLayersTest, NoFolderIncludesOneThatIncludesIt) {
    const CFolderGraph graph = FolderGraph(ReadIncludes());
    // The sources were found and read: the hub includes the board table.
    ASSERT_TRUE(graph.value(QStringLiteral("app")).contains(QStringLiteral("boards")));
    const QStringList cycle = FindCycle(graph);
    EXPECT_TRUE(cycle.isEmpty()) << "folders that include each other:" << Describe(graph, cycle);
}

TEST(FolderLayersTest, DialogsAndEditsIncludeNoAppHeader) {
    int nWidgetIncludes = 0;
    for (const SInclude &inc : ReadIncludes()) {
        const QString strFolder = FolderOf(inc.strFile);
        const QString strName = inc.strFile.section(QLatin1Char('/'), 1);
        if ((strFolder != QStringLiteral("play") && strFolder != QStringLiteral("messages")) ||
            !(strName.contains(QStringLiteral("Dlg")) || strName.startsWith(QStringLiteral("MyEdit"))))
            continue;
        ++nWidgetIncludes;
        EXPECT_NE(FolderOf(inc.strHeader), QStringLiteral("app"))
            << inc.strFile.toStdString() << " includes " << inc.strHeader.toStdString();
    }
    EXPECT_GT(nWidgetIncludes, 0);
}

} // namespace
