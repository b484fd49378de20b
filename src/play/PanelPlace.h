#pragma once
// Where the board control panel stands. Every rectangle is in global coordinates; size is the
// panel's frame.
#include <QPoint>
#include <QRect>
#include <QSize>

// Where the panel first opens: right of the board when the screen has room for it, else left of
// it, else below it; never over the board while the screen allows.
QPoint PanelBesideBoard(const QRect &rcBoard, QSize size, const QRect &rcScreen);
// A remembered place, moved as little as needed for the whole panel to lie on the screen.
QPoint PanelOnScreen(QPoint pt, QSize size, const QRect &rcScreen);
