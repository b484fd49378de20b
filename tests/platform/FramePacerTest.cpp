// Repaints of a paced window: held back within an interval, never lost.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "platform/FramePacer.h"
#include "support/PaintCounter.h"
#include "support/ScriptedServer.h"

namespace {

TEST(FramePacer, AnUpdateWithinTheIntervalWaitsForItsEndAndIsNotLost) {
    QWidget window;
    window.resize(100, 100);
    // An interval far longer than any pause of a busy test machine.
    CFramePacer pacer(&window, 500);
    CPaintCounter paints;
    window.installEventFilter(&paints);
    window.show();
    ASSERT_TRUE(PumpUntil([&] { return paints.m_nPaints >= 1; }));
    const int nFirst = paints.m_nPaints;

    // Updates right after a repaint are held, and shared by one repaint.
    window.update();
    QApplication::processEvents();
    window.update(0, 0, 10, 10);
    QApplication::processEvents();
    EXPECT_EQ(paints.m_nPaints, nFirst);
    EXPECT_TRUE(PumpUntil([&] { return paints.m_nPaints > nFirst; }));
    QApplication::processEvents();
    EXPECT_EQ(paints.m_nPaints, nFirst + 1);
}

TEST(FramePacer, AWindowGoneFirstIsHarmless) {
    auto *window = new QWidget;
    CFramePacer pacer(window, 500);
    window->show();
    PumpUntil([] { return false; }, 100);
    window->update();
    QApplication::processEvents();
    delete window;
    PumpUntil([] { return false; }, 600); // the held request finds no window
}

} // namespace
