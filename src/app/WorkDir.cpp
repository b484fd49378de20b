/*
 * Recognises an installation by its sounds folder, so "/opt/x/bin" leads to "/opt/x/share/sabrel",
 * then makes the user's data folder the working directory and fills in the default sounds.
 */
#include "app/WorkDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QString InstalledDataDir(const QString &programDir) {
    const QString dir = QDir::cleanPath(programDir + QStringLiteral("/../share/sabrel"));
    return QFileInfo(dir + QStringLiteral("/sounds")).isDir() ? dir : QString();
}

QString EnterUserWorkDir(const QString &programDir) {
    const QString data = InstalledDataDir(programDir);
    if (data.isEmpty())
        return {};
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        return {};
    const QString work = base + QStringLiteral("/sabrel");
    if (!QDir().mkpath(work) || !QDir::setCurrent(work))
        return {};
    // Only missing files: a user's own sounds stay.
    const QDir sounds(data + QStringLiteral("/sounds"));
    // The bare names are looked up in the folder just entered. A failed copy is passed over, and
    // the folder is still returned.
    for (const QString &name : sounds.entryList({QStringLiteral("*.wav")}, QDir::Files)) {
        if (!QFileInfo::exists(name))
            QFile::copy(sounds.filePath(name), name);
    }
    return work;
}
