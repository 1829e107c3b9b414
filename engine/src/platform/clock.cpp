/*
 * Reads the system clock as microseconds since the epoch and splits such counts into calendar
 * fields, in local time or UTC. The shared clock can carry a date override, which swaps in another
 * day and either keeps the real time of day or fixes it at noon. nowMicroseconds applies the
 * override, and localNow, utcNow and utcOffsetSeconds build on it; localTime and utcTime convert
 * the count they are given and take no notice of it.
 */
#include "easel/clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "easel/log.h"

namespace easel {
namespace {

constexpr int64_t kMicrosPerSecond = 1000000;

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// month0 counts from 0, so February is 1. The table is indexed without a range check: callers must
// pass 0 to 11.
int daysInMonth(int year, int month0) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month0 == 1 && isLeapYear(year) ? 29 : kDays[month0];
}

// tm_year counts from 1900, so 124 becomes 2024; the month stays zero-based.
DateTime fromTm(const std::tm& tm) {
    return {tm.tm_year + 1900, tm.tm_mon, tm.tm_mday, tm.tm_hour,
            tm.tm_min,         tm.tm_sec, tm.tm_wday, tm.tm_yday};
}

int64_t realNowMicroseconds() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

// Seconds and the sub-second rest of a microsecond count, flooring for times before the epoch.
std::time_t secondsOf(int64_t microseconds) {
    // Division truncates toward zero: -1 gives 0 with remainder -1 and is stepped down to second
    // -1, while -1000000 has no remainder and stays at -1.
    int64_t seconds = microseconds / kMicrosPerSecond;
    if (microseconds % kMicrosPerSecond < 0) --seconds;
    return static_cast<std::time_t>(seconds);
}

}  // namespace

Clock& Clock::instance() {
    static Clock clock;
    return clock;
}

namespace {

// An existing date from 1970 on as YYYY-MM-DD; month 1-12.
bool parseDate(const std::string& text, int& year, int& month, int& day) {
    char trailing = 0;
    // The extra %c catches leftovers: "2024-02-3x" has the right length and dashes, but its x
    // makes sscanf return 4.
    const bool shaped = text.size() == 10 && text[4] == '-' && text[7] == '-' &&
                        std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &trailing) == 3;
    // The month is tested before daysInMonth uses it as an index. 2023-02-29 fails because that
    // February has 28 days.
    return shaped && year >= 1970 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysInMonth(year, month - 1);
}

}  // namespace

bool Clock::isDate(std::string_view yyyyMmDd) {
    int year = 0, month = 0, day = 0;
    return parseDate(std::string(yyyyMmDd), year, month, day);
}

bool Clock::setDateOverride(std::string_view yyyyMmDd, TimeOfDay timeOfDay) {
    int year = 0, month = 0, day = 0;
    const std::string text(yyyyMmDd);
    // A refused date leaves an earlier override in force, since no member has been touched yet.
    if (!parseDate(text, year, month, day)) {
        log("Clock: ignored the date \"%s\": expected an existing date as YYYY-MM-DD", text.c_str());
        return false;
    }
    overridden_ = true;
    timeOfDay_ = timeOfDay;
    year_ = year;
    month_ = month - 1;
    day_ = day;
    return true;
}

void Clock::clearDateOverride() {
    overridden_ = false;
}

int64_t Clock::nowMicroseconds() const {
    const int64_t real = realNowMicroseconds();
    if (!overridden_) return real;
    std::tm tm{};
    // Real starts from today's local hour, minute and second; otherwise the zeroed fields plus
    // hour 12 give exactly noon.
    if (timeOfDay_ == TimeOfDay::Real) {
        const std::time_t seconds = secondsOf(real);
        localtime_r(&seconds, &tm);
    } else {
        tm.tm_hour = 12;
    }
    tm.tm_year = year_ - 1900;
    tm.tm_mon = month_;
    tm.tm_mday = day_;
    tm.tm_isdst = -1;  // let the time zone decide for the overridden date
    // mktime reads the fields as local time and yields whole seconds.
    const std::time_t seconds = std::mktime(&tm);
    // Puts back the microseconds mktime cannot carry, so Real time keeps moving within a second;
    // at noon each call gives the same count.
    const int64_t fraction =
        timeOfDay_ == TimeOfDay::Real ? real - int64_t{secondsOf(real)} * kMicrosPerSecond : 0;
    return int64_t{seconds} * kMicrosPerSecond + fraction;
}

DateTime Clock::localTime(int64_t microseconds) {
    const std::time_t seconds = secondsOf(microseconds);
    std::tm tm{};
    localtime_r(&seconds, &tm);
    return fromTm(tm);
}

DateTime Clock::utcTime(int64_t microseconds) {
    const std::time_t seconds = secondsOf(microseconds);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    return fromTm(tm);
}

DateTime Clock::localNow() const {
    return localTime(nowMicroseconds());
}

DateTime Clock::utcNow() const {
    return utcTime(nowMicroseconds());
}

// Seconds east of UTC, 7200 for UTC+2. The offset is the one valid on the overridden date, so it
// follows that day's daylight saving.
long Clock::utcOffsetSeconds() const {
    const std::time_t seconds = secondsOf(nowMicroseconds());
    std::tm tm{};
    localtime_r(&seconds, &tm);
    return tm.tm_gmtoff;
}

}  // namespace easel
