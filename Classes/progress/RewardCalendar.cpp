#include "progress/RewardCalendar.h"

#include "easel/log.h"
#include "easel/store.h"
#include "shell/StoreKeys.h"

namespace RewardCalendar {

namespace {
constexpr int kCalendarDays = 5;
}

int seed(easel::Store& store, int today, int monthLength) {
    int key = today;
    bool wrapped = false;
    for (int offset = 0; offset < kCalendarDays; ++offset) {
        const int day = today + offset;
        if (!wrapped) key = day;
        if (day > monthLength) {
            if (wrapped) {
                ++key;
            } else {
                key = 1;
                wrapped = true;
            }
        }
        store.setBoolForKey(StoreKeys::isRewardsOpenToday(key), false);
        easel::log("Date Log %d", key);
        store.setIntegerForKey(StoreKeys::isEnabled(key), offset);
    }
    return key;
}

int todaysButtonIndex(const easel::Store& store, int today) {
    const int index = store.getIntegerForKey(StoreKeys::isEnabled(today));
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
    store.setIntegerForKey(StoreKeys::kNoofDay, store.getIntegerForKey(StoreKeys::kNoofDay) + 1);
    store.flush();
}

}  // namespace RewardCalendar
