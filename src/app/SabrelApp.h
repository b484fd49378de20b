#pragma once
#include <QStringList>

#include <memory>

class CMainFrame;
class CSabrelDoc;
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

    CMainFrame *GetMainWnd() const { return m_pMainWnd.get(); }
    CSabrelDoc *GetDocument() const { return m_pDoc.get(); }

private:
    std::unique_ptr<ICredentialStore> m_pStore;
    std::unique_ptr<CSabrelDoc> m_pDoc;
    std::unique_ptr<CMainFrame> m_pMainWnd;
};
