/*
 * Fills the store on a first launch and completes the reward calendar if an earlier first launch
 * was cut short. All values go through one seeder, which leaves existing keys alone and remembers
 * them for the log. The order of the flushes matters: the launch flag is saved between the game
 * states and the calendar, and the next launch judges from flag and calendar keys what is still to
 * be done.
 */
#include "shell/FirstRunSetup.h"

#include "easel/log.h"
#include "easel/store.h"
#include "progress/FirstRunSeeder.h"
#include "progress/RewardCalendar.h"
#include "shell/StoreKeys.h"

namespace {

// Stays silent on an ordinary first run, where no key existed beforehand.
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

/// The first-run date, the five-day calendar and "LastDate", written and flushed together.
void seedRewardCalendar(FirstRunSeeder& seeder, const CalendarDay& today) {
    seeder.seed(StoreKeys::kRewardDate, today.day);
    seeder.seed(StoreKeys::kRewardMonth, today.month);
    seeder.seed(StoreKeys::kRewardYear, today.year);
    seeder.seed(StoreKeys::kNoofDay, 0);
    // The last key can be smaller than today: starting on day 30 of a 31-day month it is 3.
    const int lastDay = RewardCalendar::seed(seeder, today.day, today.monthLength);
    seeder.seed(StoreKeys::kLastDate, lastDay);
    seeder.store().flush();
    // Logs what the store holds rather than lastDay, since an existing "LastDate" is kept and may
    // differ.
    easel::log("Last Date %d", seeder.store().getIntegerForKey(StoreKeys::kLastDate));
}

/// The first-run flag is flushed before the calendar, so a first launch killed in between leaves a
/// seeded flag without "LastDate" or without the calendar day it names.
bool rewardCalendarIsSeeded(const easel::Store& store) {
    // The calendar's last day is seeded last, so its key stands for the whole set; with "LastDate"
    // 3, "isEnabled3" must exist.
    return store.hasKey(StoreKeys::kLastDate) &&
           store.hasKey(StoreKeys::isEnabled(store.getIntegerForKey(StoreKeys::kLastDate)));
}

}  // namespace

bool seedFirstRunIfNeeded(easel::Store& store, const CalendarDay& today) {
    FirstRunSeeder seeder(store);
    // With the flag set, only the calendar can be repaired here; days already stored keep their
    // values.
    if (store.getBoolForKey(StoreKeys::kIsGameLaunchFirstTime)) {
        if (rewardCalendarIsSeeded(store)) return false;
        easel::log(
            "FirstRunSetup: the reward calendar of the first run was never saved; seeding it from today");
        seedRewardCalendar(seeder, today);
        return true;
    }

    for (int n = 1; n <= StoreKeys::kMiniGameCount; ++n) {
        seeder.seed(StoreKeys::remainingMiniGameToPlay(n), 0);
        store.flush();
    }
    seeder.seed(StoreKeys::kRemainingMinigameToPlay, StoreKeys::kMiniGameCount);
    // Set after the try states and their counter, because a later launch that finds this flag
    // never returns to seed them.
    seeder.seed(StoreKeys::kIsGameLaunchFirstTime, true);
    store.flush();
    seeder.seed(StoreKeys::kTotalCoinsInGame, 0);
    store.flush();

    seedRewardCalendar(seeder, today);
    logKeptKeys(seeder);
    return true;
}
