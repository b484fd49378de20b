// A busy lobby: many changes to the who and games lists in one read repaint each list once or
// twice, not once per change.
#include "LobbyFixture.h"

#include "support/PaintCounter.h"

namespace {

class ListPaintTest : public LobbyTest {};

TEST_F(ListPaintTest, SixtyChangesInOneReadRepaintEachListOnceOrTwice) {
    m_pView->show();
    if (m_pView->m_bBoardScreen == 1)
        m_pView->ToggleScreen();
    ASSERT_TRUE(m_pView->m_listWho->isVisible());
    ASSERT_TRUE(m_pView->m_listGames->isVisible());
    QStringList lines;
    for (int i = 0; i < 5000; ++i)
        lines.append(QStringLiteral("21 {p%1 [ 5k] has connected.}").arg(i));
    for (int g = 1; g <= 1000; ++g)
        lines.append(QStringLiteral("21 {Match %1: w%1 [ 5k] vs. b%1 [ 3k] }").arg(g));
    Send(lines);
    // Whatever the start left to paint is painted before counting.
    ASSERT_TRUE(PumpUntil([&] { return m_pView->m_listWho->GetItemCount() == 5000; }));
    CPaintCounter who;
    CPaintCounter games;
    m_pView->m_listWho->viewport()->installEventFilter(&who);
    m_pView->m_listGames->viewport()->installEventFilter(&games);
    PumpUntil([] { return false; }, 100);
    who.m_nPaints = games.m_nPaints = 0;

    lines.clear();
    for (int i = 0; i < 15; ++i) {
        lines.append(QStringLiteral("21 {p%1 has disconnected}").arg(i * 7));
        lines.append(QStringLiteral("21 {n%1 [ 2d] has connected.}").arg(i));
        lines.append(QStringLiteral("21 {Game %1: w%1 vs b%1 : W+Resign}").arg(i * 11 + 1));
        lines.append(QStringLiteral("21 {Match %1: x%1 [ 5k] vs. y%1 [ 3k] }").arg(2000 + i));
    }
    Send(lines);
    ASSERT_TRUE(PumpUntil([&] { return who.m_nPaints > 0 && games.m_nPaints > 0; }));
    PumpUntil([] { return false; }, 100);
    // The changes' repaint, and at most one more after the view's deferred relayout: never one
    // per change.
    EXPECT_LE(who.m_nPaints, 2);
    EXPECT_LE(games.m_nPaints, 2);
    // The rows are the right ones: the newest on top, the departed and ended gone.
    EXPECT_EQ(m_pView->m_listWho->GetItemCount(), 5000);
    EXPECT_EQ(m_pView->m_listWho->GetItemText(0, 0), QStringLiteral("n14"));
    EXPECT_EQ(m_pView->m_listWho->FindItemByKey(QStringLiteral("p7")), -1);
    EXPECT_EQ(m_pView->m_listGames->GetItemCount(), 1000);
    EXPECT_EQ(m_pView->m_listGames->GetItemText(0, 0), QStringLiteral("2014"));
    EXPECT_EQ(m_pView->m_listGames->FindItemByKey(QStringLiteral("12")), -1);
}

} // namespace
