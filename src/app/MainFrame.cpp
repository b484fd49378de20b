/*
 * Runs the main window: menus, tool bar, shortcuts, title and the settings file commands around
 * one central view. The constructor only makes the view; Create has to follow, and its order
 * matters because the tool bar reuses the actions that CreateMenus made, finding them by id. An
 * action made by AddCommand carries its id and calls OnCommand, which handles the frame's own
 * commands and passes other ids to the view. Reading and writing settings is the document's work,
 * while m_strPathName remembers the file last opened or saved and supplies the title.
 */
#include "app/MainFrame.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QToolBar>

#include "app/CommandIds.h"
#include "app/SabrelApp.h"
#include "app/SabrelView.h"
#include "app/SoundPlayer.h"
#include "settings/SabrelDoc.h"

namespace {
const QString kFrameTitle = QStringLiteral("さぶれるβ");
const QString kUntitled = QStringLiteral("無題");

struct CCommandItem {
    int nId;
    const char16_t *pszText;
    bool bSeparatorAfter;
};

// The server command menu, in menu order.
const CCommandItem kCommandMenu[] = {
    {ID_SGF, u"棋譜一覧(sgf)", false},         {ID_MAIL_ME, u"取り寄せ(mail me)", true},
    {ID_REQUEST, u"棋譜再生(request)", false}, {ID_TEMPO, u"再生速度(tempo)", false},
    {ID_CANCEL, u"再生終了(cancel)", true},    {ID_RECORD, u"対局結果(record)", false},
    {ID_VARS, u"設定情報(vars)", true},        {ID_STORED, u"中断対局一覧(stored)", false},
    {ID_LOAD, u"中断対局再開(load)", true},    {ID_HELP, u"コマンドヘルプ(help)", false},
};

// Tool-bar buttons; 0 stands for a separator.
const int kToolBar[] = {ID_SGF, ID_MAIL_ME, ID_REQUEST, ID_TEMPO, ID_CANCEL,
                        0,      ID_RECORD,  ID_VARS,    0,        ID_HELP};

const QString kSettingsFilter = QStringLiteral("設定ファイル (*.dat);;すべてのファイル (*)");
} // namespace

// CustomizeWindowHint drops the default title bar buttons, so only the listed ones appear. There
// is no maximize button, in keeping with the fixed size set in FitToWorkArea.
CMainFrame::CMainFrame(CSabrelDoc *pDoc, CSabrelApp *pApp, std::unique_ptr<ISoundPlayer> pPlayer)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint),
      m_pDoc(pDoc), m_pApp(pApp) {
    // The frame is the view's parent, so the view is deleted with it.
    m_pView = new CSabrelView(pDoc, std::move(pPlayer), this);
}

CMainFrame::~CMainFrame() = default;

bool CMainFrame::Create() {
    setCentralWidget(m_pView);
    if (!m_pView->OnCreate())
        return false;
    CreateMenus();
    if (!CreateToolBar())
        return false;
    UpdateTitle();
    FitToWorkArea();
    return true;
}

void CMainFrame::FitToWorkArea() {
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect work = screen->availableGeometry();
    // The edges' coordinates, not the work area's extents. The window frame, once the window
    // manager has added it, counts towards that size.
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    // Before the window is shown its frame size is not known and counts as 0; a call made while it
    // is visible subtracts the real frame.
    const int frameW = isVisible() ? outer.width() - inner.width() : 0;
    const int frameH = isVisible() ? outer.height() - inner.height() : 0;
    // For a work area at y = 40 that is 1040 high, and 30 pixels of frame, the inner height is 40
    // + 1040 - 30 = 1050.
    setFixedSize(work.x() + work.width() - frameW, work.y() + work.height() - frameH);
    // Centred on the desktop.
    QRect frame = frameGeometry();
    // The frame rectangle was read again after the resize, so the new size is centred; move() also
    // expects the frame's corner, not the client area's.
    frame.moveCenter(screen->geometry().center());
    move(frame.topLeft());
}

// The id stored as data is what FindAction and the view's UpdateServerCommands search for. The
// frame owns the action, so it is found there even when menu is null.
QAction *CMainFrame::AddCommand(QMenu *menu, const QString &strText, int nId) {
    auto *action = new QAction(strText, this);
    action->setData(nId);
    connect(action, &QAction::triggered, this, [this, nId] { OnCommand(nId); });
    if (menu)
        menu->addAction(action);
    return action;
}

