// Multi-line server notices collected in the information pane, the paging prompt and the
// thinking-time notice. The block handlers drop the line's code in place, so the routing rows
// after them see the shortened line.
#include "app/SabrelView.h"

#include "connection/NoticeLines.h"
#include "platform/TextPane.h"
#include "play/ReceiveMatchDlg.h"
#include "text/LineCut.h"

namespace {
// Characters a block may collect before it is taken as ended: a block whose last line never
// comes would otherwise swallow every later line and grow without bound.
constexpr qsizetype kMaxFileBlock = 1024 * 1024;
constexpr qsizetype kMaxInfoBlock = kMaxFileBlock;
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
    const SNoticeLine n = ParseNoticeLine(line);
    const bool bEnd = m_bRecordBlock == 1 && m_strInfo.size() > kMaxInfoBlock;
    if (n.eKind == SNoticeLine::ResultsHeader) {
        line = n.strText;
        m_strInfo = line;
        m_nInfoPaneChars = -1;
        m_bRecordBlock = 1;
    } else if (!bEnd && n.bInfo) {
        line = n.strText;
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
    const SNoticeLine n = ParseNoticeLine(line);
    if (m_bBlock43 == 0) {
        m_bBlock43 = 1;
        m_strInfo.clear();
        m_nInfoPaneChars = -1;
    }
    if (n.eKind != SNoticeLine::Block43 || m_strInfo.size() > kMaxInfoBlock)
        m_bBlock43 = 0;
    // The line that ends the block is collected too; a code-43 line keeps the space after 43.
    line = n.strText;
    m_strInfo += line;
    if (m_bBlock43 == 0) {
        ShowInfoText();
        if (m_editInfo)
            m_editInfo->update();
    }
}

void CSabrelView::HandlePlayerBlock(QString &line) {
    const SNoticeLine n = ParseNoticeLine(line);
    if (n.eKind == SNoticeLine::PlayerHeader) {
        m_strInfo.clear();
        m_nInfoPaneChars = -1;
        m_bPlayerBlock = 1;
    }
    if (n.bInfo && m_strInfo.size() <= kMaxInfoBlock) {
        line = n.strText;
        m_strInfo += line;
        ShowInfoText();
    } else {
        if (m_editInfo)
            m_editInfo->update();
        m_bPlayerBlock = 0;
    }
}

void CSabrelView::HandleChannelBlock(QString &line) {
    const SNoticeLine n = ParseNoticeLine(line);
    // Further headers of the same reply are collected, not restarted.
    if (n.eKind == SNoticeLine::ChannelHeader && m_bChannelBlock == 0) {
        m_strInfo.clear();
        m_nInfoPaneChars = -1;
        m_bChannelBlock = 1;
    }
    if (n.bInfo && m_strInfo.size() <= kMaxInfoBlock) {
        line = n.strText;
        m_strInfo += line;
        ShowInfoText();
    } else {
        m_bChannelBlock = 0;
        if (m_editInfo)
            m_editInfo->update();
    }
}

void CSabrelView::HandleFileBlock(const QString &line) {
    const bool bMarker = ParseNoticeLine(line).eKind == SNoticeLine::FileMarker;
    if (bMarker && m_bFileBlockCut == 1) {
        // The closing line of a block already ended at its cap; it opens nothing.
        m_bFileBlockCut = 0;
        return;
    }
    if (bMarker) {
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
    m_pReceiveMatchDlg->m_strConsiderTime = ParseThinkingTime(line).value_or(QString());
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
