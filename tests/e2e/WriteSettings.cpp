// Writes a settings file that points the client at a server, for scripts that start the real
// program against a local one.
//   write_settings HOST PORT LOGIN_NAME OUT_FILE
#include <QFile>
#include <QTextStream>

#include "settings/LogFont.h"
#include "settings/SettingsFile.h"

int main(int argc, char *argv[]) {
    if (argc != 5) {
        QTextStream(stderr) << "usage: write_settings HOST PORT LOGIN_NAME OUT_FILE\n";
        return 2;
    }
    bool bOk = false;
    const int nPort = QString::fromLocal8Bit(argv[2]).toInt(&bOk);
    if (!bOk || nPort <= 0 || nPort > 65535) {
        QTextStream(stderr) << "write_settings: the port must be a number from 1 to 65535\n";
        return 2;
    }
    CSettingsData data = DefaultSettingsData(DefaultLogFont(96));
    data.m_strServerName = QString::fromLocal8Bit(argv[1]);
    data.m_nServerPort = nPort;
    data.m_strStoredLoginName = QString::fromLocal8Bit(argv[3]);
    QFile f(QString::fromLocal8Bit(argv[4]));
    if (!f.open(QIODevice::WriteOnly) || f.write(WriteSettings(data)) < 0) {
        QTextStream(stderr) << "write_settings: cannot write " << argv[4] << "\n";
        return 1;
    }
    return 0;
}
