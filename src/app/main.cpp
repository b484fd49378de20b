// The client: one window on the desktop. An optional argument names a settings file that is read
// after "sabrel.dat".
#include <QApplication>
#include <QFileInfo>

#include "app/SabrelApp.h"
#include "app/WorkDir.h"
#include "settings/KeychainCredentialStore.h"

int main(int argc, char **argv) {
    CKeychainCredentialStore::PreventBusAutolaunch();
    QApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    // A settings file named on the command line is found from where the user started the program.
    if (arguments.size() > 1)
        arguments[1] = QFileInfo(arguments[1]).absoluteFilePath();
    EnterUserWorkDir(QCoreApplication::applicationDirPath());
    CSabrelApp theApp;
    if (!theApp.InitInstance(arguments))
        return 1;
    return QApplication::exec();
}
