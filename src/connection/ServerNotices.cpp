// Multi-line server notices collected in the information pane, the paging prompt and the
// thinking-time notice. The block handlers drop the line's code in place, so the routing rows
// after them see the shortened line.
#include "app/SabrelView.h"

#include "connection/LineCut.h"
#include "platform/TextPane.h"
#include "play/ReceiveMatchDlg.h"

namespace {
// Characters a block may collect before it is taken as ended: a block whose last line never
// comes would otherwise swallow every later line and grow without bound.
constexpr qsizetype kMaxFileBlock = 1024 * 1024;
constexpr qsizetype kMaxInfoBlock = kMaxFileBlock;

// Removes the first two characters, the code and its space for the one-digit codes.
void DropCode(QString &line) {
    line.remove(0, qMin<qsizetype>(2, line.size()));
}
} // namespace

void CSabrelView::ShowInfoText() {
    if (!m_editInfo)
        return;
    // While a block grows line by line only its new text goes to the pane.
    if (m_nInfoPaneChars >= 0 && m_nInfoPaneChars <= m_strInfo.size())
        m_editInfo->AppendText(m_strInfo.mid(m_nInfoPaneChars));
    else
        m_editInfo->SetWindowText(m_strInfo);
    m_nInfoPaneChars = m_strInfo.size();
}

void CSabrelView::HandleResultsBlock(QString &line) {
    const bool bEnd = m_bRecordBlock == 1 && m_strInfo.size() > kMaxInfoBlock;
    if (StartsWith(line, "9 Date     Winner        Rank")) {
        DropCode(line);
        m_strInfo = line;
        m_nInfoPaneChars = -1;
        m_bRecordBlock = 1;
    } else if (!bEnd && StartsWith(line, "9 ")) {
        DropCode(line);
        m_strInfo += line;
    } else {
        if (m_bBoardScreen == 1)
            ToggleScreen();
        ShowInfoText();
        if (m_editInfo)
            m_editInfo->update();
        m_bRecordBlock = 0;
    }
}

void CSabrelView::HandleBlock43(QString &line) {
    if (m_bBlock43 == 0) {
        m_bBlock43 = 1;
        m_strInfo.clear();
        m_nInfoPaneChars = -1;
    }
    if (!StartsWith(line, "43 ") || m_strInfo.size() > kMaxInfoBlock)
        m_bBlock43 = 0;
    // The line that ends the block is collected too; a code-43 line keeps the space after 43.
    DropCode(line);
    m_strInfo += line;
    if (m_bBlock43 == 0) {
        ShowInfoText();
        if (m_editInfo)
            m_editInfo->update();
    }
}

void CSabrelView::HandlePlayerBlock(QString &line) {
    if (StartsWith(line, "9 Player:")) {
        m_strInfo.clear();
        m_nInfoPaneChars = -1;
        m_bPlayerBlock = 1;
    }
    if (StartsWith(line, "9 ") && m_strInfo.size() <= kMaxInfoBlock) {
        DropCode(line);
        m_strInfo += line;
        ShowInfoText();
    } else {
        if (m_editInfo)
            m_editInfo->update();
        m_bPlayerBlock = 0;
    }
}

void CSabrelView::HandleChannelBlock(QString &line) {
    // Further headers of the same reply are collected, not restarted.
    if (StartsWith(line, "9 Channel ") && m_bChannelBlock == 0) {
        m_strInfo.clear();
        m_nInfoPaneChars = -1;
        m_bChannelBlock = 1;
    }
    if (StartsWith(line, "9 ") && m_strInfo.size() <= kMaxInfoBlock) {
        DropCode(line);
        m_strInfo += line;
        ShowInfoText();
    } else {
        m_bChannelBlock = 0;
        if (m_editInfo)
            m_editInfo->update();
    }
}

void CSabrelView::HandleFileBlock(const QString &line) {
    if (line.startsWith(QLatin1String("8 File")) && m_bFileBlockCut == 1) {
        // The closing line of a block already ended at its cap; it opens nothing.
        m_bFileBlockCut = 0;
        return;
    }
    if (line.startsWith(QLatin1String("8 File"))) {
        if (m_bFileBlock == 0) {
            m_bFileBlock = 1;
            m_strInfo.clear();
            m_nInfoPaneChars = -1;
            if (m_bBoardScreen != 0)
                ToggleScreen();
        } else {
            ShowInfoText();
            if (m_editInfo)
                m_editInfo->update();
            m_bFileBlock = 0;
        }
    }
    if (m_bFileBlock == 1) {
        m_strInfo += line;
        if (m_strInfo.size() > kMaxFileBlock) {
            ShowInfoText();
            m_bFileBlock = 0;
            m_bFileBlockCut = 1;
        }
    }
}

void CSabrelView::HandlePagingPrompt(const QString &line) {
    if (!m_editInfo)
        return;
    // The prompt joins whatever the pane shows now, whichever block put it there.
    m_strInfo = m_editInfo->GetWindowText();
    m_nInfoPaneChars = m_strInfo.size();
    m_strInfo += line;
    ShowInfoText();
}

void CSabrelView::OnAddedThinkingTime(const QString &line) {
    if (!m_pReceiveMatchDlg)
        return;
    // The word between the first and the second space after the code.
    // A line without that first space has no word; its code is not one.
    const qsizetype p = line.size() < 2 ? -1 : line.indexOf(QLatin1Char(' '), 2);
    const qsizetype q = p < 0 ? -1 : line.indexOf(QLatin1Char(' '), p + 1);
    const qsizetype n = q - p - 1;
    m_pReceiveMatchDlg->m_strConsiderTime = q > 0 && n > 0 ? line.mid(p + 1, n) : QString();
    m_pReceiveMatchDlg->UpdateData(false);
}

void CSabrelView::ResetNoticesForConnection() {
    m_bRecordBlock = 0;
    m_bBlock43 = 0;
    m_bPlayerBlock = 0;
    m_bChannelBlock = 0;
    m_bFileBlock = 0;
    m_bFileBlockCut = 0;
}
