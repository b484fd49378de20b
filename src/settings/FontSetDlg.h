#pragma once
#include <QDialog>

#include <functional>

#include "settings/LogFont.h"

class QCheckBox;
class QLabel;

// The font settings: one button per view font opens the font chooser on the dialog's copy of
// that font's description; "OK" leaves the five copies and the save box in the members.
class CFontSetDlg : public QDialog {
    Q_OBJECT

public:
    // fnRunModal runs the font chooser modally (the view's modal runner, so tests can answer it).
    explicit CFontSetDlg(std::function<int(QDialog &)> fnRunModal, QWidget *parent = nullptr);

    int m_bSave = 0; // write the settings file; unchecked every time
    LOGFONTW m_lfButtons;
    LOGFONTW m_lfWho;
    LOGFONTW m_lfGames;
    LOGFONTW m_lfBoard;
    LOGFONTW m_lfText;

    // Reads the save box into m_bSave (bSaveAndValidate) or shows the members.
    void UpdateData(bool bSaveAndValidate);
    // Buttons IDC_FONT_TEXT to IDC_FONT_BUTTONS: the font chooser on the description behind the button.
    void OnFontButton(int nId);

public slots:
    void accept() override;

private:
    LOGFONTW *FontOfButton(int nId);

    std::function<int(QDialog &)> m_fnRunModal;
    QCheckBox *m_pSave;
    QLabel *m_pDescriptions[5];
};
