// The who list: players on line, from the server's who listing and its connect and disconnect
// announcements, narrowed by the search box.
#include "app/SabrelView.h"

#include <QCursor>
#include <QMenu>

#include "connection/LineCut.h"
#include "messages/MyEdit.h"
#include "platform/ListCtrl.h"

namespace {

// A who row carries two players side by side; the right one stands 37 characters after the left.
constexpr int kRightHalf = 37;
// A row shorter than this, CR LF included, is the start of a row cut by the network or the server.
constexpr int kWhoRowLength = 76;

// Folds A to Z only, so the search box compares names the same way on every locale.
QString FoldAscii(QString s) {
    for (QChar &c : s) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return s;
}

bool MatchesSearch(const QString &strName, const QString &strSearch) {
    return strSearch.isEmpty() || (strName.size() >= strSearch.size() &&
                                   FoldAscii(strName.left(strSearch.size())) == FoldAscii(strSearch));
}

// The name of a connect or disconnect announcement runs from position 4 to the next blank; the
// rank is the four characters after the character that follows that blank.
void CutAnnouncedPlayer(const QString &line, QString &strName, QString &strRank) {
    const qsizetype blank = line.indexOf(QLatin1Char(' '), 4);
    strName = blank < 0 ? QString() : Cut(line, 4, blank - 4);
    strRank = blank < 0 ? QString() : Cut(line, blank + 2, 4);
}

struct SMenuItem {
    int nId;
    const char16_t *text;
};

// Pop-up menu 146 ("who"): player commands on the selected row.
constexpr SMenuItem kWhoMenu[] = {
    {32811, u"情報(stats)"},        {32815, u"対局(match)"},   {32809, u"設定情報(vars)"},
    {32782, u"最近の結果(record)"}, {32780, u"棋譜一覧(sgf)"}, {32814, u"中断対局一覧(stored)"},
    {32816, u"中断対局再開(load)"},
};

} // namespace

void CSabrelView::ParseWhoLine(const QString &line) {
    if (StartsWith(line, "27  Info")) {
        m_listWho->DeleteAllItems();
        m_players.Clear();
        m_bWhoBlock = 1;
        m_strHeldLine.clear();
        return;
    }

    auto addHalf = [this](const QString &row, int nOffset, bool bAlways) {
        const QString strName = Cut(row, 15 + nOffset, 11).trimmed();
        if (!bAlways && strName.isEmpty())
            return;
        const QString strFlag = Cut(row, 5 + nOffset, 1);
        int nStatus = CPlayerTable::kFree;
        if (strFlag == QLatin1String("g") || strFlag == QLatin1String("f"))
            nStatus = CPlayerTable::kPlaying;
        else if (strFlag == QLatin1String("X"))
            nStatus = CPlayerTable::kNoMatch;
        m_players.Add(strName, Cut(row, 33 + nOffset, 4).trimmed(), nStatus, Cut(row, 12 + nOffset, 2));
    };

    if (StartsWith(line, "27            ")) {
        m_bWhoBlock = 0;
        // A held text too short to reach the status position carries nothing of a player, so it
        // is dropped rather than shown as a nameless row.
        if (m_strHeldLine.size() > 5)
            addHalf(m_strHeldLine, 0, true);
        m_strHeldLine.clear();
        // One reset for the whole listing: the list shows every table entry, the newest on top,
        // even when an announcement inside the listing had already put a row there.
        FilterWhoList(QString());
        m_editSearch->SetWindowText(QString());
        m_editSearch->update();
        return;
    }

    const QString row = m_strHeldLine + line;
    m_strHeldLine.clear();
    if (row.size() < kWhoRowLength) {
        m_strHeldLine = row;
        return;
    }
    addHalf(row, 0, true);
    addHalf(row, kRightHalf, false);
}

void CSabrelView::FilterWhoList(const QString &text) {
    QVector<QStringList> rows;
    rows.reserve(m_players.m_nCount);
    for (int i = 0; i < m_players.m_nCount; ++i) {
        if (MatchesSearch(m_players.m_arrNames[i], text))
            rows.append({m_players.m_arrNames[i], m_players.m_arrRanks[i],
                         StatusText(m_players.m_pStatus[i], m_players.m_arrGames[i])});
    }
    m_listWho->ResetItems(std::move(rows));
    m_listWho->viewport()->update();
}

void CSabrelView::OnPlayerConnected(const QString &line) {
    QString strName;
    QString strRank;
    CutAnnouncedPlayer(line, strName, strRank);
    m_players.Add(strName, strRank, CPlayerTable::kUnknown, QString());
    const QString strSearch = m_editSearch->GetWindowText();
    // Announcements compare with case, unlike the search box's own filter.
    if (strSearch.isEmpty() || strName.startsWith(strSearch))
        m_listWho->InsertItem(0,
                              QStringList{strName, strRank, StatusText(CPlayerTable::kUnknown, QString())});
    m_listWho->viewport()->update();
}

void CSabrelView::OnPlayerDisconnected(const QString &line) {
    QString strName;
    QString strRank;
    CutAnnouncedPlayer(line, strName, strRank);
    const int k = m_players.RemoveByName(strName);
    if (k != -1) {
        const QString strSearch = m_editSearch->GetWindowText();
        if (strSearch.isEmpty()) {
            // The list mirrors the table in reverse order.
            m_listWho->DeleteItem(m_players.m_nCount - k);
        } else if (strName.startsWith(strSearch)) {
            const int nRows = m_listWho->GetItemCount();
            for (int r = 0; r < nRows; ++r) {
                if (m_listWho->GetItemText(r, 0) == strName)
                    m_listWho->DeleteItem(r);
            }
        }
    }
    m_listWho->viewport()->update();
}

void CSabrelView::OnWhoListRClick() {
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("menu146"));
    menu.setTitle(QStringLiteral("who"));
    for (const SMenuItem &item : kWhoMenu) {
        QAction *action = menu.addAction(QString::fromUtf16(item.text));
        action->setData(item.nId);
    }
    // The command runs after the menu has closed, as a menu command would.
    if (QAction *chosen = menu.exec(QCursor::pos()))
        OnCommand(chosen->data().toInt());
}

void CSabrelView::OnWhoRefresh() {
    SendCommand(QStringLiteral("who"));
}

void CSabrelView::OnStats() {
    const int nRow = m_listWho->GetFirstSelectedItem();
    if (nRow >= 0)
        SendCommand(QStringLiteral("stats ") + m_listWho->GetItemText(nRow, 0));
    // The answer lands in the information pane.
    if (m_bBoardScreen == 1)
        ToggleScreen();
}

void CSabrelView::OnStoredGames() {
    const int nRow = m_listWho->GetFirstSelectedItem();
    if (nRow >= 0)
        SendCommand(QStringLiteral("stored ") + m_listWho->GetItemText(nRow, 0));
}

void CSabrelView::ResetWhoListForConnection() {
    m_bWhoBlock = 0;
}
