// The who list: players on line, from the server's who listing and its connect and disconnect
// announcements, narrowed by the search box and the rank range.
#include "app/SabrelView.h"

#include <QComboBox>
#include <QCursor>
#include <QMenu>

#include <limits>
#include <utility>

#include "lobby/LobbyLines.h"
#include "lobby/Ranks.h"
#include "messages/MyEdit.h"
#include "platform/ListCtrl.h"

namespace {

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

// The ranks the two choices let through; "すべて" (the first choice) leaves its end open.
struct SRankRange {
    int nLow = std::numeric_limits<int>::min();
    int nHigh = std::numeric_limits<int>::max();

    SRankRange(const QComboBox *low, const QComboBox *high) {
        if (low && low->currentIndex() > 0)
            nLow = Ranks::Strength(low->currentText());
        if (high && high->currentIndex() > 0)
            nHigh = Ranks::Strength(high->currentText());
        if (nLow > nHigh)
            std::swap(nLow, nHigh);
    }
    bool IsOpen() const { return nLow <= Ranks::kNone && nHigh == std::numeric_limits<int>::max(); }
    // An open range reads no rank: a listing of thousands pays nothing for it.
    bool Contains(const QString &strRank) const {
        if (IsOpen())
            return true;
        const int n = Ranks::Strength(strRank);
        return n >= nLow && n <= nHigh;
    }
};

struct SMenuItem {
    int nId;
    const char16_t *text;
};

// Pop-up menu 146 ("who"): player commands on the selected row.
constexpr SMenuItem kWhoMenu[] = {
    {ID_STATS, u"情報(stats)"},       {ID_MATCH, u"対局(match)"},
    {ID_VARS, u"設定情報(vars)"},     {ID_RECORD, u"最近の結果(record)"},
    {ID_SGF, u"棋譜一覧(sgf)"},       {ID_STORED_GAMES, u"中断対局一覧(stored)"},
    {ID_LOAD, u"中断対局再開(load)"},
};

} // namespace

void CSabrelView::ParseWhoLine(const QString &line) {
    switch (WhoLineKind(line)) {
    case EWhoLine::Header:
        m_listWho->DeleteAllItems();
        m_players.Clear();
        m_bWhoBlock = 1;
        HoldLine(QString());
        return;
    case EWhoLine::Trailer:
        m_bWhoBlock = 0;
        // A held left half is the last player of an odd listing; one too short to reach the
        // status letter carries nothing of a player and is dropped.
        if (const auto p = ParseWhoHalf(TakeHeldLine(), 0))
            AddWhoPlayer(*p);
        // One reset for the whole listing: the list shows every table entry in the rank range,
        // the newest on top, even when an announcement inside the listing had already put a row
        // there. The rank range stays as the user chose it.
        FilterWhoList(QString());
        m_editSearch->SetWindowText(QString());
        m_editSearch->update();
        return;
    case EWhoLine::Row:
        break;
    }

    const QString row = TakeHeldLine() + line;
    if (row.size() < kWhoRowLength) {
        HoldLine(row);
        return;
    }
    // The left player always, the right one only when he has a name.
    if (const auto p = ParseWhoHalf(row, 0))
        AddWhoPlayer(*p);
    if (const auto p = ParseWhoHalf(row, kWhoRightHalf); p && !p->strName.isEmpty())
        AddWhoPlayer(*p);
}

void CSabrelView::AddWhoPlayer(const SWhoPlayer &p) {
    m_players.Add(p.strName, p.strRank, p.nStatus, p.strGame);
}

void CSabrelView::FilterWhoList(const QString &text) {
    const SRankRange range(m_comboRankLow, m_comboRankHigh);
    QVector<QStringList> rows;
    rows.reserve(m_players.m_nCount);
    m_players.ForEach([&](const CPlayerTable::SPlayer &p) {
        if (MatchesSearch(p.strName, text) && range.Contains(p.strRank))
            rows.append({p.strName, p.strRank, StatusText(p.nStatus, p.strGame)});
    });
    m_listWho->ResetItems(std::move(rows));
    m_listWho->viewport()->update();
}

void CSabrelView::OnPlayerConnected(const QString &line) {
    const auto [strName, strRank] = ParseAnnouncedPlayer(line);
    m_players.Add(strName, strRank, CPlayerTable::kUnknown, QString());
    const QString strSearch = m_editSearch->GetWindowText();
    // Announcements compare with case, unlike the search box's own filter.
    if ((strSearch.isEmpty() || strName.startsWith(strSearch)) &&
        SRankRange(m_comboRankLow, m_comboRankHigh).Contains(strRank))
        m_listWho->InsertItem(0,
                              QStringList{strName, strRank, StatusText(CPlayerTable::kUnknown, QString())});
    m_listWho->viewport()->update();
}

void CSabrelView::OnPlayerDisconnected(const QString &line) {
    const QString strName = ParseAnnouncedPlayer(line).strName;
    const int k = m_players.RemoveByName(strName);
    if (k != -1) {
        const QString strSearch = m_editSearch->GetWindowText();
        if (strSearch.isEmpty() && SRankRange(m_comboRankLow, m_comboRankHigh).IsOpen()) {
            // The list mirrors the table in reverse order, whatever order it shows.
            m_listWho->DeleteItem(m_listWho->GetShownRow(m_players.m_nCount - k));
        } else if (strName.startsWith(strSearch)) {
            // The list's key column finds the rows by name.
            for (int r = m_listWho->FindItemByKey(strName); r >= 0; r = m_listWho->FindItemByKey(strName))
                m_listWho->DeleteItem(r);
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
        action->setEnabled(IsServerCommandAvailable(item.nId));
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
