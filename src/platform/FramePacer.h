#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

// Holds a window's repaints to one per interval. Qt repaints a window as soon as the event loop
// is free after an update, so text that arrives in many small reads would repaint every list and
// pane after each read; paced, the updates of one interval share a repaint.
class CFramePacer : public QObject {
public:
    CFramePacer(QWidget *pWindow, int nIntervalMs, QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_pWindow;
    int m_nIntervalMs;
    QElapsedTimer m_lastFrame;
    QTimer m_timer; // asks again for the repaint held back
};
