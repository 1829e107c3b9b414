#include "shell/FirstRunSetup.h"

#include "easel/log.h"
#include "easel/store.h"
#include "progress/RewardCalendar.h"
#include "shell/StoreKeys.h"

bool seedFirstRunIfNeeded(easel::Store& store, const CalendarDay& today) {
    if (store.getBoolForKey(StoreKeys::kIsGameLaunchFirstTime)) return false;

    for (int n = 1; n <= StoreKeys::kMiniGameCount; ++n) {
        store.setIntegerForKey(StoreKeys::remainingMiniGameToPlay(n), 0);
        store.flush();
    }
    store.setIntegerForKey(StoreKeys::kRemainingMinigameToPlay, StoreKeys::kMiniGameCount);
    store.setBoolForKey(StoreKeys::kIsGameLaunchFirstTime, true);
    store.flush();
    store.setIntegerForKey(StoreKeys::kTotalCoinsInGame, 0);
    store.flush();

    store.setIntegerForKey(StoreKeys::kRewardDate, today.day);
    store.setIntegerForKey(StoreKeys::kRewardMonth, today.month);
    store.setIntegerForKey(StoreKeys::kRewardYear, today.year);
    store.setIntegerForKey(StoreKeys::kNoofDay, 0);
    const int lastDay = RewardCalendar::seed(store, today.day, today.monthLength);
    store.setIntegerForKey(StoreKeys::kLastDate, lastDay);
    store.flush();
    easel::log("Last Date %d", store.getIntegerForKey(StoreKeys::kLastDate));
    return true;
}
