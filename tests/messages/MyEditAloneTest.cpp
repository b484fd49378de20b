// The input edit built alone, without a view: it says what the user asked for.
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "messages/MyEdit.h"
#include "support/QtPrinters.h"

namespace {

TEST(MyEditAlone, EnterTabAndTheSearchBoxAreSignals) {
    struct Case {
        int nKind;
        QString typed;
        int nKey;
        // Signals the key in nKey causes. A board edit gives neither count on Tab, while the two
        // login edits report it, and the search box does not submit on Enter.
        int nSubmitted, nTabbed;
        QString searched; // the last search text, for the search box
    };
    const Case cases[] = {
        {CMyEdit::kCommand, "who", Qt::Key_Return, 1, 0, {}},
        {CMyEdit::kTell, "hi", Qt::Key_Return, 1, 0, {}},
        {CMyEdit::kBoard, "hi", Qt::Key_Tab, 0, 0, {}},
        {CMyEdit::kLoginName, "bob", Qt::Key_Return, 1, 0, {}},
        {CMyEdit::kLoginName, "bob", Qt::Key_Tab, 0, 1, {}},
        {CMyEdit::kPassword, "pw", Qt::Key_Return, 1, 0, {}},
        {CMyEdit::kPassword, "pw", Qt::Key_Tab, 0, 1, {}},
        {CMyEdit::kSearch, "al", Qt::Key_Return, 0, 0, "al"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.nKind << ", key " << c.nKey);
        // A new window and edit for each case, so the spies start empty and no text is left over
        // from the case before.
        QWidget window;
        CMyEdit edit(c.nKind, &window);
        window.show();
        QSignalSpy submitted(&edit, &CMyEdit::submitted);
        QSignalSpy tabbed(&edit, &CMyEdit::tabPressed);
        QSignalSpy searched(&edit, &CMyEdit::searchChanged);
        QTest::keyClicks(edit.Editor(), c.typed);
        // Only the submits caused by the key below are to be counted. The other two spies keep
        // what the typing gave, since the search text comes from the typed characters and not from
        // Enter.
        submitted.clear();
        QTest::keyClick(edit.Editor(), Qt::Key(c.nKey));
        EXPECT_EQ(submitted.size(), c.nSubmitted);
        if (c.nSubmitted) {
            EXPECT_EQ(submitted[0][0].toInt(), c.nKind);
        }
        EXPECT_EQ(tabbed.size(), c.nTabbed);
        // Just the last search text is compared, so the number of signals sent while "al" is typed
        // stays open.
        if (c.nKind == CMyEdit::kSearch)
            EXPECT_EQ(searched.last()[0].toString(), c.searched);
        else
            EXPECT_EQ(searched.size(), 0);
    }
}

} // namespace
