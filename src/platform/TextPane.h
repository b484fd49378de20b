#pragma once
#include <QPlainTextEdit>

// A read-mostly multi-line text pane. Lines are the pane's scroll units, so the first visible
// line and the line count can be used to keep a reader's place while text is appended.
// Text is always plain; nothing from the server is ever interpreted as markup.
class CTextPane : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit CTextPane(QWidget *parent = nullptr);

    int GetFirstVisibleLine() const;
    int GetLineCount() const;
    void LineScroll(int nLines);
    void SetWindowText(const QString &text);
    QString GetWindowText() const;
    // Appends without re-setting the whole text; CR LF ends a line.
    void AppendText(const QString &text);
};
