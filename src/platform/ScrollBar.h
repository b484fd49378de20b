#pragma once
#include <QPixmap>
#include <QRect>
#include <QScrollBar>

// A scroll bar that draws its picture again only when the picture changes. A list that grows by
// many rows a second changes its range every frame and has its bars laid out again, yet with
// thousands of rows the slider keeps its place to the pixel; the style's drawing of a tall bar
// is slow (its gradient fills are handed to worker threads) while copying the last one is not.
class CScrollBar : public QScrollBar {
    Q_OBJECT

public:
    explicit CScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // All the style's drawing depends on while the pointer is elsewhere.
    struct SLook {
        QSize size;
        qreal dpr = 0;
        const QStyle *pStyle = nullptr;
        int state = 0;
        qint64 palette = 0;
        QRect slider;
        bool bAtMinimum = false;
        bool bAtMaximum = false;
        bool bEmpty = false;
        bool operator==(const SLook &) const = default;
    };
    SLook Look() const;
    // The pointer on the bar or a button held: the style draws hover and pressed parts that the
    // look does not hold.
    bool InUse() const;

    SLook m_painted;
    QPixmap m_picture; // the last drawing, valid while its look is m_painted
};
