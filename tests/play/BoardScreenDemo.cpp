// The real main window on a real display, fed a real-format stream through a scripted server over
// 127.0.0.1: a match is created, 32 moves with a capture are played, the last one is undone, and a
// second game is observed. The board screen of the own game, then of the observed one, then of the
// own game once it has been counted, is saved as a screenshot of the whole screen.
//   board_screen_demo OUT_PNG
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cstdio>

#include "app/MainFrame.h"
#include "app/SabrelView.h"
#include "messages/MyEdit.h"
#include "settings/SabrelDoc.h"
#include "support/ScriptedServer.h"

namespace {

QByteArray Header(int nGame, const char *white, int nWhite, const char *black, int nBlack) {
    return QByteArray("15 Game ") + QByteArray::number(nGame) + " I: " + white + " (0 " +
           QByteArray::number(nWhite) + " -1) vs " + black + " (0 " + QByteArray::number(nBlack) + " -1)\r\n";
}

QByteArray Move(int n, const char *point) {
    return "15 " + QByteArray::number(n).rightJustified(3, ' ') + (n % 2 ? "(W): " : "(B): ") + point +
           "\r\n";
}

// Headers before every move, as the server sends them; the clocks go down as the game goes on.
QByteArray Game(int nGame, const char *white, const char *black, const QList<const char *> &moves,
                int nFirst = 0) {
    QByteArray out;
    for (int i = 0; i < moves.size(); ++i) {
        const int n = nFirst + i;
        out += Header(nGame, white, 1500 - 9 * n, black, 1480 - 11 * n) + Move(n, moves[i]);
    }
    return out;
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: board_screen_demo OUT_PNG\n");
        return 2;
    }
    const QString strOut = QString::fromLocal8Bit(argv[1]);
    CScriptedServer server;
    CSabrelDoc doc(nullptr);
    doc.m_strServerName = QStringLiteral("127.0.0.1");
    doc.m_nServerPort = server.Port();
    CMainFrame frame(&doc, nullptr);
    if (!frame.Create())
        return 1;
    frame.resize(1400, 900);
    frame.show();
    CSabrelView &view = *frame.GetView();
    server.m_clientReceived = [&view] { return view.m_sock.TotalReceived(); };
    view.m_editLoginName->SetWindowText(QStringLiteral("me"));
    view.m_editPassword->SetWindowText(QStringLiteral("pw"));
    view.m_nBannerWaitMs = 0; // the scripted server names no server
    view.m_btnConnect->click();
    if (!server.WaitForClient() || !PumpUntil([&view] { return view.m_bConnected == 1; }))
        return 1;
    server.SendChunk("9 Welcome.\r\n1 5\r\n");

    // An observed game first: the usual unnumbered confirmation, then its record.
    server.SendChunk("9 Adding game to observation list.\r\n" +
                     Game(7, "carol", "dave",
                          {"R16", "D4", "Q3", "C16", "E17", "P17", "R5", "Q15", "C6", "F3", "K4", "K16"}) +
                     "1 5\r\n");

    // The own game: black D5 takes the white stone on D4 at move 8; bob's last move is taken back.
    server.SendChunk("9 Creating match [12] with bob.\r\n1 5\r\n");
    // The answer to the "games" that both boards asked for names the players of each.
    server.SendChunk("7 [##]  white name [ rk ]      black name [ rk ] (Move size H Komi BY FR) (###)\r\n"
                     "7 [ 7]       carol [ 1d ] vs.        dave [ 2k ] ( 12   19  0  6.5 10  I) (  2)\r\n"
                     "7 [12]         bob [ 3k ] vs.          me [ 3k ] (  0   19  0  6.5 10  I) (  0)\r\n"
                     "1 5\r\n");
    const QList<const char *> moves = {"Q16", "D4",  "C4",  "E3",  "E4",  "R10", "D3",  "C16",
                                       "D5",  "E16", "K10", "O3",  "R14", "F17", "P17", "Q10",
                                       "C10", "R4",  "Q7",  "O16", "N17", "R6",  "F3",  "P3",
                                       "H3",  "C14", "E15", "D14", "Q13", "N3",  "M16", "R16"};
    server.SendChunk(Game(12, "bob", "me", moves) + "1 5\r\n");
    server.SendChunk("28 bob undid the last move (R16).\r\n" + Header(12, "bob", 1230, "me", 1150) +
                     Move(30, "M16") + "1 5\r\n");
    view.PlayBoardTab();

    // A few seconds of clocks running down, then the whole screen as the display shows it; then the
    // observed game, as its board tab shows it, a second later.
    QString strObserved = strOut;
    strObserved.replace(QStringLiteral(".png"), QStringLiteral("_observed.png"));
    bool bSaved = true;
    QTimer::singleShot(3200, &app, [&] {
        bSaved = frame.screen()->grabWindow(0).save(strOut);
        view.ObservedBoardTab();
    });
    // Then the own game ends as NNGS ends it: two passes, scoring, a removal, the count.
    QString strEnded = strOut;
    strEnded.replace(QStringLiteral(".png"), QStringLiteral("_ended.png"));
    QTimer::singleShot(4400, &app, [&] {
        bSaved = frame.screen()->grabWindow(0).save(strObserved) && bSaved;
        server.SendChunk(Header(12, "bob", 1200, "me", 1100) + Move(31, "Pass") +
                         Header(12, "bob", 1200, "me", 1090) + Move(32, "Pass") +
                         "9 You can check your score with the score command, type 'done' when finished.\r\n"
                         "9 Removing @ R4\r\n"
                         "20 bob (W:O): 40.5 to me (B:#): 46.0\r\n"
                         "22 {Game 12: bob vs me : White resigns. W 40.5 B 46.0}\r\n"
                         "9 {Game 12: bob vs me : White resigns. W 40.5 B 46.0}\r\n1 5\r\n");
        view.PlayBoardTab();
    });
    QTimer::singleShot(5600, &app, [&] {
        bSaved = frame.screen()->grabWindow(0).save(strEnded) && bSaved;
        app.exit(bSaved ? 0 : 1);
    });
    return app.exec();
}
