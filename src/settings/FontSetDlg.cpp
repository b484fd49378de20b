#include "settings/FontSetDlg.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

#include "platform/ControlId.h"
#include "platform/DialogButtons.h"
#include "platform/DialogIds.h"
#include "settings/LogFontQt.h"

namespace {
// The label beside a font button, and the button's description for screen readers.
void ShowDescription(QLabel *label, const QString &text) {
    label->setText(text);
    if (QWidget *button = label->buddy())
        button->setAccessibleDescription(text);
}

// The buttons IDC_FONT_TEXT to IDC_FONT_BUTTONS, by id.
const char16_t *const kButtonCaptions[] = {u"ターミナル", u"入場者", u"対局一覧", u"碁盤", u"ボタン"};

// What the chooser starts from: the face the description resolves to on this system, in points,
// since the chooser lists sizes in points.
QFont ChooserFont(const LOGFONTW &lf) {
    QFont font = FontFromLogFont(lf);
    const QFontInfo info(font);
    font.setFamilies({info.family()});
    font.setPointSizeF(info.pointSizeF());
    return font;
}

QString Describe(const LOGFONTW &lf) {
    const QFontInfo info(FontFromLogFont(lf));
    return QStringLiteral("%1  %2pt").arg(info.family()).arg(std::lround(info.pointSizeF()));
}
} // namespace

CFontSetDlg::CFontSetDlg(std::function<int(QDialog &)> fnRunModal, QWidget *parent)
    : QDialog(parent), m_fnRunModal(std::move(fnRunModal)) {
    setWindowTitle(QStringLiteral("フォントの設定"));

    auto *grid = new QGridLayout;
    for (int i = 0; i < 5; ++i) {
        const int nId = IDC_FONT_TEXT + i;
        auto *button = new QPushButton(QString::fromUtf16(kButtonCaptions[i]), this);
        SetCtrlId(button, nId);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, nId] { OnFontButton(nId); });
        m_pDescriptions[i] = new QLabel(this);
        m_pDescriptions[i]->setTextFormat(Qt::PlainText);
        m_pDescriptions[i]->setMinimumWidth(160);
        // The label beside the button describes its font; a reader says it with the button.
        m_pDescriptions[i]->setBuddy(button);
        grid->addWidget(button, i, 0);
        grid->addWidget(m_pDescriptions[i], i, 1);
    }
    m_pSave = new QCheckBox(QStringLiteral("変更を保存する"), this);
    SetCtrlId(m_pSave, IDC_FONT_SAVE);

    QHBoxLayout *buttons = OkCancelButtons(this);
    auto *box = new QVBoxLayout(this);
    box->addLayout(grid);
    box->addWidget(m_pSave);
    box->addLayout(buttons);
}

LOGFONTW *CFontSetDlg::FontOfButton(int nId) {
    switch (nId) {
    case IDC_FONT_TEXT:
        return &m_lfText;
    case IDC_FONT_WHO:
        return &m_lfWho;
    case IDC_FONT_GAMES:
        return &m_lfGames;
    case IDC_FONT_BOARD:
        return &m_lfBoard;
    case IDC_FONT_BUTTONS:
        return &m_lfButtons;
    default:
        return nullptr;
    }
}

void CFontSetDlg::UpdateData(bool bSaveAndValidate) {
    if (bSaveAndValidate) {
        m_bSave = m_pSave->isChecked() ? 1 : 0;
        return;
    }
    m_pSave->setChecked(m_bSave != 0);
    for (int i = 0; i < 5; ++i)
        ShowDescription(m_pDescriptions[i], Describe(*FontOfButton(IDC_FONT_TEXT + i)));
}

void CFontSetDlg::OnFontButton(int nId) {
    LOGFONTW *lf = FontOfButton(nId);
    if (!lf)
        return;
    const QFont initial = ChooserFont(*lf);
    QFontDialog chooser(initial, this);
    chooser.setOption(QFontDialog::DontUseNativeDialog);
    chooser.setWindowTitle(QStringLiteral("フォント"));
    const int result = m_fnRunModal ? m_fnRunModal(chooser) : chooser.exec();
    if (result != QDialog::Accepted)
        return;
    // Nothing changed in the chooser: keep the description as stored, face name and all.
    const LOGFONTW chosen = LogFontFromQFont(chooser.selectedFont());
    if (chosen == LogFontFromQFont(initial))
        return;
    *lf = chosen;
    ShowDescription(m_pDescriptions[nId - IDC_FONT_TEXT], Describe(*lf));
}

void CFontSetDlg::accept() {
    UpdateData(true);
    QDialog::accept();
}
