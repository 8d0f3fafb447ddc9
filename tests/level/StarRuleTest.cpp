// The star rule of a won level and the goals the end screen writes under
// the stars.
#include <gtest/gtest.h>

#include "data/Localization.h"
#include "level/StarRule.h"

namespace cs {
namespace {

TEST(StarRule, HitsAndTheTimeLeftDecideTheStars) {
    struct Case {
        int hits;
        float secondsLeft;
        int starTime;
        int stars;
    } cases[] = {
        {0, 49, 45, 3},                  // clean and fast
        {0, 45, 45, 3},                  // exactly the star time still counts
        {0, 44, 45, 2},                  // clean but one second too slow
        {0, 0, 45, 2},                   // clean, parked at the last second
        {1, 59, 45, 2},                  // fast, one hit
        {1, 3, 45, 2},  {2, 59, 45, 1},  // fast but bumped twice
        {3, 0, 45, 1},                   // any win earns one
        {0, 0, 0, 3},                    // no star time: the third star is for no hits alone
        {1, 10, 0, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StarsEarned(c.hits, c.secondsLeft, c.starTime), c.stars)
            << c.hits << " hits, " << c.secondsLeft << " s left of " << c.starTime;
}

TEST(StarRule, GoalsAreTranslatedAndTheThirdNamesTheStarTime) {
    Localization::Reset();
    Localization::setDictionary(CsvTable{
        {"star_parked", "Припарковано", "Parked"},
        {"star_one_hit", "Не больше 1 удара", "At most 1 hit"},
        {"star_no_hits", "Без ударов", "No hits"},
        {"star_no_hits_time", "Без ударов · осталось {time}", "No hits · {time} left"},
    });
    Localization::instance().setLang(Localization::EN);
    EXPECT_EQ(StarGoalText(1, 45), "Parked");
    EXPECT_EQ(StarGoalText(2, 45), "At most 1 hit");
    EXPECT_EQ(StarGoalText(3, 45), "No hits · 00:45 left");
    EXPECT_EQ(StarGoalText(3, 75), "No hits · 01:15 left");
    EXPECT_EQ(StarGoalText(3, 0), "No hits");
    Localization::instance().setLang(Localization::RU);
    EXPECT_EQ(StarGoalText(3, 10), "Без ударов · осталось 00:10");
    Localization::Reset();
}

}  // namespace
}  // namespace cs
