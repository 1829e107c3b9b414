/*
 * Keeps the five-day reward calendar as store entries keyed by day of month. Seeding writes an
 * opened flag and a button index for each day, later calls look both up under today's key, and
 * marking a day opened makes the opening test fail for that key. Nothing is held in memory between
 * calls.
 */
#include "progress/RewardCalendar.h"

#include "easel/log.h"
#include "easel/store.h"
#include "progress/FirstRunSeeder.h"
#include "progress/SaturatingCount.h"
#include "shell/StoreKeys.h"

namespace RewardCalendar {

namespace {
constexpr int kCalendarDays = 5;
}

int seed(FirstRunSeeder& seeder, int today, int monthLength) {
    int key = today;
    bool wrapped = false;
    for (int offset = 0; offset < kCalendarDays; ++offset) {
        const int day = today + offset;
        // With today 30 in a 31-day month the keys run 30, 31, 1, 2, 3. Once wrapped is set, key
        // counts on by itself, otherwise this line would put 33 back in place of 2.
        if (!wrapped) key = day;
        if (day > monthLength) {
            if (wrapped) {
                ++key;
            } else {
                key = 1;
                wrapped = true;
            }
        }
        seeder.seed(StoreKeys::isRewardsOpenToday(key), false);
        easel::log("Date Log %d", key);
        seeder.seed(StoreKeys::isEnabled(key), offset);
    }
    return key;
}

int todaysButtonIndex(const easel::Store& store, int today) {
    const int index = store.getIntegerForKey(StoreKeys::isEnabled(today));
    // Keeps the result usable as an index into five-element arrays such as the popup's day
    // buttons.
    if (index < 0 || index >= kCalendarDays) {
        easel::log("RewardCalendar: stored button %d for day %d is not 0-4, taking 0", index, today);
        return 0;
    }
    return index;
}

bool opensToday(const easel::Store& store, int today) {
    return !store.getBoolForKey(StoreKeys::isRewardsOpenToday(today)) &&
           store.getIntegerForKey(StoreKeys::kLastDate) >= today;
}

void markOpenedToday(easel::Store& store, int today) {
    store.setBoolForKey(StoreKeys::isRewardsOpenToday(today), true);
    store.setIntegerForKey(StoreKeys::kNoofDay, saturatingAdd(store.getIntegerForKey(StoreKeys::kNoofDay), 1,
                                                              StoreKeys::kNoofDay));
    store.flush();
}

}  // namespace RewardCalendar
