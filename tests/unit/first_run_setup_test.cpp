/*
 * Runs the first-launch set-up against a store backed by a real file and checks which progress and
 * reward-day keys it writes, keeps or leaves alone. A typical test prepares the file, loads it
 * with reloadStoreFromFile, calls seedFirstRunIfNeeded with a fixed day, then reloads so that only
 * saved values are read. Log lines are taken with newLogLines, which hands out those added since
 * its last call, so older ones must be drained before a checked step. The last two tests cover
 * GameDate, whose month lengths decide where the seeded days wrap.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game_test_support.h"
#include "named_case_printer.h"
#include "progress/GameDate.h"
#include "progress/RewardCalendar.h"
#include "shell/FirstRunSetup.h"
#include "shell/StoreKeys.h"

namespace {

using curlwick::testing::GameTest;
using easel::testing::PrintTo;

// The temporary stream closes at the end of the statement, so the file is complete before a test
// reloads the store. Binary mode keeps the line ends as written.
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

struct CalendarCase {
    const char* name;
    int day, month, year;  // month 0-11
    // The expected days of the month in order, today first.
    std::vector<int> keys;
};

class FirstRunCalendar : public GameTest, public ::testing::WithParamInterface<CalendarCase> {};

TEST_P(FirstRunCalendar, SeedsFiveDaysKeyedByDayOfMonthAndWrapsIntoTheNextMonth) {
    const CalendarCase& c = GetParam();
    // CalendarDay counts months from 0 but daysInMonth from 1, hence the + 1: February is 1 in the
    // case and 2 in the call.
    const CalendarDay today{c.day, c.month, c.year, GameDate::daysInMonth(c.month + 1, c.year)};
    ASSERT_TRUE(seedFirstRunIfNeeded(store(), today));

    std::vector<std::string> expectedLog;
    for (size_t offset = 0; offset < c.keys.size(); ++offset) {
        const int key = c.keys[offset];
        // The stored value is the distance from today: on the 29th of a 30-day month, keys 29, 30,
        // 1, 2, 3 hold 0 to 4. The default of -1 keeps a missing key from passing as 0.
        EXPECT_EQ(store().getIntegerForKey(StoreKeys::isEnabled(key), -1), static_cast<int>(offset)) << key;
        EXPECT_TRUE(store().hasKey(StoreKeys::isRewardsOpenToday(key))) << key;
        // Read with a default of true, so only a stored false passes.
        EXPECT_FALSE(store().getBoolForKey(StoreKeys::isRewardsOpenToday(key), true)) << key;
        expectedLog.push_back("Date Log " + std::to_string(key));
    }
    EXPECT_EQ(store().getIntegerForKey(StoreKeys::kLastDate), c.keys.back());
    expectedLog.push_back("Last Date " + std::to_string(c.keys.back()));
    // Compares the whole list, so an extra, missing or reordered line fails.
    EXPECT_EQ(newLogLines(), expectedLog);
}

// The February cases turn on the month length: 28 days give 28, 1, 2, 3, 4 and 29 days give 28,
// 29, 1, 2, 3. A year divisible by four is enough for 29, so 1900 behaves like 2024.
INSTANTIATE_TEST_SUITE_P(
    Dates, FirstRunCalendar,
    ::testing::Values(CalendarCase{"TenthNoWrap", 10, 4, 2023, {10, 11, 12, 13, 14}},
                      CalendarCase{"TwentyNinthOfThirtyDayMonth", 29, 3, 2023, {29, 30, 1, 2, 3}},
                      CalendarCase{"TwentyEighthFebruaryCommonYear", 28, 1, 2023, {28, 1, 2, 3, 4}},
                      CalendarCase{"TwentyEighthFebruaryYearDivisibleByFour", 28, 1, 2024, {28, 29, 1, 2, 3}},
                      CalendarCase{"TwentyEighthFebruaryOf1900CountsAsLeap", 28, 1, 1900, {28, 29, 1, 2, 3}},
                      CalendarCase{"ThirtyFirstDecember", 31, 11, 2023, {31, 1, 2, 3, 4}}),
    easel::testing::CaseName());

TEST_F(GameTest, FirstRunSeedsProgressAndFlushesIt) {
    ASSERT_TRUE(seedFirstRunIfNeeded(store(), {10, 4, 2023, 31}));
    // Drops what is in memory, so the reads below see only what reached the file.
    reloadStoreFromFile();
    // True means the set-up has been done, despite the key's name.
    EXPECT_TRUE(store().getBoolForKey(StoreKeys::kIsGameLaunchFirstTime));
    EXPECT_EQ(store().getIntegerForKey(StoreKeys::kRemainingMinigameToPlay), 6);
    EXPECT_TRUE(store().hasKey(StoreKeys::kTotalCoinsInGame));
    EXPECT_EQ(store().getIntegerForKey(StoreKeys::kTotalCoinsInGame, -1), 0);
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(store().getIntegerForKey(StoreKeys::remainingMiniGameToPlay(n), -1), 0);
    EXPECT_EQ(store().getIntegerForKey(StoreKeys::kRewardDate), 10);
    EXPECT_EQ(store().getIntegerForKey(StoreKeys::kRewardMonth), 4);
    EXPECT_EQ(store().getIntegerForKey(StoreKeys::kRewardYear), 2023);
    EXPECT_EQ(store().getIntegerForKey(StoreKeys::kNoofDay, -1), 0);
    EXPECT_EQ(store().getIntegerForKey(StoreKeys::kLastDate), 14);
}

TEST_F(GameTest, SecondLaunchTouchesNothing) {
    ASSERT_TRUE(seedFirstRunIfNeeded(store(), {10, 4, 2023, 31}));
    // These values all differ from the seeded ones, so a second seeding would show up in the
    // snapshot.
    store().setIntegerForKey(StoreKeys::kTotalCoinsInGame, 230);
    store().setIntegerForKey(StoreKeys::remainingMiniGameToPlay(2), 2);
    store().setIntegerForKey(StoreKeys::kRemainingMinigameToPlay, 5);
    store().setBoolForKey(StoreKeys::isRewardsOpenToday(10), true);
    const auto before = store().snapshot();

    // A later day on purpose: seeding again would add keys for the 20th onwards.
    EXPECT_FALSE(seedFirstRunIfNeeded(store(), {20, 5, 2023, 30}));
    EXPECT_EQ(store().snapshot(), before);
}

// A store whose first-run flag does not read as true may still hold a child's progress: the set-up
// never writes over it, whatever the flag's entry says, and a good backup beside the file changes
// nothing (the file that parses is the newer one).
struct HeldProgressCase {
    const char* name;
    std::string entries;                            // the map's elements in "UserDefault.xml"
    // An expected -1 means the key must be absent, as that is the default used for the read.
    std::vector<std::pair<std::string, int>> ints;  // read after the set-up, a flush and a relaunch
    bool logsKeptKeys;
};

class FirstRunOverProgress : public GameTest, public ::testing::WithParamInterface<HeldProgressCase> {};

TEST_P(FirstRunOverProgress, NeverOverwritesWhatTheStoreHolds) {
    const HeldProgressCase& c = GetParam();
    const std::string header = "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n";
    writeFile(storePath(), header + c.entries + "</map>\n");
    // The backup holds 500 coins against 777 in most of the main files, so falling back to it
    // would change the total.
    writeFile(storePath() + ".bak", header + R"(<int name="TotalCoinsInGame" value="500" />)" + "</map>\n");
    reloadStoreFromFile();
    // Discards the lines logged while loading, leaving only those of the set-up.
    newLogLines();

    seedFirstRunIfNeeded(store(), {10, 4, 2023, 31});
    // Gives the flush something to save even where the set-up itself wrote nothing.
    store().setIntegerForKey("LaterWrite", 1);
    ASSERT_TRUE(store().flush());
    // Taken before the reload, so that its log lines do not mix in.
    const std::vector<std::string> lines = newLogLines();
    reloadStoreFromFile();
    for (const auto& [key, value] : c.ints) EXPECT_EQ(store().getIntegerForKey(key, -1), value) << key;
    EXPECT_EQ(
        std::any_of(lines.begin(), lines.end(),
                    [](const std::string& line) { return line.find("already holds") != std::string::npos; }),
        c.logsKeptKeys);
}

// With the flag read as true, the play counter stays absent, yet the missing reward days are still
// filled in: LastDate becomes 10 + 4 = 14. With an unreadable or missing flag, held keys keep
// their values and only the gaps are seeded, so NoofDay stays 3 while the play counter becomes 6.
// In the cut-short case isEnabled12 is 2, two days after the 10th.
INSTANTIATE_TEST_SUITE_P(
    Stores, FirstRunOverProgress,
    ::testing::Values(
        HeldProgressCase{"FlagWrittenInCapitals",
                         R"(<boolean name="isGameLaunchFirstTime" value="True" />
                            <int name="TotalCoinsInGame" value="777" />)",
                         {{"TotalCoinsInGame", 777}, {"RemainingMinigameToPlay", -1}, {"LastDate", 14}},
                         false},
        HeldProgressCase{
            "FlagUnreadable",
            R"(<boolean name="isGameLaunchFirstTime" value="yes" />
                            <int name="TotalCoinsInGame" value="777" />
                            <int name="RemainingMiniGameToPlay_2" value="2" />
                            <int name="RemainingMinigameToPlay" value="5" />)",
            {{"TotalCoinsInGame", 777}, {"RemainingMiniGameToPlay_2", 2}, {"RemainingMinigameToPlay", 5}},
            true},
        HeldProgressCase{
            "FlagMissing",
            R"(<int name="TotalCoinsInGame" value="777" /><int name="NoofDay" value="3" />)",
            {{"TotalCoinsInGame", 777}, {"NoofDay", 3}, {"RemainingMinigameToPlay", 6}, {"LastDate", 14}},
            true},
        HeldProgressCase{
            "FirstRunCutShortAfterItsFirstFlush",
            R"(<int name="RemainingMiniGameToPlay_1" value="0" />)",
            {{"TotalCoinsInGame", 0}, {"RemainingMinigameToPlay", 6}, {"LastDate", 14}, {"isEnabled12", 2}},
            true}),
    easel::testing::CaseName());

// A first launch killed at any step of any of its flushes: the next launch on the same day still
// opens the daily reward popup, and keeps what the killed one saved.
TEST_F(GameTest, AFirstLaunchKilledAtAnyFlushStepStillOpensTheRewardPopupNextLaunch) {
    const CalendarDay today{10, 4, 2023, 31};
    int killPoints = 0;
    // No upper bound is needed: killAt grows until a launch finishes with fewer flush steps than
    // that, and that round ends the loop.
    for (int killAt = 0;; ++killAt) {
        const std::filesystem::path folder = std::filesystem::path(storePath()).parent_path();
        store().waitForWrites();  // the last launch's writes land before its files go
        // Removes the store file and anything saved beside it, so each round starts as a new
        // install.
        for (const auto& file : std::filesystem::directory_iterator(folder)) std::filesystem::remove(file);
        reloadStoreFromFile();
        int step = 0;
        // Lets killAt steps pass and interrupts each one after them: with killAt 2, steps 0 and 1
        // go through and step 2 is stopped. The count runs on across all flushes of the launch.
        store().setFlushInterruptHook([&](easel::Store::FlushStep) { return step++ >= killAt; });
        seedFirstRunIfNeeded(store(), today);
        // Cleared before the second launch, which must save undisturbed. The hook also refers to
        // step, which lives only for this round.
        store().setFlushInterruptHook(nullptr);
        // True only if the hook interrupted something: three steps with killAt 3 leave step at 3,
        // so nothing was killed.
        const bool killed = step > killAt;

        reloadStoreFromFile();
        seedFirstRunIfNeeded(store(), today);
        EXPECT_TRUE(RewardCalendar::opensToday(store(), today.day)) << "killed at flush step " << killAt;
        EXPECT_EQ(store().getIntegerForKey(StoreKeys::kLastDate), 14) << killAt;
        EXPECT_EQ(store().getIntegerForKey(StoreKeys::isEnabled(10), -1), 0) << killAt;
        EXPECT_EQ(store().getIntegerForKey(StoreKeys::kRemainingMinigameToPlay), 6) << killAt;
        // Placed after the checks, so the launch that was not killed is checked too.
        if (!killed) break;
        ++killPoints;
    }
    // Without this, a hook that is never called would end the loop in its first round and the test
    // would prove nothing.
    EXPECT_GT(killPoints, 0);
}

TEST_F(GameTest, AnUnreadableFirstRunFlagIsKeptAsItWas) {
    writeFile(storePath(), R"(<map><boolean name="isGameLaunchFirstTime" value="yes"/></map>)");
    reloadStoreFromFile();
    seedFirstRunIfNeeded(store(), {10, 4, 2023, 31});
    reloadStoreFromFile();
    // Present yet not true: the entry was neither removed nor replaced by a readable true,
    // although the seeding below took place.
    EXPECT_TRUE(store().hasKey(StoreKeys::kIsGameLaunchFirstTime));
    EXPECT_FALSE(store().getBoolForKey(StoreKeys::kIsGameLaunchFirstTime));
    EXPECT_EQ(store().getIntegerForKey(StoreKeys::kRemainingMinigameToPlay), 6);
}

TEST_F(GameTest, GameDateReadsTheClockAndCachesTheTimezoneOffset) {
    ASSERT_TRUE(easel::Clock::instance().setDateOverride("2024-02-28"));
    // The offset is a global cache, so it must still be unknown here for the call below to be what
    // fills it.
    ASSERT_EQ(timezoneOffset, kTimezoneOffsetUnknown);
    const GameDate* date = GameDate::createWithCurrentTime();
    EXPECT_EQ(date->getDay(), 28);
    EXPECT_EQ(date->getMonth(), 1);
    EXPECT_EQ(date->getYear(), 2024);
    EXPECT_EQ(date->getNoofDays(date->getMonth() + 1), 29);
    EXPECT_EQ(timezoneOffset, static_cast<int>(easel::Clock::instance().utcOffsetSeconds()));
    // Times are in microseconds and the offset in seconds. It is widened before the multiplication
    // because one hour, 3600 * 1000000, already exceeds a 32-bit int.
    EXPECT_EQ(date->getUtcTime(), date->getTime() - int64_t{timezoneOffset} * 1000000);
}

TEST(GameDateMonthLength, FollowsTheCalendarAndLogsAMonthOutOfRange) {
    const int expected[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 1; month <= 12; ++month)
        EXPECT_EQ(GameDate::daysInMonth(month, 2023), expected[month - 1]) << month;
    // Empties the shared log, so the count below covers only the call with month 13.
    easel::LogBuffer::instance().takeNew();
    // A month outside 1 to 12 gives 31 and exactly one log line.
    EXPECT_EQ(GameDate::daysInMonth(13, 2023), 31);
    EXPECT_EQ(easel::LogBuffer::instance().takeNew().size(), 1u);
}

}  // namespace
