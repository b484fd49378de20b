/*
 * Types into the edits of a logged-in view and compares what reaches the scripted server, byte for
 * byte in code page 932, with what the edits and chat panes show afterwards. Sent bytes pile up
 * from the login or the last ForgetSent, so a test either grows its expected bytes along with them
 * or forgets the earlier ones first. Each comparison of sent bytes follows a wait for their full
 * number. The last test sends nothing and moves the focus between edits to see how the input
 * method's open state follows.
 */
#include "MessagesFixture.h"

#include "boards/Board.h"

#include <QImage>
#include <QInputMethodQueryEvent>

#include "platform/InputMethod.h"

namespace {

// Dark pixels inside the edit's border: how much text it shows.
int Ink(CMyEdit *edit) {
    // The picture is what counts here: text scrolled out of sight leaves no ink, though
    // GetWindowText would still return it.
    const QImage image = edit->Editor()->grab().toImage();
    int n = 0;
    for (int y = 3; y < image.height() - 3; ++y) {
        for (int x = 3; x < image.width() - 3; ++x)
            n += qGray(image.pixel(x, y)) < 128;
    }
    return n;
}

// ToggleScreen only flips between the screens, so it is called just when the wanted one is not
// shown.
void ShowScreen(CSabrelView &view, int bBoard) {
    if (view.m_bBoardScreen != bBoard)
        view.ToggleScreen();
}

TEST_F(MessagesTest, TheCommandLineSendsEachLineOnceAndStaysUsable) {
    CMyEdit *edit = m_pView->m_editCommand;
    QByteArray expected;
    for (const QString &line : {QStringLiteral("who"), QString(), QStringLiteral("stats 山田")}) {
        Type(edit, line + QLatin1Char('\n'));
        // An empty line still sends its line end. The total grows from 5 bytes for "who" to 7,
        // then to 19, as each of the two kanji takes two bytes.
        expected += Utf16ToCp932(line + QStringLiteral("\r\n"));
        ASSERT_TRUE(WaitSent(expected.size()));
        EXPECT_EQ(edit->GetWindowText(), QString());
    }
    // A pasted line break goes out at the next key release, text after it included.
    auto *multi = qobject_cast<QPlainTextEdit *>(edit->Editor());
    // Inserted directly, without a key event, so the edit has had no key release to act on yet.
    multi->insertPlainText(QStringLiteral("games\nx"));
    // Control adds no character; its release alone sets off the sending. The "x" goes out without
    // a line end of its own.
    TypeKey(multi, Qt::Key_Control);
    expected += "games\r\nx";
    ASSERT_TRUE(WaitSent(expected.size()));
    EXPECT_EQ(Sent(), expected);
}

TEST_F(MessagesTest, UpAndDownWalkThroughTheCommandsSent) {
    CMyEdit *edit = m_pView->m_editCommand;
    QWidget *editor = edit->Editor();
    QByteArray expected;
    // An empty line (a paging answer) and a repeat are not entries of their own.
    for (const char *line : {"who", "", "games", "games", "stats 山田"}) {
        Type(edit, QString::fromUtf8(line) + QLatin1Char('\n'));
        expected += Utf16ToCp932(QString::fromUtf8(line) + QStringLiteral("\r\n"));
        ASSERT_TRUE(WaitSent(expected.size()));
    }
    // Text not sent yet. The walk must give it back when Down passes the newest command.
    Type(edit, QStringLiteral("tel"));
    struct Step {
        Qt::Key key;
        const char *shown;
    } steps[] = {
        {Qt::Key_Up, "stats 山田"}, {Qt::Key_Up, "games"},   {Qt::Key_Up, "who"},
        {Qt::Key_Up, "who"},        {Qt::Key_Down, "games"}, {Qt::Key_Down, "stats 山田"},
        {Qt::Key_Down, "tel"},      {Qt::Key_Down, "tel"},   {Qt::Key_Up, "stats 山田"},
        {Qt::Key_Up, "games"},
    };
    // The entries are "who", "games" and "stats 山田". Up stops at the oldest and Down at the unsent
    // "tel", so a further press changes nothing. The steps end on "games", which the Enter below
    // sends.
    for (const Step &step : steps) {
        SCOPED_TRACE(step.shown);
        TypeKey(editor, step.key);
        EXPECT_EQ(edit->GetWindowText(), QString::fromUtf8(step.shown));
    }
    // A recalled command goes out again as typed; the walk then starts from the newest.
    Type(edit, QStringLiteral("\n"));
    expected += "games\r\n";
    ASSERT_TRUE(WaitSent(expected.size()));
    EXPECT_EQ(Sent(), expected);
    // The "games" just sent is a new entry, because the one before it was "stats 山田"; only a
    // repeat in direct succession is left out.
    TypeKey(editor, Qt::Key_Up);
    EXPECT_EQ(edit->GetWindowText(), QStringLiteral("games"));
    TypeKey(editor, Qt::Key_Up);
    EXPECT_EQ(edit->GetWindowText(), QStringLiteral("stats 山田"));
    // Other edits keep their arrow keys.
    Type(m_pView->m_editTellInput, QStringLiteral("hi"));
    TypeKey(m_pView->m_editTellInput->Editor(), Qt::Key_Up);
    EXPECT_EQ(m_pView->m_editTellInput->GetWindowText(), QStringLiteral("hi"));
}

TEST_F(MessagesTest, TypingAfterSendsStillShows) {
    // After Enter the edit had scrolled to the new line; emptied, it must show the next text.
    ShowScreen(*m_pView, 1);
    m_pView->LayoutControls(m_pView->width(), m_pView->height());
    m_pView->m_boards.AddObserved(-1);
    for (CMyEdit *edit : {m_pView->m_editCommand, m_pView->m_editTellInput, m_pView->m_editBoardInput}) {
        SCOPED_TRACE(edit->m_nEditKind);
        for (int i = 0; i < 3; ++i)
            Type(edit, QStringLiteral("x y\n"));
        // Counted after the sends, so dark pixels that do not come from the new text are in both
        // counts.
        const int empty = Ink(edit);
        Type(edit, QStringLiteral("abc"));
        EXPECT_GT(Ink(edit), empty + 20);
    }
}

struct SSendCase {
    const char *name;
    QString partner;
    int shownBoard; // 100 the own game, else observed slot 1 showing game 45
    QString typed;  // \n is Enter; \b moves the caret one place left
    QString sent;
    QString conversation; // the conversation pane afterwards, which starts as "x\r\n"
    QString boardChat;    // chat of the own game afterwards
};

TEST_F(MessagesTest, TellsSaysAndKibitzesGoOutAsTyped) {
    const SSendCase cases[] = {
        {"tell with Enter in the middle", "bob", 100, "hello world\b\b\b\b\b\b\n", "tell bob hello\r\n world",
         "x\r\n->hello\r\n world", ""},
        {"Japanese tell", "桜子", 100, "こんにちは\n", "tell 桜子 こんにちは\r\n", "x\r\n->こんにちは\r\n",
         ""},
        {"channel tell, echoed: the server sends it to the others only", "channel 7", 100, "hello\n",
         "tell 7 hello\r\n", "x\r\n->hello\r\n", ""},
        {"no partner chosen", "", 100, "hi\n", "tell  hi\r\n", "x\r\n->hi\r\n", ""},
        {"say on the own board, kept", "bob", 100, "よろしく\n", "say よろしく\r\n", "x\r\n",
         "->よろしく\r\n"},
        {"kibitz on an observed board", "bob", 1, "nice\n", "kibitz 45 nice\r\n", "x\r\n", ""},
    };
    ShowScreen(*m_pView, 1);
    m_pView->m_boards.AddObserved(45);
    for (const SSendCase &c : cases) {
        SCOPED_TRACE(c.name);
        m_pView->m_strPartner = c.partner;
        // The known first line shows whether a send adds to the pane or, as for a say or kibitz,
        // leaves it alone.
        m_pView->m_editConversation->SetWindowText(QStringLiteral("x\r\n"));
        m_pView->m_boards.Chat(100)->clear();
        m_pView->ShowBoard(c.shownBoard);
        // Comes after the partner and board are set, so that Sent() starts with the typed text of
        // this case.
        ForgetSent();
        // The expected command tells which edit to type into: say and kibitz come from the board
        // input, tell from the other.
        const bool bBoard =
            c.sent.startsWith(QStringLiteral("say")) || c.sent.startsWith(QStringLiteral("kibitz"));
        CMyEdit *edit = bBoard ? m_pView->m_editBoardInput : m_pView->m_editTellInput;
        // In the first case six steps left from the end of the 11 characters put the caret after
        // "hello". Enter breaks the line there, and " world" goes out behind the break.
        for (QChar ch : c.typed) {
            if (ch == QLatin1Char('\b'))
                TypeKey(edit->Editor(), Qt::Key_Left);
            else
                Type(edit, QString(ch));
        }
        // The wait needs the encoded length: the Japanese tell is 15 characters but 22 bytes.
        const QByteArray bytes = Utf16ToCp932(c.sent);
        ASSERT_TRUE(WaitSent(bytes.size()));
        EXPECT_EQ(Sent(), bytes);
        EXPECT_EQ(edit->GetWindowText(), QString());
        EXPECT_EQ(m_pView->m_editConversation->GetWindowText(), c.conversation);
        EXPECT_EQ(m_pView->m_boards.ChatText(100), c.boardChat);
        // The chat pane shows the board on screen, so it can be compared with the own game's chat
        // only while that game is shown.
        if (c.shownBoard == 100) {
            EXPECT_EQ(m_pView->m_editBoardChat->GetWindowText(), c.boardChat);
        }
    }
    // Own tells and channel messages are kept in their conversations, so picking the partner
    // again shows them; the server's copy of an own channel message, if one comes, adds nothing.
    Receive(QStringLiteral("32 7:me: hello\r\n24 *bob*: hi\r\n"));
    // The tell from bob is the later of the two lines, so once its row is there the channel line
    // has been handled too.
    ASSERT_TRUE(PumpUntil([this] { return m_pView->m_listMessages->GetItemCount() >= 1; }));
    m_pView->m_strPartner = QStringLiteral("bob");
    m_pView->ShowConversation(QStringLiteral("bob"));
    // The tell to bob ended in " world" without a line end, so his " hi" follows on the same line.
    // The "x" put straight into the pane was never part of the conversation.
    EXPECT_EQ(m_pView->m_editConversation->GetWindowText(), QStringLiteral("->hello\r\n world hi\r\n"));
    m_pView->ShowConversation(QStringLiteral("7"));
    EXPECT_EQ(m_pView->m_editConversation->GetWindowText(), QStringLiteral("->hello\r\n"));
    // The one row is bob's; the copy of the own channel message made none.
    EXPECT_EQ(m_pView->m_listMessages->GetItemCount(), 1);
}

// Whether the desktop's input method would take part in typing into the widget.
bool TakesInputMethod(QWidget *w) {
    // Asks by the same query event that Qt's input method support uses, so the widget's own answer
    // is tested.
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QApplication::sendEvent(w, &query);
    return query.value(Qt::ImEnabled).toBool();
}

struct SImeCase {
    const char *name;
    int editId;
    bool openBefore;
    int noImeControl;
    bool openWhileFocused;
    // Equal to openBefore in all the cases: leaving an edit puts back the state it was entered
    // with.
    bool openAfter;
};

TEST_F(MessagesTest, TheInputMethodFollowsTheFocus) {
    const SImeCase cases[] = {
        {"conversation input opens and closes again", IDC_TELL_INPUT, false, 0, true, false},
        {"conversation input leaves an open one open", IDC_TELL_INPUT, true, 0, true, true},
        {"setting off: conversation input changes nothing", IDC_TELL_INPUT, false, 1, false, false},
        {"board input opens and closes again", IDC_BOARD_INPUT, false, 0, true, false},
        {"search box closes and reopens", IDC_SEARCH, true, 0, false, true},
        {"search box leaves a closed one closed", IDC_SEARCH, false, 0, false, false},
        {"command line is not switched", IDC_COMMAND, false, 0, false, false},
    };
    m_pView->show();
    m_pView->activateWindow();
    // A widget gets the keyboard focus only in an active window, so the focus waits below depend
    // on this.
    ASSERT_TRUE(PumpUntil([this] { return m_pView->isActiveWindow(); }));
    for (const SImeCase &c : cases) {
        SCOPED_TRACE(c.name);
        auto *edit = static_cast<CMyEdit *>(m_pView->GetDlgItem(c.editId));
        // The board input is reached on the board screen, the other edits on the first one.
        ShowScreen(*m_pView, c.editId == IDC_BOARD_INPUT ? 1 : 0);
        if (c.editId != IDC_COMMAND)
            edit->m_bNoImeControl = c.noImeControl;
        QWidget *editor = edit->Editor();
        // The focus needs another edit to come from and go to. That is the command line, except
        // when the command line itself is tested.
        QWidget *other =
            c.editId == IDC_COMMAND ? m_pView->m_editTellInput->Editor() : m_pView->m_editCommand->Editor();
        // The focus must be elsewhere before the state is set. Two cases in a row use the same
        // edit, and setFocus on an edit that already has the focus would bring no focus change to
        // react to.
        other->setFocus();
        InputMethod::SetOpenStatus(editor, c.openBefore);

        editor->setFocus();
        ASSERT_TRUE(PumpUntil([&] { return editor->hasFocus(); }));
        EXPECT_EQ(InputMethod::GetOpenStatus(editor), c.openWhileFocused);
        EXPECT_EQ(TakesInputMethod(editor), c.openWhileFocused);
        // The Latin-only hint is the opposite of the open state: set while the input method is
        // closed, gone while it is open.
        EXPECT_EQ(editor->inputMethodHints().testFlag(Qt::ImhLatinOnly), !c.openWhileFocused);

        other->setFocus();
        ASSERT_TRUE(PumpUntil([&] { return other->hasFocus(); }));
        // For the search box that was open before, this is the reopening: true at first, false
        // while focused, true again here.
        EXPECT_EQ(InputMethod::GetOpenStatus(editor), c.openAfter);
        EXPECT_EQ(TakesInputMethod(editor), c.openAfter);
    }
}

} // namespace
