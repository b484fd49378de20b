/*
 * Drives the login controls of the view against a test server and compares the bytes that arrive
 * there. The login and the quit command go out in command form, two bytes per character with a
 * lone CR at the end, while a line typed into the command edit goes out as single bytes with CR
 * LF. Key events are sent straight to the inner editors; whatever depends on the socket is
 * awaited, because it needs the event loop to run.
 */
#include <QApplication>
#include <QKeyEvent>

#include "support/Controls.h"
#include "support/LoginFixture.h"

namespace {

// The order matters, since the received bytes are compared as one block: name, password, then four
// fixed commands. An empty name or password still adds its line.
QByteArray LoginBytes(const QString &name, const QString &password) {
    QByteArray b;
    for (const QString &line : {name, password, QStringLiteral("set client on"), QStringLiteral("term J"),
                                QStringLiteral("who"), QStringLiteral("games")})
        b += CommandBytes(line);
    return b;
}

// sendEvent delivers at once, so the effect of the key can be checked as soon as this returns.
void PressKey(QWidget *w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

TEST_F(ConnectionTest, LoginSendsTheSixLinesInCommandForm) {
    // The board screen has to be in front first; otherwise the later check that login brings the
    // information screen forward would prove nothing.
    ASSERT_EQ(m_pView->m_bBoardScreen, 1);
    ConnectAs(QStringLiteral("山田"), QStringLiteral("secret"));
    const QByteArray expected = LoginBytes(QStringLiteral("山田"), QStringLiteral("secret"));
    // Waiting for the full count before comparing keeps a login that arrives in several pieces
    // from failing.
    ASSERT_TRUE(m_server.WaitForBytes(expected.size()));
    EXPECT_EQ(m_server.m_received, expected);
    // "who" goes out as exactly these eight bytes.
    EXPECT_TRUE(expected.contains(QByteArray("\x77\x00\x68\x00\x6F\x00\x0D\x00", 8)));

    EXPECT_EQ(m_pView->m_btnConnect->text(), QStringLiteral("切断"));
    EXPECT_FALSE(m_pView->m_editLoginName->isEnabled());
    EXPECT_FALSE(m_pView->m_editPassword->isEnabled());
    EXPECT_EQ(m_pView->m_strLoginName, QStringLiteral("山田"));
    EXPECT_EQ(m_pView->m_bBoardScreen, 0); // the information screen comes forward
    EXPECT_EQ(m_pView->m_nShownBoard, 100);
}

TEST_F(ConnectionTest, AnEmptyLoginNameStillSendsItsLine) {
    ConnectAs(QString(), QString());
    const QByteArray expected = LoginBytes(QString(), QString());
    ASSERT_TRUE(m_server.WaitForBytes(expected.size()));
    // Name and password each shrink to a bare CR, 0D 00, so the server still gets its two answers
    // in order.
    EXPECT_TRUE(m_server.m_received.startsWith(QByteArray("\x0D\x00\x0D\x00", 4)));
}

TEST_F(ConnectionTest, DisconnectSendsQuitAndReturnsToIdleAtOnce) {
    ConnectAs(QStringLiteral("me"), QStringLiteral("pw"));
    const QByteArray login = LoginBytes(QStringLiteral("me"), QStringLiteral("pw"));
    ASSERT_TRUE(m_server.WaitForBytes(login.size()));

    // The checks after the click run without waiting: the view must be idle before the server has
    // reacted. The login name stays in the field for the next connect.
    m_pView->m_btnConnect->click();
    EXPECT_EQ(m_pView->m_bConnected, 0);
    EXPECT_EQ(m_pView->m_btnConnect->text(), QStringLiteral("接続"));
    EXPECT_TRUE(m_pView->m_editLoginName->isEnabled());
    EXPECT_EQ(m_pView->m_editLoginName->GetWindowText(), QStringLiteral("me"));

    ASSERT_TRUE(m_server.WaitForClientClosed());
    // Skips the login bytes. "quit" is four characters and the CR a fifth, two bytes each, which
    // makes ten.
    EXPECT_EQ(m_server.m_received.mid(login.size()),
              QByteArray("\x71\x00\x75\x00\x69\x00\x74\x00\x0D\x00", 10));
}

TEST_F(ConnectionTest, TheServerClosingReturnsToIdle) {
    ConnectAs(QStringLiteral("me"), QStringLiteral("pw"));
    m_server.CloseClient();
    ASSERT_TRUE(PumpUntil([this] { return m_pView->m_bConnected == 0; }));
    EXPECT_EQ(m_pView->m_btnConnect->text(), QStringLiteral("接続"));
    EXPECT_TRUE(m_pView->m_editPassword->isEnabled());
}

TEST_F(ConnectionTest, AFailedConnectReturnsToIdleWithOneLineAfterTheNotice) {
    // Set before the click, because the click starts the connect to this port.
    m_pDoc->m_nServerPort = ClosedPort();
    m_pView->m_btnConnect->click();
    ASSERT_TRUE(PumpUntil([this] { return m_pView->m_bConnecting == 0; }));
    EXPECT_EQ(m_pView->m_bConnected, 0);
    EXPECT_EQ(m_pView->m_btnConnect->text(), QStringLiteral("接続"));
    // Two line ends: one for the notice of the attempt and one for its failure, so the error is
    // not reported twice.
    EXPECT_EQ(Output().count(QStringLiteral("\r\n")), 2);
}

TEST_F(ConnectionTest, EnterAndTabInTheLoginFields) {
    m_pView->show();
    m_pView->activateWindow();
    // The keys must go to the inner editor, since that is the widget that holds the focus.
    QWidget *login = m_pView->m_editLoginName->Editor();
    QWidget *password = m_pView->m_editPassword->Editor();

    // The window's focus widget: the offscreen platform never makes a window active.
    auto focused = [this] { return m_pView->window()->focusWidget(); };
    // Tab goes round between the two fields, while Return in the name field only moves on to the
    // password.
    login->setFocus();
    PressKey(login, Qt::Key_Tab);
    EXPECT_EQ(focused(), password);
    PressKey(password, Qt::Key_Tab);
    EXPECT_EQ(focused(), login);
    PressKey(login, Qt::Key_Return);
    EXPECT_EQ(focused(), password);

    // Enter in the password field connects, as the button does.
    PressKey(password, Qt::Key_Return);
    ASSERT_TRUE(m_server.WaitForClient());
    EXPECT_TRUE(PumpUntil([this] { return m_pView->m_bConnected == 1; }));
}

TEST_F(ConnectionTest, TypingInTheLoginEditStopsAtItsVisibleWidth) {
    QWidget *login = m_pView->m_editLoginName->Editor();
    // W is a wide letter, so the edit is full well before 40 of them. The limit is a width in
    // pixels and not a count, which is why the checks below give bounds instead of an exact
    // length.
    for (int i = 0; i < 40; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_W, Qt::NoModifier, QStringLiteral("W"));
        QApplication::sendEvent(login, &press);
    }
    const QString text = m_pView->m_editLoginName->GetWindowText();
    EXPECT_GT(text.size(), 3);
    EXPECT_LT(text.size(), 40);
    EXPECT_LE(login->fontMetrics().horizontalAdvance(text), login->contentsRect().width());
}

// Sends key code 0 together with the text, so any character can be typed without knowing its key.
void TypeText(QWidget *w, const QString &text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
}

// Pixels darker than the border inside it: typed text that can be seen.
int InkInside(QWidget *w) {
    const QImage image = w->grab().toImage();
    int ink = 0;
    // Leaves out two pixels on each side so that the border is not counted as ink.
    for (int y = 2; y < image.height() - 2; ++y) {
        for (int x = 2; x < image.width() - 2; ++x)
            ink += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
    }
    return ink;
}

TEST_F(ConnectionTest, TheCommandEditShowsWhatIsTypedAfterEverySend) {
    m_pView->show();
    ConnectAs(QStringLiteral("me"), QStringLiteral("pw"));
    QWidget *editor = m_pView->m_editCommand->Editor();
    // Several commands in a row, because the edit is emptied after each one and has to show the
    // next text as well.
    for (const QString &command :
         {QStringLiteral("who"), QStringLiteral("say hi"), QStringLiteral("games")}) {
        SCOPED_TRACE(command.toStdString());
        TypeText(editor, command);
        // Lets pending events run before the picture is taken.
        QApplication::processEvents();
        EXPECT_GT(InkInside(editor), 20);
        PressKey(editor, Qt::Key_Return);
        EXPECT_TRUE(m_pView->m_editCommand->GetWindowText().isEmpty());
    }
}

TEST_F(ConnectionTest, EnterOnTheCommandLineSendsTheTypedText) {
    ConnectAs(QStringLiteral("me"), QStringLiteral("pw"));
    const qsizetype before = LoginBytes(QStringLiteral("me"), QStringLiteral("pw")).size();
    ASSERT_TRUE(m_server.WaitForBytes(before));
    m_pView->m_editCommand->SetWindowText(QStringLiteral("who"));
    PressKey(m_pView->m_editCommand->Editor(), Qt::Key_Return);
    // Five more bytes: "who" and CR LF, one byte each, unlike the eight bytes of the same command
    // at login.
    ASSERT_TRUE(m_server.WaitForBytes(before + 5));
    EXPECT_EQ(m_server.m_received.mid(before), QByteArray("who\r\n"));
    EXPECT_TRUE(m_pView->m_editCommand->GetWindowText().isEmpty());
}

} // namespace
