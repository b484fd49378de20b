/*
 * Wraps either a single-line or a multi-line Qt editor behind one text interface and turns its key
 * and focus events into signals. The event filter sees the editor's events first: an Enter press
 * passes on, so that a multi-line editor puts a line break into its text, and the release then
 * reads the whole text and emits. Clearing the text afterwards is left to the receiver, through
 * SetWindowText. Command lines are stored before the signal goes out, for Up and Down to walk
 * through.
 */
#include "messages/MyEdit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "platform/InputMethod.h"

CMyEdit::CMyEdit(int nKind, QWidget *parent) : QWidget(parent), m_nEditKind(nKind) {
    if (nKind == kLoginName || nKind == kPassword || nKind == kSearch) {
        m_pSingle = new QLineEdit(this);
        m_pSingle->setFrame(false);
        if (nKind == kPassword)
            m_pSingle->setEchoMode(QLineEdit::Password);
        if (nKind == kLoginName)
            connect(m_pSingle, &QLineEdit::textEdited, this, [this] { KeepWithinWidth(); });
        m_pSingle->installEventFilter(this);
    } else {
        m_pMulti = new QPlainTextEdit(this);
        m_pMulti->setFrameShape(QFrame::NoFrame);
        m_pMulti->setTabChangesFocus(true);
        m_pMulti->installEventFilter(this);
    }
    setFocusProxy(Editor());
    setAttribute(Qt::WA_InputMethodEnabled);
}

QWidget *CMyEdit::Editor() const {
    return m_pSingle ? static_cast<QWidget *>(m_pSingle) : static_cast<QWidget *>(m_pMulti);
}

