#pragma once
#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QPoint>

#include <functional>
#include <optional>

#include "support/ScriptedServer.h"

// Counts the paint events of the widgets it is installed on; with a point set, only the paints
// whose region covers that point.
class CPaintCounter : public QObject {
public:
    int m_nPaints = 0;
    std::optional<QPoint> m_pt;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint &&
            (!m_pt || static_cast<QPaintEvent *>(event)->region().contains(*m_pt)))
            ++m_nPaints;
        return false;
    }
};

// Runs the action (a show, a screen change) and the event loop until the widget has painted, so
// the paints a test counts afterwards are not the ones the action asked for.
inline bool PaintedAfter(QObject *widget, const std::function<void()> &action) {
    CPaintCounter paints;
    widget->installEventFilter(&paints);
    action();
    const bool bPainted = PumpUntil([&] { return paints.m_nPaints > 0; });
    widget->removeEventFilter(&paints);
    return bPainted;
}
