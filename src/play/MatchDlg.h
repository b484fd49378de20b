#pragma once
#include <QDialog>
#include <QString>

class CSabrelView;
class QComboBox;
class QLineEdit;

// The match request dialog: opponent, kind of match, colour, board size and the three times.
// The values are kept in the members when "OK" is pressed with valid numbers.
class CMatchDlg : public QDialog {
    Q_OBJECT

public:
    explicit CMatchDlg(CSabrelView *pView, QWidget *parent = nullptr);

    QString m_strOpponent;
    int m_nKind = 0;      // 0 rated with automatic handicap, 1 free, 2 manual handicap
    int m_nColor = 0;     // 0 black, 1 white
    int m_nSizeIndex = 0; // 0 19, 1 13, 2 9
    int m_nMainTime = 0;
    int m_nByoyomiTime = 0;
    int m_nConsiderTime = 0;

    // The board size a size index stands for.
    static int BoardSize(int nSizeIndex);

    // Reads the controls into the members (bSaveAndValidate) or fills them from the members.
    // False, after telling the user, when a time does not hold an integer.
    bool UpdateData(bool bSaveAndValidate);

public slots:
    void accept() override;

private:
    CSabrelView *m_pView;
    QLineEdit *m_pOpponent;
    QComboBox *m_pKind;
    QComboBox *m_pColor;
    QComboBox *m_pSize;
    QLineEdit *m_pMainTime;
    QLineEdit *m_pByoyomiTime;
    QLineEdit *m_pConsiderTime;
};
