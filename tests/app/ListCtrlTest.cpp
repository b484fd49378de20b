// The report list: rows inserted at the top, columns in pixels, selection and activation.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QStyledItemDelegate>

#include "platform/ListCtrl.h"

namespace {

// Exercises the list control through its row, column and selection calls, and in two tests through
// the pixels it paints. Most tests build a fresh list, add columns before rows, change it and read
// it back by row and column index. The painting tests fill a pair of lists alike, leave the first
// with its own drawing, give the second CStyleCells as its delegate, and compare grabs of the two
// viewports. Activation is tested by emitting the view's click signals directly, so it needs no
// mouse events and no visible window.
QStringList Column(const CListCtrl &list, int col) {
    QStringList out;
    for (int i = 0; i < list.GetItemCount(); ++i)
        out << list.GetItemText(i, col);
    return out;
}

TEST(ListCtrl, RowsInsertedAtTheTopComeFirst) {
    CListCtrl list;
    list.InsertColumn(0, QStringLiteral("名前"), 80);
    list.InsertColumn(1, QStringLiteral("ﾗﾝｸ"), 50);
    // Each row enters at index 0 and pushes the earlier ones down, so a, b, c ends as c, b, a. The
    // second column is filled while its row is still number 0, and must then move down with it.
    for (const char *name : {"a", "b", "c"}) {
        EXPECT_EQ(list.InsertItem(0, QString::fromLatin1(name)), 0);
        EXPECT_TRUE(list.SetItemText(0, 1, QStringLiteral("rank ") + QString::fromLatin1(name)));
    }
    EXPECT_EQ(Column(list, 0), (QStringList{"c", "b", "a"}));
    EXPECT_EQ(Column(list, 1), (QStringList{"rank c", "rank b", "rank a"}));
    // Inserting in the middle and past the end.
    EXPECT_EQ(list.InsertItem(1, QStringLiteral("m")), 1);
    // An index past the end appends: with c, m, b, a present, 99 becomes 4, and the return value
    // is the row really used.
    EXPECT_EQ(list.InsertItem(99, QStringLiteral("z")), 4);
    EXPECT_EQ(Column(list, 0), (QStringList{"c", "m", "b", "a", "z"}));
    // Row m got no text for column 1, so it reads as empty instead of showing the text of the row
    // it pushed down.
    EXPECT_EQ(list.GetItemText(1, 1), QString());

    EXPECT_TRUE(list.DeleteItem(1));
    // The deletion above left rows 0 to 3, so index 4, valid a moment ago, is now refused and
    // nothing is removed.
    EXPECT_FALSE(list.DeleteItem(4));
    EXPECT_EQ(Column(list, 0), (QStringList{"c", "b", "a", "z"}));
    list.DeleteAllItems();
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST(ListCtrl, OutOfRangeIsHarmless) {
    CListCtrl list;
    list.InsertColumn(0, QStringLiteral("x"), 10);
    list.InsertItem(0, QStringLiteral("only"));
    EXPECT_EQ(list.GetItemText(5, 0), QString());
    EXPECT_EQ(list.GetItemText(0, 3), QString());
    EXPECT_EQ(list.GetItemText(-1, 0), QString());
    EXPECT_FALSE(list.SetItemText(0, 1, QStringLiteral("no such column")));
    EXPECT_FALSE(list.SetItemText(1, 0, QStringLiteral("no such row")));
    // A negative index is not clamped as a too large one is: the insertion is refused with -1 and
    // the count stays 1.
    EXPECT_EQ(list.InsertItem(-1, QStringLiteral("bad")), -1);
    EXPECT_EQ(list.GetItemCount(), 1);
}

TEST(ListCtrl, ColumnWidthsArePixelsAndNeverNegative) {
    CListCtrl list;
    list.InsertColumn(0, QStringLiteral("相手"), 80);
    list.InsertColumn(1, QStringLiteral("受信メッセージ"), 120);
    EXPECT_EQ(list.GetColumnWidth(0), 80);
    EXPECT_EQ(list.GetColumnWidth(1), 120);
    list.SetColumnWidth(1, 333);
    EXPECT_EQ(list.GetColumnWidth(1), 333);
    // A negative width is stored as 0; it is not ignored, which would have left 333.
    list.SetColumnWidth(1, -20);
    EXPECT_EQ(list.GetColumnWidth(1), 0);
    EXPECT_EQ(list.GetColumnCaption(1), QStringLiteral("受信メッセージ"));
}

TEST(ListCtrl, TextIsShownAsItStands) {
    CListCtrl list;
    list.InsertColumn(0, QStringLiteral("x"), 10);
    const QString markup = QStringLiteral("<b>bold</b> &amp;");
    list.InsertItem(0, markup);
    // data() without a role asks for the display role, the text a delegate draws, so tags and
    // entities must arrive there unchanged.
    EXPECT_EQ(list.model()->data(list.model()->index(0, 0)).toString(), markup);
}

TEST(ListCtrl, FiveThousandRowsAtTheTop) {
    CListCtrl list;
    list.InsertColumn(0, QStringLiteral("名前"), 80);
    for (int i = 0; i < 5000; ++i)
        list.InsertItem(0, QString::number(i));
    EXPECT_EQ(list.GetItemCount(), 5000);
    EXPECT_EQ(list.GetItemText(0, 0), QStringLiteral("4999"));
    EXPECT_EQ(list.GetItemText(4999, 0), QStringLiteral("0"));
}

// The style's own drawing of a cell, with the list's grid: what the list's cells must look like.
class CStyleCells : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The grid lines go on after the base class has drawn the cell, because the cell's background
    // would otherwise cover them. They lie on the last pixel column and row inside the cell's
    // rectangle.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        // The painter is shared with the cells drawn next, so the pen change must not outlast this
        // call.
        painter->save();
        painter->setPen(QColor(208, 208, 208));
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }
};

