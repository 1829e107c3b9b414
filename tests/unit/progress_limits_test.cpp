// Stored counts at the int limits: adding to them holds at the limit with one log line instead of
// wrapping to the other sign (a purse of 2147483647 coins must never turn negative).

#include <functional>
#include <limits>
#include <string>

#include "game_test_support.h"
#include "progress/MiniGameCounter.h"
#include "progress/QELRewards.h"
#include "progress/RewardCalendar.h"
#include "shell/StoreKeys.h"

namespace {

using curlwick::testing::GameTest;

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// One row of the table: `stored` is written under `key`, `change` runs once, and `expected` must
// be both the value read back afterwards and the number named in the log line.
struct LimitCase {
    const char* name;
    const char* key;
    int stored;
    std::function<void(easel::Store&)> change;
    int expected;
};

TEST_F(GameTest, CountsAtTheIntLimitsHoldThereWithOneLogLine) {
    const LimitCase cases[] = {
        {"reward on a full purse", StoreKeys::kTotalCoinsInGame, kMax,
         [](auto&) { QELRewards::EarnCoins(25); }, kMax},
        {"award that would pass the top", StoreKeys::kTotalCoinsInGame, kMax - 10,
         [](auto&) { QELRewards::EarnCoins(30); }, kMax},
        {"unlock at the bottom", StoreKeys::kTotalCoinsInGame, kMin,
         [](auto&) { QELRewards::DeductCoins(200); }, kMin},
        {"reward popup opened once more", StoreKeys::kNoofDay, kMax,
         [](easel::Store& store) { RewardCalendar::markOpenedToday(store, 10); }, kMax},
        {"first try counted below the bottom", StoreKeys::kRemainingMinigameToPlay, kMin,
         [](easel::Store& store) {
             // The row has just written the store directly, so the global is brought level with it
             // by hand; the check after the call then expects the global to hold at the minimum
             // together with the stored count.
             RemainingMinigameToPlay = store.getIntegerForKey(StoreKeys::kRemainingMinigameToPlay);
             store.setIntegerForKey(StoreKeys::remainingMiniGameToPlay(StoreKeys::kMatching), 1);
             MiniGameCounter::countFirstTries(store, nullptr, nullptr);
             EXPECT_EQ(RemainingMinigameToPlay, kMin);
         },
         kMin},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        store().setIntegerForKey(c.key, c.stored);
        // Drops what was logged before, so the single line demanded below can only come from the
        // change.
        newLogLines();
        c.change(store());
        // The value is checked after a reload from the file, so a limit held only in memory would
        // not pass.
        reloadStoreFromFile();
        EXPECT_EQ(store().getIntegerForKey(c.key), c.expected);
        const std::vector<std::string> lines = newLogLines();
        // Fatal because lines[0] is read next; a failure here also ends the test before the
        // remaining rows.
        ASSERT_EQ(lines.size(), 1u);
        // rfind from position 0 can match only at the very start, which makes this a test that the
        // line begins with the key.
        EXPECT_EQ(lines[0].rfind(std::string(c.key) + ": ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find("is beyond the int range; keeping " + std::to_string(c.expected)),
                  std::string::npos)
            << lines[0];
    }
}

// Landing exactly on a limit is still in range: kMax - 30 + 30 gives kMax and kMin + 200 - 200
// gives kMin, and neither may log.
TEST_F(GameTest, CountsInsideTheIntRangeChangeWithoutALogLine) {
    store().setIntegerForKey(StoreKeys::kTotalCoinsInGame, kMax - 30);
    QELRewards::EarnCoins(30);
    EXPECT_EQ(QELRewards::getCoins(), kMax);
    store().setIntegerForKey(StoreKeys::kTotalCoinsInGame, kMin + 200);
    QELRewards::DeductCoins(200);
    EXPECT_EQ(QELRewards::getCoins(), kMin);
    EXPECT_TRUE(newLogLines().empty());
}

}  // namespace
