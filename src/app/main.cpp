// The client: one window on the desktop. An optional argument names a settings file that is read
// after "sabrel.dat".
#include <QApplication>

#include "app/SabrelApp.h"
#include "settings/KeychainCredentialStore.h"

int main(int argc, char **argv) {
    CKeychainCredentialStore::PreventBusAutolaunch();
    QApplication app(argc, argv);
    CSabrelApp theApp;
    if (!theApp.InitInstance(QCoreApplication::arguments()))
        return 1;
    return QApplication::exec();
}
