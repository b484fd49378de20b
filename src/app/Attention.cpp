// Being told while the window is in the background: the window asks for attention and a desktop
// notification appears, each kind as the options say; nothing while the window is active.
#include "app/SabrelView.h"

#include <QApplication>

#include "platform/DesktopNotifier.h"
#include "settings/SabrelDoc.h"

void CSabrelView::AskForAttention(COptions::ENotify kind, const QString &strSummary, const QString &strBody) {
    QWidget *pWindow = window();
    if (pWindow->isActiveWindow())
        return;
    if (const CSabrelDoc *doc = GetDocument(); doc && !doc->m_options.NotifyEnabled(kind))
        return;
    QApplication::alert(pWindow);
    if (!m_pNotifier)
        m_pNotifier = new CDesktopNotifier(this);
    m_pNotifier->Notify(strSummary, strBody, int(kind));
}
