#pragma once
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

// The input edit used six times in the view, told apart by its kind. Kinds 2, 3 and 6 are single
// lines (3 hides what is typed); the others are multi-line, where Enter leaves CR LF in the text
// and the key release sends it. It emits what the user asked for; the view acts on it.
class CMyEdit : public QWidget {
    Q_OBJECT

public:
    enum { kCommand = 1, kLoginName = 2, kPassword = 3, kTell = 4, kBoard = 5, kSearch = 6 };

    CMyEdit(int nKind, QWidget *parent);

    int m_nEditKind;
    int m_bImeWasOpen = 0;
    int m_bNoImeControl = 0;

    // Text with CR LF line ends.
    QString GetWindowText() const;
    void SetWindowText(const QString &text);
    bool IsMultiLine() const { return m_pMulti != nullptr; }
    QWidget *Editor() const;

    // The command line's history: every line sent this session, oldest first; Up and Down walk
    // through it, and Down past the newest gives back what was being typed.
    static constexpr int kMaxHistory = 500;
    QStringList m_arrHistory;

signals:
    // The text holds a line break (multi-line kinds), or Enter was released in a login field.
    void submitted(int nKind);
    // Every key release in the search box, with its text.
    void searchChanged(const QString &text);
    // Tab released in a login field: the other login field takes the focus.
    void tabPressed(int nKind);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void OnKeyUp(int nKey);
    // Input-method switching as the focus comes and goes.
    void OnSetFocus();
    void OnKillFocus();
    void KeepWithinWidth();
    void RememberSent(const QString &text);
    // Shows the history entry one older (-1) or newer (+1); false when there is none.
    bool StepHistory(int nStep);

private:
    QLineEdit *m_pSingle = nullptr;
    QPlainTextEdit *m_pMulti = nullptr;
    QString m_strFitting;  // the login edit's last text that fitted its width
    int m_nHistoryPos = 0; // the entry shown; m_arrHistory.size() for the text being typed
    QString m_strDraft;    // what was being typed when the walk began
};
