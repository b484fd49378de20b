#pragma once
#include <QString>
#include <QStringList>

// Ranks as the server writes them ("9p", "1d", "3k", "12k*", "NR"), put in order of strength.
namespace Ranks {
// 0 for NR and for any text that is no rank; kyu ranks 2 (99k) to 100 (1k), dan ranks 101 (1d)
// to 199, professional ranks 201 (1p) to 299. A trailing "*", "?" or "+" (an uncertain or
// provisional rating) and blanks around the text do not count.
int Strength(const QString &strRank);
// The weakest and the strongest choice of a rank range: NR, 30k ... 1k, 1d ... 9d, 1p ... 9p.
constexpr int kNone = 0;
constexpr int kWeakestKyu = 71; // 30k
constexpr int kStrongest = 209; // 9p
// The rank range's choices, weakest first, as texts.
QStringList Choices();
} // namespace Ranks
