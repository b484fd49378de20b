#include "app/SabrelApp.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTimer>

#include "app/AboutDlg.h"
#include "app/MainFrame.h"
#include "app/SabrelView.h"
#include "messages/MyEdit.h"
#include "resources/Resources.h"
#include "settings/KeychainCredentialStore.h"
#include "settings/SabrelDoc.h"

namespace {
// Before the window exists; a file name is shown as it is, never as markup.
void ShowStartError(const QString &text) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("さぶれるβ"), text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
} // namespace

CSabrelApp::CSabrelApp() = default;

CSabrelApp::~CSabrelApp() {
    // The view goes before the document it reads.
    m_pMainWnd.reset();
    m_pDoc.reset();
}

bool CSabrelApp::InstallQtTranslation(QTranslator &translator) {
    return translator.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
           QCoreApplication::installTranslator(&translator);
}

bool CSabrelApp::InitInstance(const QStringList &arguments) {
    InitSabrelResources();
    // Before any widget exists; without the translation Qt's own texts stay in English.
    InstallQtTranslation(m_qtTranslator);
    // The profile key's name; nothing of the program is stored under it.
    QCoreApplication::setOrganizationName(
        QStringLiteral("アプリケーション ウィザードで生成されたローカル アプリケーション"));
    QCoreApplication::setApplicationName(QStringLiteral("Sabrel"));
    // Every size the title bar or task switcher may ask for, so the icon is sharp at any density.
    QIcon icon;
    for (const char *name :
         {":/icon128_32.png", ":/icon128.png", ":/icons/sabrel-128.png", ":/icons/sabrel-256.png"})
        icon.addFile(QString::fromLatin1(name));
    QApplication::setWindowIcon(icon);

    m_pStore = std::make_unique<CKeychainCredentialStore>();
    m_pDoc = std::make_unique<CSabrelDoc>(m_pStore.get());
    // Shown once the window is up, so the message sits over it.
    const QString loadWarning = m_pDoc->TakeLoadWarning();

    m_pMainWnd = std::make_unique<CMainFrame>(m_pDoc.get(), this);
    if (!m_pMainWnd->Create()) {
        ShowStartError(QStringLiteral("Failed to create empty document."));
        return false;
    }
    CMainFrame *frame = m_pMainWnd.get();
    CSabrelView *view = frame->GetView();

    if (arguments.size() > 1) {
        const QString path = arguments.at(1);
        if (!QFileInfo(path).isReadable()) {
            ShowStartError(QStringLiteral("設定ファイル \"%1\" を開けませんでした。").arg(path));
            return false;
        }
        frame->OpenSettingsFile(path);
    }

    frame->show();
    frame->repaint();
    // The window manager adds its frame only after the window is shown.
    QTimer::singleShot(300, frame, [frame] { frame->FitToWorkArea(); });
    if (!loadWarning.isEmpty())
        QTimer::singleShot(0, view, [view, loadWarning] { view->ShowMessage(loadWarning); });

    FollowPasswordStore(*m_pDoc, *view);
    return true;
}

void CSabrelApp::FollowPasswordStore(CSabrelDoc &doc, CSabrelView &view) {
    doc.SetNoticeSink([&view](const QString &text) {
        view.AppendOutput(text + QStringLiteral("\r\n"));
        view.UpdateOutputPane();
    });
    doc.SetPasswordSink([&view, &doc](const QString &strOld) {
        // A password the user has typed meanwhile stays.
        if (view.m_editPassword && view.m_editPassword->GetWindowText() == strOld)
            view.m_editPassword->SetWindowText(doc.m_strStoredPassword);
    });
}

void CSabrelApp::OnAppAbout() {
    if (!m_pMainWnd)
        return;
    CAboutDlg dlg(m_pMainWnd.get());
    m_pMainWnd->GetView()->RunModal(dlg);
}
