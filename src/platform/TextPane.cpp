#include "platform/TextPane.h"

#include <QScrollBar>
#include <QTextCursor>

namespace {
// The pane stores lines separated by LF; the system speaks CR LF.
QString ToPane(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}
} // namespace

CTextPane::CTextPane(QWidget *parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

int CTextPane::GetFirstVisibleLine() const { return verticalScrollBar()->value(); }

int CTextPane::GetLineCount() const { return verticalScrollBar()->maximum() + verticalScrollBar()->pageStep(); }

void CTextPane::LineScroll(int nLines) {
    QScrollBar *bar = verticalScrollBar();
    bar->setValue(bar->value() + nLines);
}

void CTextPane::SetWindowText(const QString &text) { setPlainText(ToPane(text)); }

QString CTextPane::GetWindowText() const {
    QString text = toPlainText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

void CTextPane::AppendText(const QString &text) {
    if (text.isEmpty())
        return;
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(ToPane(text));
}
