#include "shell/FirstRunSetup.h"

#include "easel/log.h"
#include "easel/store.h"
#include "progress/FirstRunSeeder.h"
#include "progress/RewardCalendar.h"
#include "shell/StoreKeys.h"

namespace {

void logKeptKeys(const FirstRunSeeder& seeder) {
    const std::vector<std::string>& kept = seeder.keptKeys();
    if (kept.empty()) return;
    std::string names;
    for (const std::string& key : kept) names += (names.empty() ? "" : ", ") + key;
    easel::log(
        "FirstRunSetup: \"%s\" is not set, but the store already holds %zu first-run keys (%s); "
        "they keep their values",
        StoreKeys::kIsGameLaunchFirstTime, kept.size(), names.c_str());
}

}  // namespace

bool seedFirstRunIfNeeded(easel::Store& store, const CalendarDay& today) {
    if (store.getBoolForKey(StoreKeys::kIsGameLaunchFirstTime)) return false;

    FirstRunSeeder seeder(store);
    for (int n = 1; n <= StoreKeys::kMiniGameCount; ++n) {
        seeder.seed(StoreKeys::remainingMiniGameToPlay(n), 0);
        store.flush();
    }
    seeder.seed(StoreKeys::kRemainingMinigameToPlay, StoreKeys::kMiniGameCount);
    seeder.seed(StoreKeys::kIsGameLaunchFirstTime, true);
    store.flush();
    seeder.seed(StoreKeys::kTotalCoinsInGame, 0);
    store.flush();

    seeder.seed(StoreKeys::kRewardDate, today.day);
    seeder.seed(StoreKeys::kRewardMonth, today.month);
    seeder.seed(StoreKeys::kRewardYear, today.year);
    seeder.seed(StoreKeys::kNoofDay, 0);
    const int lastDay = RewardCalendar::seed(seeder, today.day, today.monthLength);
    seeder.seed(StoreKeys::kLastDate, lastDay);
    store.flush();
    easel::log("Last Date %d", store.getIntegerForKey(StoreKeys::kLastDate));
    logKeptKeys(seeder);
    return true;
}
