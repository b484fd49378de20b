#include "platform/FramePacer.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>

CFramePacer::CFramePacer(QWidget *pWindow, int nIntervalMs, QObject *parent)
    : QObject(parent), m_pWindow(pWindow), m_nIntervalMs(nIntervalMs) {
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (m_pWindow)
            QCoreApplication::postEvent(m_pWindow, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    });
    if (pWindow)
        pWindow->installEventFilter(this);
}

bool CFramePacer::eventFilter(QObject *watched, QEvent *event) {
    if (m_bInFrame || watched != m_pWindow || event->type() != QEvent::UpdateRequest)
        return false;
    // The window's pending updates stay marked until the request comes again from the timer.
    const qint64 nWait = m_lastFrame.isValid() ? m_nWaitMs - m_lastFrame.elapsed() : 0;
    if (nWait > 0) {
        m_bStreaming = true;
        if (!m_timer.isActive())
            m_timer.start(int(nWait));
        return true;
    }
    m_timer.stop();
    // The frame is painted here, so that its cost is known.
    QElapsedTimer frame;
    frame.start();
    m_bInFrame = true;
    QCoreApplication::sendEvent(watched, event);
    m_bInFrame = false;
    // In microseconds: a frame of 1.9 ms counted as 1 ms would let painting take more than its share.
    const qint64 nCostUs = frame.nsecsElapsed() / 1000;
    const int nPerCost = m_bStreaming ? kStreamWaitPerCost : kWaitPerCost;
    m_bStreaming = false;
    m_nWaitMs = std::clamp<qint64>(std::max(m_nIntervalMs - nCostUs / 1000, nPerCost * nCostUs / 1000), 0,
                                   kMaxWaitMs);
    m_lastFrame.start();
    return true;
}
