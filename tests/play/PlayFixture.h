#pragma once
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "app/SabrelView.h"
#include "boards/Board.h"
#include "messages/MyEdit.h"
#include "platform/DialogIds.h"
#include "play/BoardCtrlDlg.h"
#include "settings/SabrelDoc.h"
#include "support/Commands.h"
#include "support/LoginFixture.h"
#include "support/QtPrinters.h"
#include "support/ScriptedServer.h"
#include "support/ViewFixture.h"

// A shown view, logged in to a scripted server, on the board screen. The board geometry is the
// last paint's; when nothing has painted a board yet it is set to a 19 x 19 board of 28-pixel
// cells whose square starts at (28, 128).
class PlayTest : public ::testing::Test {
protected:
    void SetUp() override { Start(0, 0); }

    void Start(int bTwoClick, int bClientClock) {
        m_pFixture.reset();
        CViewFixture::Options options;
        options.configure = [this, bTwoClick, bClientClock](CSabrelDoc &doc) {
            doc.m_strServerName = QStringLiteral("127.0.0.1");
            doc.m_nServerPort = m_server.Port();
            doc.m_bTwoClickMove = bTwoClick;
            doc.m_bClientClock = bClientClock;
        };
        m_pFixture = std::make_unique<CViewFixture>(std::move(options));
        ASSERT_TRUE(m_pFixture->Created());
        CSabrelView &view = View();
        m_server.m_clientReceived = [&view] { return view.m_sock.TotalReceived(); };
        LogIn(view, m_server, QStringLiteral("me"), QStringLiteral("pw"));
        m_server.m_received.clear();
        if (view.m_bBoardScreen == 0)
            view.ToggleScreen();
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        // The panel floats beside the view, never over the board the mouse is moved across.
        Panel().move(view.mapToGlobal(QPoint(view.width() + 10, 0)));
        QCoreApplication::processEvents();
        if (view.m_nCellSize <= 0) {
            view.m_nBoardLeft = 28;
            view.m_nBoardTop = 128;
            view.m_nBoardLines = 19;
            view.m_nCellSize = 28;
        }
    }

    CSabrelView &View() { return m_pFixture->View(); }
    CSabrelDoc &Doc() { return m_pFixture->Doc(); }
    CBoardCtrlDlg &Panel() { return *View().m_pBoardCtrlDlg; }

    // The centre of the cell of a point given by column index and row number.
    QPoint Pt(int nCol, int nRow) {
        const CSabrelView &v = View();
        const int k = v.m_nBoardLines - nRow;
        return {v.m_nBoardLeft + nCol * v.m_nCellSize + v.m_nCellSize / 2,
                v.m_nBoardTop + k * v.m_nCellSize + v.m_nCellSize / 2};
    }

    // Everything the client sent since the last call: a marker command follows the commands under
    // test, so "nothing was sent" is seen as soon as the marker arrives.
    QByteArray Sent() {
        const QByteArray marker = CommandBytes(QStringLiteral("#marker"));
        View().SendCommand(QStringLiteral("#marker"));
        EXPECT_TRUE(PumpUntil([&] { return m_server.m_received.endsWith(marker); }));
        QByteArray sent = m_server.m_received;
        sent.chop(marker.size());
        m_server.m_received.clear();
        return sent;
    }

    // A new board in a slot, with count moves from the given move texts (repeated as needed).
    CBoard &PutBoard(int nSlot, int nMoves, int nGameNo = 0,
                     const QStringList &moves = {QStringLiteral("Q16"), QStringLiteral("D4")}) {
        CBoardTable &t = View().m_boards;
        // Observed slots are made in order, as games come.
        while (nSlot != CBoardTable::kPlayedBoard && t.ObservedCount() < nSlot)
            t.AddObserved(-1);
        CBoard &board = t.ReplaceBoard(nSlot, nGameNo);
        for (int n = 0; n < nMoves; ++n)
            board.AddMove(n, QString(moves[n % moves.size()] + QStringLiteral("\r\n")));
        return board;
    }

    QString StatusText() { return Panel().GetDlgItem(IDC_PANEL_STATUS)->property("text").toString(); }
    QString NumberText() { return Panel().GetDlgItem(IDC_PANEL_MOVE_NO)->property("text").toString(); }
    QString CursorText() { return Panel().GetDlgItem(IDC_PANEL_CURSOR)->property("text").toString(); }

    CScriptedServer m_server;
    std::unique_ptr<CViewFixture> m_pFixture;
};