QString CMyEdit::GetWindowText() const {
    if (m_pSingle)
        return m_pSingle->text();
    QString text = m_pMulti->toPlainText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

void CMyEdit::SetWindowText(const QString &text) {
    if (m_pSingle) {
        m_pSingle->setText(text);
        // Text set from code becomes the fallback too, since setText does not emit textEdited and
        // so does not run KeepWithinWidth.
        m_strFitting = text;
    } else {
        QString t = text;
        t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        m_pMulti->setPlainText(t);
        // An edit one row high keeps the scroll position that showed the row Enter opened, which
        // lies past the end of a shorter text: what is typed next would not be seen.
        m_pMulti->verticalScrollBar()->setValue(0);
        m_pMulti->moveCursor(QTextCursor::End);
        m_pMulti->ensureCursorVisible();
    }
}

void CMyEdit::KeepWithinWidth() {
    // The login edit does not scroll sideways: typing stops at its visible width.
    const QString text = m_pSingle->text();
    const int room = m_pSingle->contentsRect().width() - 4;
    // A room of zero or less, as before the edit has been laid out, accepts any text.
    if (room > 0 && m_pSingle->fontMetrics().horizontalAdvance(text) > room) {
        const int cursor = m_pSingle->cursorPosition();
        m_pSingle->setText(m_strFitting);
        // After one typed character is refused, the cursor returns to where it was before it; the
        // minimum keeps it inside the restored text when a longer paste is refused.
        m_pSingle->setCursorPosition(qMin(cursor - 1, int(m_strFitting.size())));
        return;
    }
    m_strFitting = text;
}

void CMyEdit::resizeEvent(QResizeEvent *) {
    Editor()->setGeometry(rect());
}

bool CMyEdit::eventFilter(QObject *watched, QEvent *event) {
    if (watched == Editor()) {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            // Tab in the login fields is taken by the key release below, not by the focus chain.
            if (key->key() == Qt::Key_Tab && (m_nEditKind == kLoginName || m_nEditKind == kPassword))
                return true;
            // Arrow keys may carry the keypad modifier, so it is masked out; with Shift, Ctrl or
            // Alt held the key goes to the editor as usual.
            if (m_nEditKind == kCommand && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
                (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
                StepHistory(key->key() == Qt::Key_Up ? -1 : 1);
                return true;
            }
        } else if (event->type() == QEvent::KeyRelease) {
            auto *key = static_cast<QKeyEvent *>(event);
            // A held key can send repeated releases; skipping those makes holding Enter submit
            // once, when it is let go.
            if (!key->isAutoRepeat())
                OnKeyUp(key->key());
        } else if (event->type() == QEvent::FocusIn) {
            OnSetFocus();
        } else if (event->type() == QEvent::FocusOut) {
            OnKillFocus();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CMyEdit::OnKeyUp(int nKey) {
    if (m_nEditKind == kSearch) {
        emit searchChanged(GetWindowText());
        return;
    }
    const QString text = GetWindowText();
    // The release of any key submits once a line break is in the text, so a pasted line goes out
    // when the V of Ctrl+V is released.
    if (text.contains(QLatin1String("\r\n"))) {
        if (m_nEditKind == kCommand)
            RememberSent(text);
        emit submitted(m_nEditKind);
    }
    const bool bReturn = nKey == Qt::Key_Return || nKey == Qt::Key_Enter;
    if (bReturn && (m_nEditKind == kLoginName || m_nEditKind == kPassword))
        emit submitted(m_nEditKind);
    if (nKey == Qt::Key_Tab && (m_nEditKind == kLoginName || m_nEditKind == kPassword))
        emit tabPressed(m_nEditKind);
}

void CMyEdit::OnSetFocus() {
    QWidget *editor = Editor();
    if (m_nEditKind == kSearch) {
        // The search box matches names typed in Latin letters: always used with the input method
        // closed, and the user's state is given back on leaving.
        m_bImeWasOpen = InputMethod::GetOpenStatus(editor) ? 1 : 0;
        if (m_bImeWasOpen)
            InputMethod::SetOpenStatus(editor, false);
    } else if ((m_nEditKind == kTell || m_nEditKind == kBoard) && m_bNoImeControl == 0) {
        // The state before the switch is kept so that OnKillFocus reverts only what was changed
        // here: an input method that was already open stays open.
        m_bImeWasOpen = InputMethod::GetOpenStatus(editor) ? 1 : 0;
        if (!m_bImeWasOpen)
            InputMethod::SetOpenStatus(editor, true);
    }
}

void CMyEdit::OnKillFocus() {
    QWidget *editor = Editor();
    if (m_nEditKind == kSearch && m_bImeWasOpen == 1)
        InputMethod::SetOpenStatus(editor, true);
    else if ((m_nEditKind == kTell || m_nEditKind == kBoard) && m_bNoImeControl == 0 && m_bImeWasOpen == 0)
        InputMethod::SetOpenStatus(editor, false);
}

void CMyEdit::RememberSent(const QString &text) {
    // Each line is what the server saw as one command; an empty line (a paging answer) is none.
    for (const QString &line : text.split(QLatin1String("\r\n"), Qt::SkipEmptyParts)) {
        // Only a repeat of the newest entry is skipped: sending "a", "a", "b", "a" stores "a",
        // "b", "a".
        if (m_arrHistory.isEmpty() || m_arrHistory.back() != line)
            m_arrHistory.append(line);
    }
    if (m_arrHistory.size() > kMaxHistory)
        m_arrHistory.remove(0, m_arrHistory.size() - kMaxHistory);
    // One past the last entry means that no entry is shown, so the next Up gives the newest line.
    m_nHistoryPos = int(m_arrHistory.size());
    m_strDraft.clear();
}

bool CMyEdit::StepHistory(int nStep) {
    const int nCount = int(m_arrHistory.size());
    m_nHistoryPos = qBound(0, m_nHistoryPos, nCount);
    const int nPos = m_nHistoryPos + nStep;
    if (nPos < 0 || nPos > nCount)
        return false;
    // With three entries the position starts at 3: Up saves the draft and shows entry 2, Down
    // returns to 3 and restores the draft. Changes made to a shown entry are not kept when
    // stepping on.
    if (m_nHistoryPos == nCount)
        m_strDraft = GetWindowText();
    m_nHistoryPos = nPos;
    SetWindowText(nPos == nCount ? m_strDraft : m_arrHistory.at(nPos));
    return true;
}
