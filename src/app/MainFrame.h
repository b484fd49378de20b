#pragma once
#include <QMainWindow>
#include <QString>

#include <memory>

#include "app/SoundPlayer.h"

class CSabrelDoc;
class CSabrelView;
class CSabrelApp;
class QAction;
class QToolBar;

// The one main window: menu bar, tool bar and the view. Its size is fixed to the desktop's work
// area; the title names the settings file last read or written.
class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    // pApp may be null (then the About command does nothing).
    CMainFrame(CSabrelDoc *pDoc, CSabrelApp *pApp, std::unique_ptr<ISoundPlayer> pPlayer = nullptr);
    ~CMainFrame() override;

    // Creates the view with its controls, the menu and the tool bar; false when any of them fails.
    bool Create();
    CSabrelView *GetView() const { return m_pView; }
    QToolBar *GetToolBar() const { return m_pToolBar; }
    // The menu or tool-bar action of a command id, or null.
    QAction *FindAction(int nId) const;

    // Routes a command id from the menu, the tool bar or an accelerator.
    void OnCommand(int nId);
    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();
    // Reads a settings file on top of the current settings, as the open command does; false and a
    // message when it could not be read.
    bool OpenSettingsFile(const QString &strPath);

    // Sizes the window to the right and bottom edges of the work area (less the window frame once
    // it is known) and centres it on the desktop.
    void FitToWorkArea();
    void UpdateTitle();

    QString m_strPathName; // settings file of the document; empty while untitled

private:
    QAction *AddCommand(class QMenu *menu, const QString &strText, int nId);
    void CreateMenus();
    bool CreateToolBar();

    CSabrelDoc *m_pDoc;
    CSabrelApp *m_pApp;
    CSabrelView *m_pView = nullptr;
    QToolBar *m_pToolBar = nullptr;
    QAction *m_pToolBarAction = nullptr;
};
