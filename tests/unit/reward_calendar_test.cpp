/*
 * Walks the reward calendar through days of the month and checks when the popup opens, which of
 * the five buttons is today's and what is stored. The sequence tests seed the first run before
 * anything else, since the later answers depend on it. expectVisits then marks each day that
 * opens, so every visit is judged with the marks of the earlier ones in place.
 */
#include <optional>

#include "game_test_support.h"
#include "progress/RewardCalendar.h"
#include "shell/FirstRunSetup.h"
#include "shell/StoreKeys.h"

namespace {

using curlwick::testing::GameTest;

// One visit of the home screen: the day of month, and today's button when the popup opens (none when
// it stays shut). Days are visited in order; an opening marks the day.
struct Visit {
    int day;
    std::optional<int> button;
};

void expectVisits(easel::Store& store, const std::vector<Visit>& visits) {
    for (const Visit& v : visits) {
        const bool opens = RewardCalendar::opensToday(store, v.day);
        EXPECT_EQ(opens, v.button.has_value()) << "day " << v.day;
        // A day on which the popup stays shut is not marked, so it adds nothing to the count of
        // openings.
        if (!opens) continue;
        EXPECT_EQ(RewardCalendar::todaysButtonIndex(store, v.day), *v.button) << "day " << v.day;
        RewardCalendar::markOpenedToday(store, v.day);
        EXPECT_FALSE(RewardCalendar::opensToday(store, v.day)) << "second opening on day " << v.day;
    }
}

TEST_F(GameTest, FirstRunOnTheTenthOpensFiveDaysThenTheRestOfNextMonth) {
    // The seed holds the day, the month counted from zero, the year and the length of that month:
    // 4 is May, with 31 days.
    seedFirstRunIfNeeded(store(), {10, 4, 2023, 31});
    expectVisits(store(), {{10, 0},
                           {11, 1},
                           {12, 2},
                           {13, 3},
                           {14, 4},
                           {15, {}},
                           {31, {}},
                           // the next month: days before the tenth open with the first button
                           {1, 0},
                           {5, 0},
                           {9, 0},
                           {10, {}},
                           {14, {}},
                           {15, {}}});
    // Each opening adds one: days 10 to 14 make five, and days 1, 5 and 9 of the next month make
    // three more.
    EXPECT_EQ(store().getIntegerForKey(StoreKeys::kNoofDay), 8);
}

// The five days run across the month's end: 29 and 30 stay shut, and the buttons go on counting
// from there, so days 1, 2 and 3 get 2, 3 and 4.
TEST_F(GameTest, FirstRunOnThe29thOfAThirtyDayMonthOpensOnlyAfterTheWrap) {
    seedFirstRunIfNeeded(store(), {29, 3, 2023, 30});
    expectVisits(store(), {{29, {}}, {30, {}}, {1, 2}, {2, 3}, {3, 4}, {4, {}}});
}

TEST_F(GameTest, StoredButtonOutsideTheFiveDaysFallsBackToTheFirst) {
    store().setIntegerForKey(StoreKeys::isEnabled(7), 9);
    EXPECT_EQ(RewardCalendar::todaysButtonIndex(store(), 7), 0);
    store().setIntegerForKey(StoreKeys::isEnabled(7), -1);
    EXPECT_EQ(RewardCalendar::todaysButtonIndex(store(), 7), 0);
    // One line for each bad value; button indexes run from 0 to 4, so both 9 and -1 are out of
    // range.
    EXPECT_EQ(newLogLines().size(), 2u);
}

TEST_F(GameTest, OpeningIsFlushed) {
    seedFirstRunIfNeeded(store(), {10, 4, 2023, 31});
    RewardCalendar::markOpenedToday(store(), 10);
    reloadStoreFromFile();
    EXPECT_TRUE(store().getBoolForKey(StoreKeys::isRewardsOpenToday(10)));
    EXPECT_EQ(store().getIntegerForKey(StoreKeys::kNoofDay), 1);
}

}  // namespace
