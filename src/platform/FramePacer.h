#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

// Holds a window's repaints to one per interval. Qt repaints a window as soon as the event loop
// is free after an update, so text that arrives in many small reads would repaint every list and
// pane after each read; paced, the updates of one interval share a repaint.
//
// A frame that costs much holds the next one back longer. While updates stream in (a request came
// while the window was still waiting), the window waits kStreamWaitPerCost times what the last
// frame cost, so painting takes at most about a tenth of the time and the received text the rest;
// a frame that answers the user after a pause is followed by only kWaitPerCost times its cost.
class CFramePacer : public QObject {
public:
    CFramePacer(QWidget *pWindow, int nIntervalMs, QObject *parent = nullptr);

    static constexpr int kWaitPerCost = 3;
    static constexpr int kStreamWaitPerCost = 9;
    // However costly the frames, the window repaints at least this often.
    static constexpr int kMaxWaitMs = 100;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_pWindow;
    int m_nIntervalMs;
    QElapsedTimer m_lastFrame; // since the end of the last frame
    qint64 m_nWaitMs = 0;      // from then until the next frame may start
    bool m_bInFrame = false;
    bool m_bStreaming = false; // a request was held since the last frame
    QTimer m_timer;            // asks again for the repaint held back
};
