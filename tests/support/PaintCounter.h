#pragma once
#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QPoint>

#include <optional>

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
