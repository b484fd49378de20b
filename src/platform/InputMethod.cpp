#include "platform/InputMethod.h"

#include <QEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodQueryEvent>
#include <QWidget>

namespace {
// The logical state, kept apart from the widget attribute that edits may change on their own
// (read-only and password modes switch it).
const char kOpenProperty[] = "inputMethodOpen";
constexpr Qt::InputMethodHints kLatinHints = Qt::ImhLatinOnly | Qt::ImhPreferLatin;

// The text edits answer the input method's "enabled" query themselves, whatever their attribute
// says; for a closed edit this answers in their place, so the desktop's input method leaves it
// alone and its keys arrive as plain keys.
class CClosedGate : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::InputMethodQuery ||
            InputMethod::GetOpenStatus(static_cast<QWidget *>(watched)))
            return false;
        auto *query = static_cast<QInputMethodQueryEvent *>(event);
        const auto *w = static_cast<QWidget *>(watched);
        if (query->queries() & Qt::ImEnabled)
            query->setValue(Qt::ImEnabled, false);
        if (query->queries() & Qt::ImHints)
            query->setValue(Qt::ImHints, int(w->inputMethodHints()));
        query->accept();
        return true;
    }
};

void InstallGate(QWidget *pEdit) {
    const QString strName = QStringLiteral("inputMethodGate");
    if (pEdit->findChild<QObject *>(strName, Qt::FindDirectChildrenOnly))
        return;
    auto *gate = new CClosedGate(pEdit);
    gate->setObjectName(strName);
    pEdit->installEventFilter(gate);
}
} // namespace

namespace InputMethod {

bool GetOpenStatus(const QWidget *pEdit) {
    if (!pEdit)
        return false;
    const QVariant state = pEdit->property(kOpenProperty);
    // An edit nobody has switched yet is as the toolkit made it.
    return state.isValid() ? state.toBool() : pEdit->testAttribute(Qt::WA_InputMethodEnabled);
}

void SetOpenStatus(QWidget *pEdit, bool bOpen) {
    if (!pEdit)
        return;
    InstallGate(pEdit);
    pEdit->setProperty(kOpenProperty, bOpen);
    pEdit->setAttribute(Qt::WA_InputMethodEnabled, bOpen);
    const Qt::InputMethodHints hints = pEdit->inputMethodHints();
    pEdit->setInputMethodHints(bOpen ? hints & ~kLatinHints : hints | kLatinHints);
    // An edit that has the focus is switched at once, not only when it next gains it.
    if (pEdit->hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImEnabled | Qt::ImHints);
}

} // namespace InputMethod
