#pragma once
// Clock: the local date and time the game sees. The host or automation may fix the date; the time of
// day then keeps running from the real clock (or stays at noon), while the date stays fixed.

#include <cstdint>
#include <string_view>

namespace easel {

/// Calendar fields of one moment.
struct DateTime {
    int year = 1970;  ///< full year
    int month = 0;    ///< 0 (January) to 11
    int day = 1;      ///< day of month, 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 4;  ///< 0 (Sunday) to 6
    int yearDay = 0;  ///< 0 to 365
};

class Clock {
  public:
    static Clock& instance();

    enum class TimeOfDay { Real, Noon };
    /// Fixes the date to `yyyyMmDd` ("2024-02-28"); false and a log line for a malformed or impossible date.
    bool setDateOverride(std::string_view yyyyMmDd, TimeOfDay timeOfDay = TimeOfDay::Real);
    /// Whether setDateOverride() would take `yyyyMmDd`, without logging: for callers that explain the
    /// problem in their own words.
    static bool isDate(std::string_view yyyyMmDd);
    void clearDateOverride();
    bool hasDateOverride() const { return overridden_; }

    /// Microseconds since the Unix epoch of the game's "now" (the overridden date included).
    int64_t nowMicroseconds() const;
    /// "Now" in local time.
    DateTime localNow() const;
    /// "Now" in UTC.
    DateTime utcNow() const;
    /// Offset of local time from UTC in seconds (east positive) at "now".
    long utcOffsetSeconds() const;

    /// Local calendar fields of a moment given in microseconds since the epoch.
    static DateTime localTime(int64_t microseconds);
    /// UTC calendar fields of a moment given in microseconds since the epoch.
    static DateTime utcTime(int64_t microseconds);

  private:
    Clock() = default;
    bool overridden_ = false;
    TimeOfDay timeOfDay_ = TimeOfDay::Real;
    int year_ = 0, month_ = 0, day_ = 0;  // month 0..11
};

}  // namespace easel
