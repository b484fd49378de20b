// The scroll bar that keeps its last picture: what it shows is always what the style draws.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QWidget>

#include "platform/ScrollBar.h"
#include "support/PaintCounter.h"

namespace {

struct SState {
    int minimum, maximum, pageStep, value;
};

// Paints the bar into an image as the screen would get it.
QImage Picture(QScrollBar &bar) {
    QImage image(bar.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    bar.render(&image);
    return image;
}

TEST(ScrollBar, ShowsWhatAPlainBarShowsThroughChangesOfRangeAndValue) {
    // One after the other on the same bars, so a kept picture must give way when the slider moves,
    // grows or reaches an end, and must not when it stays.
    const SState states[] = {
        {0, 100, 10, 0},         {0, 100, 10, 50},   {0, 100, 10, 100},      {0, 0, 10, 0},
        {0, 100000, 10, 0},      {0, 100001, 10, 0}, {0, 100001, 10, 50000}, {0, 100001, 10, 100001},
        {0, 100002, 10, 100001}, {0, 20, 20, 7},
    };
    for (Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
        QWidget window;
        window.resize(700, 700);
        CScrollBar kept(orientation, &window);
        QScrollBar plain(orientation, &window);
        const QSize size = orientation == Qt::Vertical ? QSize(16, 300) : QSize(300, 16);
        // Away from the pointer, which the test platform keeps at 0,0.
        kept.setGeometry(QRect(QPoint(20, 20), size));
        plain.setGeometry(QRect(QPoint(350, 350), size));
        window.show();
        ASSERT_FALSE(kept.underMouse());
        for (const SState &s : states) {
            for (QScrollBar *bar : {static_cast<QScrollBar *>(&kept), &plain}) {
                bar->setRange(s.minimum, s.maximum);
                bar->setPageStep(s.pageStep);
                bar->setValue(s.value);
            }
            EXPECT_EQ(Picture(kept), Picture(plain))
                << (orientation == Qt::Vertical ? "vertical " : "horizontal ") << s.minimum << ".."
                << s.maximum << " at " << s.value;
        }
        // A disabled bar looks disabled.
        kept.setEnabled(false);
        plain.setEnabled(false);
        EXPECT_EQ(Picture(kept), Picture(plain));
    }
}

TEST(ScrollBar, ARangeThatLeavesTheSliderInPlaceDoesNotRepaint) {
    QWidget window;
    window.resize(40, 320);
    CScrollBar bar(Qt::Vertical, &window);
    bar.setGeometry(20, 10, 16, 300); // away from the pointer, which the test platform keeps at 0,0
    bar.setRange(0, 100000);
    window.show();
    QApplication::processEvents();
    ASSERT_FALSE(bar.underMouse());
    CPaintCounter paints;
    bar.installEventFilter(&paints);
    const auto paintsAfter = [&](const std::function<void()> &change) {
        paints.m_nPaints = 0;
        change();
        QApplication::processEvents();
        return paints.m_nPaints;
    };
    // Thousands of rows: one more leaves the slider where it was, to the pixel.
    EXPECT_EQ(paintsAfter([&] { bar.setRange(0, 100001); }), 0);
    EXPECT_EQ(paintsAfter([&] { bar.setValue(1); }), 1); // off the end: the style may tell
    EXPECT_EQ(paintsAfter([&] { bar.setValue(2); }), 0);
    EXPECT_EQ(paintsAfter([&] { bar.setValue(50000); }), 1);
    EXPECT_EQ(paintsAfter([&] { bar.setRange(0, 10); }), 1);
}

} // namespace
