#pragma once
#include <QEvent>
#include <QObject>

// Counts the paint events of the widgets it is installed on.
class CPaintCounter : public QObject {
public:
    int m_nPaints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint)
            ++m_nPaints;
        return false;
    }
};
