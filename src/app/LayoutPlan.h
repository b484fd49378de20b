#pragma once
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>

// Where the panes go for a client size and the two layout settings. Pure arithmetic, so the
// layout can be checked without painting. Rectangles are left, top, width, height exactly as
// computed: a width or height below zero is kept.
struct CLayoutPlan {
    struct Move {
        int nId;
        QRect rc;
    };
    struct Label {
        QPoint pt; // top-left point of the text
        QString strText;
    };
    QVector<Move> moves;   // in the order the controls are moved
    QVector<Label> labels; // in the order they are drawn
    bool bDrawBoard = false;
    int nBoardWidth = 0;
    int nBoardBottom = 0;

    // The computed rectangle of a control; false when it is not moved.
    bool Find(int nId, QRect &rc) const;
};

// The background of the view, the labels and the text the board draws on it.
inline constexpr int kViewGrey = 221;

// W, H: the client rectangle's right and bottom edge. nBoardArea 0 = half, 1 = two thirds, any
// other value lays out nothing beyond the login labels. bAlwaysShowWho == 1 puts the who column at
// the right edge; any other value puts the who group beside the information pane.
CLayoutPlan ComputeLayout(int W, int H, int nBoardArea, int bAlwaysShowWho, int bBoardScreen,
                          const QString &strPartner);
// The part of the plan where the board is drawn, alone, for repainting it: false when no board is
// drawn.
bool BoardArea(int W, int H, int nBoardArea, int bBoardScreen, int &nWidth, int &nBottom);
