// Multi-line server notices collected in the information pane.
#include "app/SabrelView.h"

#include "platform/TextPane.h"

namespace {
// Characters a file block may collect before it is taken as ended.
constexpr qsizetype kMaxFileBlock = 1024 * 1024;
} // namespace

// The results, code-43, player and channel blocks and the paging prompt come with a later change.
void CSabrelView::HandleResultsBlock(const QString &) {}
void CSabrelView::HandleBlock43(const QString &) {}
void CSabrelView::HandlePlayerBlock(const QString &) {}
void CSabrelView::HandleChannelBlock(const QString &) {}
void CSabrelView::HandlePagingPrompt(const QString &) {}
void CSabrelView::OnAddedThinkingTime(const QString &) {}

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
            if (m_bBoardScreen != 0)
                ToggleScreen();
        } else {
            if (m_editInfo) {
                m_editInfo->SetWindowText(m_strInfo);
                m_editInfo->update();
            }
            m_bFileBlock = 0;
        }
    }
    if (m_bFileBlock == 1) {
        m_strInfo += line;
        // A block whose closing line never comes would otherwise swallow every later line.
        if (m_strInfo.size() > kMaxFileBlock) {
            if (m_editInfo)
                m_editInfo->SetWindowText(m_strInfo);
            m_bFileBlock = 0;
            m_bFileBlockCut = 1;
        }
    }
}