TEST(ListCtrl, CellsLookAsTheStyleDrawsThem) {
    // Short, elided, Japanese, half-width and empty cells; a selected row, the current row with
    // the keyboard focus, and a list without focus.
    QWidget window;
    window.resize(620, 260);
    // Declared after the window so that the lists are destroyed first and detach themselves; the
    // window would otherwise delete its children, which live on the stack.
    CListCtrl lists[2];
    for (CListCtrl &list : lists) {
        list.setParent(&window);
        list.InsertColumn(0, QStringLiteral("名前"), 70);
        list.InsertColumn(1, QStringLiteral("ﾗﾝｸ"), 40);
        list.InsertColumn(2, QStringLiteral("対局"), 90);
        const QStringList rows[] = {
            {QStringLiteral("alice"), QStringLiteral("3k*"), QString()},
            {QStringLiteral("ある名前のとても長い人"), QStringLiteral("10k"), QStringLiteral("対局( 7)")},
            {QStringLiteral("bob"), QStringLiteral("ﾊﾝﾃﾞ"), QStringLiteral("a rather long entry, elided")},
            {QString(), QStringLiteral("NR"), QStringLiteral("!")},
        };
        // Inserting at the top reverses the array: row 0 has the empty name, 1 is bob, 2 the long
        // Japanese name and 3 alice.
        for (const QStringList &row : rows)
            list.InsertItem(0, row);
        list.SelectItem(1);
    }
    lists[0].setGeometry(0, 0, 300, 250);
    lists[1].setGeometry(310, 0, 300, 250);
    // The view does not take ownership of a delegate, so the list is made its parent and deletes
    // it.
    lists[1].setItemDelegate(new CStyleCells(&lists[1]));
    window.show();
    for (bool bFocus : {false, true}) {
        for (CListCtrl &list : lists) {
            // Making a cell current can also change the selection, so row 1 is selected again
            // below, after the current cell has moved to row 2.
            list.setCurrentIndex(list.model()->index(2, 1));
            if (bFocus)
                list.setFocus();
            list.SelectItem(1);
        }
        // The same focus state on both: the focused one is grabbed while it has the focus.
        if (bFocus)
            lists[0].setFocus();
        const QImage ours = lists[0].viewport()->grab().toImage();
        if (bFocus)
            lists[1].setFocus();
        const QImage style = lists[1].viewport()->grab().toImage();
        EXPECT_EQ(ours, style) << (bFocus ? "with focus" : "without focus");
        if (ours != style) {
            ours.save(QStringLiteral("/tmp/list-ours.png"));
            style.save(QStringLiteral("/tmp/list-style.png"));
        }
    }
}

