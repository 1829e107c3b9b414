/*
 * Turns a moment in microseconds into local and UTC calendar fields, and answers how long a month
 * is. Both factories end in the private constructor, which reads the cached offset from UTC.
 */
#include "progress/GameDate.h"

#include "easel/log.h"
#include "shell/GameGlobals.h"

namespace {
constexpr int64_t kMicrosecondsPerSecond = 1000000;
}

GameDate* GameDate::createWithCurrentTime() {
    return createWithMicroseconds(easel::Clock::instance().nowMicroseconds());
}

GameDate* GameDate::createWithMicroseconds(int64_t microseconds) {
    auto* date = new GameDate(microseconds);
    date->autorelease();
    return date;
}

// Only utcTime_ is shifted: an offset of 3600 seconds puts it 3,600,000,000 below time_. Both sets
// of fields are made from the unshifted moment.
GameDate::GameDate(int64_t microseconds)
    : time_(microseconds),
      utcTime_(microseconds - static_cast<int64_t>(cachedTimezoneOffset()) * kMicrosecondsPerSecond),
      local_(easel::Clock::localTime(microseconds)),
      utc_(easel::Clock::utcTime(microseconds)) {}

int GameDate::cachedTimezoneOffset() {
    // The clock is asked only while the global holds the unknown marker; after that the cached
    // offset is used.
    if (timezoneOffset == kTimezoneOffsetUnknown)
        timezoneOffset = static_cast<int>(easel::Clock::instance().utcOffsetSeconds());
    return timezoneOffset;
}

int GameDate::daysInMonth(int month, int year) {
    switch (month) {
        case 1:
        case 3:
        case 5:
        case 7:
        case 8:
        case 10:
        case 12:
            return 31;
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        case 2:
            return year % 4 == 0 ? 29 : 28;
        default:
            easel::log("GameDate: month %d is not 1-12, taking 31 days", month);
            return 31;
    }
}

// Counts months from 1, while getMonth() counts from 0, so a caller passing that value on must add
// 1.
int GameDate::getNoofDays(int month) const {
    return daysInMonth(month, local_.year);
}
