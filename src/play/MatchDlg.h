#pragma once
#include <QDialog>
#include <QString>

#include <functional>

class QComboBox;
class QLineEdit;

// The match request dialog: opponent, kind of match, colour, board size and the three times.
// The values are kept in the members when "OK" is pressed with valid numbers. Kinds the server
// lacks are shown disabled, with the reason in their text.
class CMatchDlg : public QDialog {
    Q_OBJECT

public:
    // fnRunModal runs the message box about a time that is not a number (the view's runner).
    explicit CMatchDlg(std::function<int(QDialog &)> fnRunModal, QWidget *parent = nullptr);

    QString m_strOpponent;
    int m_nKind = 0;      // 0 rated with automatic handicap, 1 free, 2 manual handicap
    int m_nColor = 0;     // 0 black, 1 white
    int m_nSizeIndex = 0; // 0 19, 1 13, 2 9
    int m_nMainTime = 0;
    int m_nByoyomiTime = 0;
    int m_nConsiderTime = 0;

    // The board size a size index stands for.
    static int BoardSize(int nSizeIndex);
    // Offers a kind of match or shows it disabled.
    void SetKindAvailable(int nKind, bool bAvailable);

    // Reads the controls into the members (bSaveAndValidate) or fills them from the members.
    // False, after telling the user, when a time does not hold an integer.
    bool UpdateData(bool bSaveAndValidate);

public slots:
    void accept() override;

private:
    bool ReadInt(QLineEdit *edit, int &nValue);

    std::function<int(QDialog &)> m_fnRunModal;
    QStringList m_arrKindTexts;
    QLineEdit *m_pOpponent;
    QComboBox *m_pKind;
    QComboBox *m_pColor;
    QComboBox *m_pSize;
    QLineEdit *m_pMainTime;
    QLineEdit *m_pByoyomiTime;
    QLineEdit *m_pConsiderTime;
};