// A text drawn on every frame outlives the turns of the list's store of shaped texts, while the
// cell above it takes a new text for each frame, and still comes out as the style draws it.
TEST(ListCtrl, KeptTextsSurviveManyNewOnes) {
    CListCtrl lists[2];
    for (CListCtrl &list : lists) {
        list.resize(200, 80);
        list.InsertColumn(0, QStringLiteral("x"), 150);
        list.InsertItem(0, QStringLiteral("kept"));
        // The empty row lands above "kept", so row 0 is the one that changes and row 1 the one
        // that must last.
        list.InsertItem(0, QString());
    }
    lists[1].setItemDelegate(new CStyleCells(&lists[1]));
    // Each grab paints the viewport, so 5000 different texts pass through row 0 while "kept" is
    // drawn again every time.
    for (int i = 0; i < 5000; ++i) {
        lists[0].SetItemText(0, 0, QString::number(i));
        lists[0].viewport()->grab();
    }
    // The reference list needs only the final state, since the loop ended with 4999 in row 0.
    lists[1].SetItemText(0, 0, QString::number(4999));
    EXPECT_EQ(lists[0].viewport()->grab().toImage(), lists[1].viewport()->grab().toImage());
}

TEST(ListCtrl, SelectionModes) {
    CListCtrl list;
    list.InsertColumn(0, QStringLiteral("x"), 10);
    for (int i = 0; i < 4; ++i)
        list.InsertItem(0, QString::number(i));
    EXPECT_EQ(list.GetFirstSelectedItem(), -1);

    list.SetSingleSelection(true);
    list.SelectItem(2);
    list.SelectItem(1);
    EXPECT_EQ(list.GetSelectedItems(), QList<int>{1});

    // Leaving single selection keeps row 1 selected, so adding row 3 gives both.
    list.SetSingleSelection(false);
    list.SelectItem(3);
    EXPECT_EQ(list.GetSelectedItems(), (QList<int>{1, 3}));
    EXPECT_EQ(list.GetFirstSelectedItem(), 1);
    list.SelectItem(1, false);
    EXPECT_EQ(list.GetSelectedItems(), QList<int>{3});
}

TEST(ListCtrl, ActivationByOneClickOrDoubleClick) {
    CListCtrl list;
    list.InsertColumn(0, QStringLiteral("x"), 10);
    list.InsertItem(0, QStringLiteral("a"));
    list.InsertItem(0, QStringLiteral("b"));
    QList<int> activated;
    QObject::connect(&list, &CListCtrl::itemActivated, [&activated](int row) { activated << row; });
    const QModelIndex second = list.model()->index(1, 0);

    emit list.clicked(second);
    EXPECT_TRUE(activated.isEmpty());
    emit list.doubleClicked(second);
    EXPECT_EQ(activated, QList<int>{1});

    // A real double click sends both signals. With one-click activation only the first may count,
    // so this pair adds one entry, not two.
    list.SetOneClickActivate(true);
    emit list.clicked(second);
    emit list.doubleClicked(second);
    EXPECT_EQ(activated, (QList<int>{1, 1}));
}

} // namespace
