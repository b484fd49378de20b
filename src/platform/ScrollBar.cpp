/*
 * Draws a scroll bar from a kept pixmap, so that a new range or value costs a style drawing only
 * when the look differs. sliderChange leaves out the repaint while Look equals m_painted, and
 * paintEvent has the style draw into the pixmap again when the look has changed or no picture is
 * kept. While InUse holds, the style draws straight to the widget and the picture is dropped.
 */
#include "platform/ScrollBar.h"

#include <QGuiApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

CScrollBar::CScrollBar(Qt::Orientation orientation, QWidget *parent) : QScrollBar(orientation, parent) {}

CScrollBar::SLook CScrollBar::Look() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    SLook look;
    look.size = size();
    look.dpr = devicePixelRatioF();
    look.pStyle = style();
    look.state = int(option.state);
    look.palette = palette().cacheKey();
    look.slider = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    look.bAtMinimum = sliderPosition() <= minimum();
    look.bAtMaximum = sliderPosition() >= maximum();
    look.bEmpty = minimum() >= maximum();
    return look;
}

bool CScrollBar::InUse() const {
    return underMouse() || isSliderDown() || QGuiApplication::mouseButtons() != Qt::NoButton;
}

void CScrollBar::sliderChange(SliderChange change) {
    // Only a new range or value can leave the picture as it was; anything else repaints.
    if ((change == SliderRangeChange || change == SliderValueChange) && !m_picture.isNull() && !InUse() &&
        Look() == m_painted)
        return;
    QScrollBar::sliderChange(change);
}

void CScrollBar::paintEvent(QPaintEvent *event) {
    if (InUse()) {
        // A null picture makes the first paint after use draw afresh, and until then sliderChange
        // lets every repaint through.
        m_picture = QPixmap();
        QScrollBar::paintEvent(event);
        return;
    }
    const SLook look = Look();
    if (m_picture.isNull() || !(look == m_painted)) {
        QStyleOptionSlider option;
        initStyleOption(&option);
        option.subControls = QStyle::SC_All;
        m_picture = QPixmap(size() * look.dpr);
        m_picture.setDevicePixelRatio(look.dpr);
        // A new QPixmap holds undefined pixels, so places the style leaves bare must be cleared
        // first.
        m_picture.fill(Qt::transparent);
        QPainter painter(&m_picture);
        style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
        m_painted = look;
    }
    QPainter(this).drawPixmap(0, 0, m_picture);
}