void CMainFrame::CreateMenus() {
    QMenuBar *bar = menuBar();

    QMenu *file = bar->addMenu(QStringLiteral("ファイル(&F)"));
    AddCommand(file, QStringLiteral("棋譜を開く..."), ID_OPEN_RECORD);
    AddCommand(file, QStringLiteral("棋譜を保存..."), ID_SAVE_RECORD);
    file->addSeparator();
    AddCommand(file, QStringLiteral("アプリケーションの終了(&X)"), ID_APP_EXIT);

    // The edit commands have no handler of their own; the edits keep their own keys.
    QMenu *edit = bar->addMenu(QStringLiteral("編集(&E)"));
    // The key after the tab is only displayed. No shortcut is registered, so Ctrl+C still reaches
    // the edit that has the focus.
    for (const auto &[id, text] :
         {std::pair{ID_EDIT_UNDO, u"元に戻す\tCtrl+Z(&U)"}, std::pair{ID_EDIT_CUT, u"切り取り\tCtrl+X(&T)"},
          std::pair{ID_EDIT_COPY, u"コピー\tCtrl+C(&C)"}, std::pair{ID_EDIT_PASTE, u"貼り付け\tCtrl+V(&P)"}})
        AddCommand(edit, QString::fromUtf16(text), id)->setEnabled(false);

    QMenu *settings = bar->addMenu(QStringLiteral("設定(&S)"));
    AddCommand(settings, QStringLiteral("フォント"), ID_FONT_SETTINGS);
    AddCommand(settings, QStringLiteral("画面レイアウト"), ID_LAYOUT);
    AddCommand(settings, QStringLiteral("接続設定"), ID_CONNECT_SETTINGS);
    AddCommand(settings, QStringLiteral("環境設定"), ID_ENVIRONMENT_SETTINGS);
    settings->addSeparator();
    AddCommand(settings, QStringLiteral("オプション..."), ID_OPTIONS);

    QMenu *view = bar->addMenu(QStringLiteral("表示(&V)"));
    m_pToolBarAction = AddCommand(view, QStringLiteral("ツール バー(&T)"), ID_VIEW_TOOLBAR);
    m_pToolBarAction->setCheckable(true);
    m_pToolBarAction->setChecked(true);

    QMenu *commands = bar->addMenu(QStringLiteral("コマンド"));
    for (const CCommandItem &item : kCommandMenu) {
        AddCommand(commands, QString::fromUtf16(item.pszText), item.nId);
        if (item.bSeparatorAfter)
            commands->addSeparator();
    }

    QMenu *help = bar->addMenu(QStringLiteral("ヘルプ(&H)"));
    AddCommand(help, QStringLiteral("はじめての方へ(&F)..."), ID_FIRST_STEPS);
    AddCommand(help, QStringLiteral("バージョン情報 Sabrel(&A)..."), ID_APP_ABOUT);

    // Accelerators without a menu item: the document commands on the settings file.
    for (const auto &[id, key] : {std::pair{ID_FILE_NEW, QKeySequence(Qt::CTRL | Qt::Key_N)},
                                  std::pair{ID_FILE_OPEN, QKeySequence(Qt::CTRL | Qt::Key_O)},
                                  std::pair{ID_FILE_SAVE, QKeySequence(Qt::CTRL | Qt::Key_S)}}) {
        // A shortcut works only for an action that has been added to a widget. With no menu to
        // hold it, the frame itself takes the action below.
        QAction *action = AddCommand(nullptr, QString(), id);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
}

bool CMainFrame::CreateToolBar() {
    m_pToolBar = new QToolBar(QStringLiteral("ツール バー"), this);
    m_pToolBar->setObjectName(QStringLiteral("toolbar"));
    m_pToolBar->setIconSize(QSize(24, 12));
    m_pToolBar->setMovable(true);
    m_pToolBar->setFloatable(true);
    m_pToolBar->setAllowedAreas(Qt::AllToolBarAreas);
    m_pToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (int id : kToolBar) {
        if (id == 0) {
            m_pToolBar->addSeparator();
            continue;
        }
        QAction *menuAction = FindAction(id);
        // A QIcon of a missing file is not null; the picture itself tells.
        const QString path = QStringLiteral(":/toolbar/tb%1.png").arg(id);
        // Pictures are named after the number of the command id, so renumbering an id without
        // renaming its picture makes Create fail here.
        if (!menuAction || QPixmap(path).isNull())
            return false;
        // Built from the file name, so the "@2x" picture serves screens of twice the density.
        const QIcon icon(path);
        // The button and the menu item are one action: same command, same tool tip.
        menuAction->setIcon(icon);
        menuAction->setIconVisibleInMenu(false);
        menuAction->setToolTip(menuAction->text());
        m_pToolBar->addAction(menuAction);
    }
    addToolBar(Qt::TopToolBarArea, m_pToolBar);
    // The check mark follows the visibility the bar reports, not just the menu command. setChecked
    // does not emit triggered, so this cannot call OnCommand again.
    connect(m_pToolBar, &QToolBar::visibilityChanged, this, [this](bool bVisible) {
        if (m_pToolBarAction)
            m_pToolBarAction->setChecked(bVisible);
    });
    return true;
}

QAction *CMainFrame::FindAction(int nId) const {
    for (QAction *action : findChildren<QAction *>()) {
        // An action without data reads as 0, the number kToolBar uses for a separator, so 0 must
        // not be looked up. The first match wins, which requires a distinct id for each command.
        if (action->data().toInt() == nId)
            return action;
    }
    return nullptr;
}

void CMainFrame::OnCommand(int nId) {
    switch (nId) {
    case ID_APP_EXIT:
        close();
        break;
    case ID_VIEW_TOOLBAR:
        if (m_pToolBar)
            m_pToolBar->setVisible(!m_pToolBar->isVisible());
        // The view's size changes with the tool bar's room: lay its panes out now, not at a paint.
        if (layout())
            layout()->activate();
        // If the view was resized just now, resizeEvent has already laid it out; a second pass is
        // harmless, as ApplyLayout sets only geometries that differ.
        if (m_pView)
            m_pView->LayoutControls(m_pView->width(), m_pView->height());
        break;
    case ID_APP_ABOUT:
        if (m_pApp)
            m_pApp->OnAppAbout();
        break;
    case ID_FILE_NEW:
        OnFileNew();
        break;
    case ID_FILE_OPEN:
        OnFileOpen();
        break;
    case ID_FILE_SAVE:
        OnFileSave();
        break;
    default:
        m_pView->OnCommand(nId);
        break;
    }
}

void CMainFrame::UpdateTitle() {
    // Only the file name is shown: a path ending in "/conf/a.dat" gives "さぶれるβ - a.dat".
    const QString name = m_strPathName.isEmpty() ? kUntitled : QFileInfo(m_strPathName).fileName();
    setWindowTitle(kFrameTitle + QStringLiteral(" - ") + name);
}

// With the path empty, the next save asks for a name instead of overwriting the file opened
// before.
void CMainFrame::OnFileNew() {
    // A new, untitled document; the settings in memory stay as they are.
    m_strPathName.clear();
    UpdateTitle();
}

bool CMainFrame::OpenSettingsFile(const QString &strPath) {
    // A missing file counts as unreadable too, so it ends here with a message and the document is
    // not touched.
    if (!QFileInfo(strPath).isReadable()) {
        m_pView->ShowMessage(QStringLiteral("設定ファイル \"%1\" を開けませんでした。").arg(strPath));
        return false;
    }
    const bool bRead = m_pDoc->ReadSettingsFile(strPath);
    // Fetched whatever the result, since a warning is shown even when the read succeeds.
    const QString warning = m_pDoc->TakeLoadWarning();
    if (!warning.isEmpty())
        m_pView->ShowMessage(warning);
    // After a failed read the earlier path and title stay, so a later save does not go to the file
    // that could not be read.
    if (bRead) {
        m_strPathName = QFileInfo(strPath).absoluteFilePath();
        UpdateTitle();
    }
    // paintEvent takes the layout settings from the document, so the labels and the board are
    // drawn again with what it now holds.
    m_pView->update();
    return bRead;
}

void CMainFrame::OnFileOpen() {
    QFileDialog dlg(this, QStringLiteral("開く"), QString(), kSettingsFilter);
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    if (m_pView->RunModal(dlg) != QDialog::Accepted)
        return;
    const QStringList files = dlg.selectedFiles();
    if (!files.isEmpty())
        OpenSettingsFile(files.first());
}

// Asks for a path only while the document is untitled; otherwise it writes back to the known file
// without a question.
void CMainFrame::OnFileSave() {
    QString path = m_strPathName;
    if (path.isEmpty()) {
        QFileDialog dlg(this, QStringLiteral("名前を付けて保存"), QString(), kSettingsFilter);
        dlg.setOption(QFileDialog::DontUseNativeDialog);
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        // AnyFile accepts a name that does not exist yet, which ExistingFile would refuse.
        dlg.setFileMode(QFileDialog::AnyFile);
        if (m_pView->RunModal(dlg) != QDialog::Accepted)
            return;
        const QStringList files = dlg.selectedFiles();
        if (files.isEmpty())
            return;
        path = files.first();
    }
    // The chosen path stays local until the write succeeds. After a failure an untitled document
    // is still untitled, and the next save asks again.
    if (!m_pDoc->WriteSettingsFile(path)) {
        // The arg call with two values fills both places in one pass, so a "%2" within the path is
        // not replaced by the reason.
        m_pView->ShowMessage(QStringLiteral("設定ファイル \"%1\" に保存できませんでした。\n理由: %2\n"
                                            "元のファイルはそのままです。")
                                 .arg(path, m_pDoc->SaveError()));
        return;
    }
    // Stored as an absolute path, so a later change of the working directory cannot send the next
    // save elsewhere.
    m_strPathName = QFileInfo(path).absoluteFilePath();
    UpdateTitle();
}
