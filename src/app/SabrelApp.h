#pragma once
#include <QStringList>
#include <QTranslator>

#include <memory>

class CMainFrame;
class CSabrelDoc;
class CSabrelView;
class ICredentialStore;

// The application: start-up in a fixed order and the About command. Owns the settings document
// and the main window for the whole run.
class CSabrelApp {
public:
    CSabrelApp();
    ~CSabrelApp();

    // arguments: the program name and at most one settings file read after "sabrel.dat".
    // False when start-up failed and the program should end.
    bool InitInstance(const QStringList &arguments);
    void OnAppAbout();

    // The store answers after the window is up, or not at all: its notices go to the output pane,
    // and its password into the password edit unless the user has typed one there meanwhile.
    static void FollowPasswordStore(CSabrelDoc &doc, CSabrelView &view);
    // Qt's own dialogs, buttons and edit menus in Japanese like the rest of the window, whatever the
    // desktop's language. False when Qt's Japanese translation is not installed.
    static bool InstallQtTranslation(QTranslator &translator);

    CSabrelDoc *GetDocument() const { return m_pDoc.get(); }

private:
    QTranslator m_qtTranslator;
    std::unique_ptr<ICredentialStore> m_pStore;
    std::unique_ptr<CSabrelDoc> m_pDoc;
    std::unique_ptr<CMainFrame> m_pMainWnd;
};
