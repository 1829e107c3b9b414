#pragma once
// The store's state on the very first run of an installation.

namespace easel {
class Store;
}

/// Calendar fields of today, as GameDate reports them.
struct CalendarDay {
    int day;          ///< day of month, 1-31
    int month;        ///< 0 (January) to 11
    int year;         ///< full year
    int monthLength;  ///< days in this month
};

/// Seeds the store when "isGameLaunchFirstTime" is not yet set: first-try states, counter, coins,
/// first-run date, the five-day reward calendar and "LastDate". A store whose flag is set but whose
/// calendar was never saved (a first launch killed between its flushes) gets the calendar from today.
/// Returns whether it seeded; a store that was fully seeded is left untouched, and a key the store
/// already holds is never overwritten (one log line lists them).
bool seedFirstRunIfNeeded(easel::Store& store, const CalendarDay& today);
