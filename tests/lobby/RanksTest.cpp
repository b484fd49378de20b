/*
 * Checks how rank texts turn into strengths that can be compared, and that the choices for a range
 * are in the same order. The who list's sorting and rank range need both.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "lobby/Ranks.h"

namespace {

TEST(RanksTest, StrengthOrdersProsAboveDansAboveKyusAboveNR) {
    // Strongest first; each rank strictly above the next.
    const char *order[] = {"9p", "1p", "9d", "2d", "1d", "1k", "2k", "10k", "30k", "NR"};
    // The pairs include both changes of kind, 1p above 9d and 1d above 1k. Among kyus the smaller
    // number is stronger, unlike dans and pros.
    for (size_t i = 0; i + 1 < std::size(order); ++i) {
        SCOPED_TRACE(testing::Message() << order[i] << " above " << order[i + 1]);
        EXPECT_GT(Ranks::Strength(QString::fromLatin1(order[i])),
                  Ranks::Strength(QString::fromLatin1(order[i + 1])));
    }
}

TEST(RanksTest, MarksBlanksAndCaseDoNotCountAndNonsenseIsNR) {
    struct Case {
        const char *text;
        const char *same;
    } cases[] = {
        {"3k*", "3k"}, {" 3k ", "3k"}, {"3K", "3k"}, {"12k?", "12k"}, {"5d+", "5d"},  {"2p ", "2p"},
        {"", "NR"},    {"--", "NR"},   {"0k", "NR"}, {"k", "NR"},     {"100k", "NR"}, {"3x", "NR"},
        {"-3k", "NR"}, {"+3k", "NR"},  {"??", "NR"}, {"NR ", "NR"},   {"*", "NR"},
    };
    // A mark counts for nothing behind a rank, but a sign in front makes it nonsense: "5d+" is 5d,
    // "+3k" is NR.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Ranks::Strength(QString::fromLatin1(c.text)), Ranks::Strength(QString::fromLatin1(c.same)));
    }
    // The pairs above compare texts with one another, so this line ties NR to its constant.
    EXPECT_EQ(Ranks::Strength(QStringLiteral("NR")), Ranks::kNone);
}

TEST(RanksTest, TheRangeChoicesRunFromNRTo9pInOrder) {
    const QStringList choices = Ranks::Choices();
    ASSERT_EQ(choices.size(), 1 + 30 + 9 + 9);
    EXPECT_EQ(Ranks::Strength(choices.front()), Ranks::kNone);
    EXPECT_EQ(Ranks::Strength(choices.at(1)), Ranks::kWeakestKyu);
    EXPECT_EQ(Ranks::Strength(choices.back()), Ranks::kStrongest);
    // Strictly rising strengths also rule out a choice that appears twice.
    for (qsizetype i = 0; i + 1 < choices.size(); ++i)
        EXPECT_LT(Ranks::Strength(choices.at(i)), Ranks::Strength(choices.at(i + 1)))
            << choices.at(i).toStdString();
}

} // namespace
