/*
 * Computes from a client size and the layout settings where controls go and which labels are
 * drawn, without touching a widget. ComputeLayout fills one plan in steps: login labels,
 * conversation and output panes, who group, then the left part, which depends on the screen.
 * Controls that belong only to the other screen get no entry, so Find fails for them. BoardArea
 * gives the board's share alone, and ComputeLayout calls it too, so painting and repainting agree.
 */
#include "app/LayoutPlan.h"

#include "app/ControlIds.h"

bool CLayoutPlan::Find(int nId, QRect &rc) const {
    for (const Move &m : moves) {
        if (m.nId == nId) {
            rc = m.rc;
            return true;
        }
    }
    return false;
}

CLayoutPlan ComputeLayout(int W, int H, int nBoardArea, int bAlwaysShowWho, int bBoardScreen,
                          const QString &strPartner) {
    CLayoutPlan plan;
    auto label = [&plan](int x, int y, const QString &text) { plan.labels.append({QPoint(x, y), text}); };
    auto move = [&plan](int id, int x, int y, int w, int h) { plan.moves.append({id, QRect(x, y, w, h)}); };

    label(0, 0, QStringLiteral("ログイン名"));
    label(0, 20, QStringLiteral("パスワード"));
    // No moves are recorded for an unknown setting, so ApplyLayout leaves the controls where they
    // were.
    if (nBoardArea != 0 && nBoardArea != 1)
        return plan;

    const bool bTwoThirds = nBoardArea == 1;
    const bool bWhoColumn = bAlwaysShowWho == 1;
    const int Hh = H / 2;
    // X is where the right-hand panes start. BoardArea computes its width with the same
    // expression; change both together, or the board and the panes overlap or leave a gap.
    const int X = bTwoThirds ? 2 * W / 3 : W / 2;

    // Conversation area and output pane.
    int Cw;
    // With a who column the conversation stops at 5/6 of the width: for W = 1200 and half, X = 600
    // and Cw = 400 end at 1000, where the column begins.
    if (bTwoThirds)
        Cw = bWhoColumn ? W / 6 : W / 3;
    else
        Cw = bWhoColumn ? W / 3 : W / 2;
    // The output pane keeps the full width to the right edge, because the who column ends at Hh,
    // above it.
    const int Ow = bTwoThirds ? W / 3 : W / 2;
    const bool bNarrowOutput = bTwoThirds && bWhoColumn;

    label(X, 0, QStringLiteral("会話欄"));
    move(IDC_MESSAGE_LIST, X, 20, Cw, 100);
    if (bTwoThirds && bWhoColumn)
        move(IDC_CHANNEL, 14 * W / 18, 0, W / 18, 20);
    else if (bTwoThirds)
        move(IDC_CHANNEL, 17 * W / 18, 120, W / 18, 20);
    else if (bWhoColumn)
        move(IDC_CHANNEL, 14 * W / 18, 120, W / 18, 20);
    else
        move(IDC_CHANNEL, 8 * W / 9, 120, W / 9, 20);
    label(X, 120,
          (!bTwoThirds && !bWhoColumn ? QStringLiteral("相手：") : QStringLiteral("相手:")) + strPartner);
    move(IDC_CONVERSATION, X, 140, Cw, Hh - 160);
    move(IDC_TELL_INPUT, X, Hh - 20, Cw, 20);
    move(IDC_OUTPUT, X, Hh, Ow, bNarrowOutput ? Hh - 22 : Hh - 20);
    move(IDC_COMMAND, X, bNarrowOutput ? H - 21 : H - 20, Ow, 20);

    // The rank range under the name search: the weakest and the strongest rank shown.
    auto rankRange = [&](int x, int y) {
        label(x, y, QStringLiteral("ﾗﾝｸ"));
        // The second box takes the odd pixel: W = 1206 gives 201 - 40 = 161, split into 80 and 81.
        const int nHalf = (W / 6 - 40) / 2;
        move(IDC_RANK_LOW, x + 40, y, nHalf, 20);
        move(IDC_RANK_HIGH, x + 40 + nHalf, y, W / 6 - 40 - nHalf, 20);
    };

    // The who group: a column at the right edge, or beside the information pane on the info screen.
    if (bWhoColumn) {
        label(5 * W / 6, 0, QStringLiteral("入場者リスト"));
        move(IDC_WHO_REFRESH, 5 * W / 6, 20, W / 18, 20);
        move(IDC_STATS, 8 * W / 9, 20, W / 18, 20);
        move(IDC_MATCH, 17 * W / 18, 20, W / 18, 20);
        label(5 * W / 6, 40, QStringLiteral("サーチ"));
        move(IDC_SEARCH, 5 * W / 6 + 80, 40, W / 6 - 80, 20);
        rankRange(5 * W / 6, 60);
        move(IDC_WHO_LIST, 5 * W / 6, 80, W / 6, Hh - 80);
    } else if (bBoardScreen == 0) {
        // The group fills the sixth left of X: for W = 1200 and half, it runs from 400 to 600. The
        // information pane below must end at this same G.
        const int G = bTwoThirds ? W / 2 : W / 3;
        label(G, Hh, QStringLiteral("入場者リスト"));
        move(IDC_WHO_REFRESH, G, Hh + 20, W / 18, 20);
        move(IDC_STATS, bTwoThirds ? 10 * W / 18 : 7 * W / 18, Hh + 20, W / 18, 20);
        move(IDC_MATCH, bTwoThirds ? 11 * W / 18 : 4 * W / 9, Hh + 20, W / 18, 20);
        label(G, Hh + 40, QStringLiteral("サーチ"));
        move(IDC_SEARCH, G + 80, Hh + 40, W / 6 - 80, 20);
        rankRange(G, Hh + 60);
        move(IDC_WHO_LIST, G, Hh + 80, W / 6, Hh - 80);
    }

    // The left part.
    if (bBoardScreen == 0) {
        int I = X;
        if (!bWhoColumn)
            I = bTwoThirds ? W / 2 : W / 3;
        label(0, 80, QStringLiteral("対局一覧"));
        move(IDC_GAMES_LIST, 0, 100, X, Hh - 100);
        move(IDC_GAMES_REFRESH, 80, 80, W / 18, 20);
        move(IDC_OBSERVE, W / 18 + 80, 80, W / 9, 20);
        label(0, Hh, QStringLiteral("情報欄"));
        move(IDC_INFO, 0, Hh + 20, I, Hh - 20);
    } else {
        move(IDC_BOARD_CHAT, 0, H - 80, X, 60);
        move(IDC_BOARD_INPUT, 0, H - 20, X, 20);
        plan.bDrawBoard = BoardArea(W, H, nBoardArea, bBoardScreen, plan.nBoardWidth, plan.nBoardBottom);
    }
    return plan;
}

bool BoardArea(int W, int H, int nBoardArea, int bBoardScreen, int &nWidth, int &nBottom) {
    // On false the outputs are not written, so callers set them to zero first.
    if (bBoardScreen == 0 || (nBoardArea != 0 && nBoardArea != 1))
        return false;
    nWidth = nBoardArea == 1 ? 2 * W / 3 : W / 2;
    // The board ends where the chat pane starts.
    nBottom = H - 80;
    return true;
}
