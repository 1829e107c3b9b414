#pragma once
// GameDate: the current moment as calendar fields of local time (and of UTC). "Now" comes from
// easel's Clock, so a date fixed by the host or automation is what the game sees.

#include <cstdint>

#include "easel/clock.h"
#include "easel/ref.h"

class GameDate : public easel::Ref {
  public:
    /// A new auto-released date of "now".
    static GameDate* createWithCurrentTime();
    /// A new auto-released date of a moment in microseconds since the epoch.
    static GameDate* createWithMicroseconds(int64_t microseconds);

    /// Day of month, 1-31.
    int getDay() const { return local_.day; }
    /// Month, 0 (January) to 11.
    int getMonth() const { return local_.month; }
    /// Full year.
    int getYear() const { return local_.year; }
    /// Days in month 1-12 of this date's year; February has 29 in every year divisible by 4. An
    /// out-of-range month logs a line and gives 31.
    int getNoofDays(int month) const;

    /// Microseconds since the epoch.
    int64_t getTime() const { return time_; }
    /// The moment minus the local offset from UTC.
    int64_t getUtcTime() const { return utcTime_; }
    const easel::DateTime& getLocalFields() const { return local_; }
    const easel::DateTime& getUtcFields() const { return utc_; }

    /// Days in month 1-12 of `year` by the same rule as getNoofDays().
    static int daysInMonth(int month, int year);

  private:
    explicit GameDate(int64_t microseconds);
    /// The local offset from UTC in seconds, read once and cached in the global timezoneOffset.
    static int cachedTimezoneOffset();

    int64_t time_;
    int64_t utcTime_;
    easel::DateTime local_;
    easel::DateTime utc_;
};
