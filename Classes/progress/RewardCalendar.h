#pragma once
// The five-day reward calendar: seeded once on the first run, read by the home screen (does the
// daily reward popup open today?) and by the popup (which day button is today's?).

class FirstRunSeeder;
namespace easel {
class Store;
}

namespace RewardCalendar {

/// Seeds the calendar for today and the next four days, keyed by day of month and wrapping into the
/// next month after `monthLength`: "isRewardsOpenToday%d" false and "isEnabled%d" the offset 0-4,
/// logging "Date Log %d" per key; keys the store holds already keep their values. Returns the last
/// key number (the caller stores "LastDate").
int seed(FirstRunSeeder& seeder, int today, int monthLength);

/// Index (0-4) of today's day button: "isEnabled%d" for today's day of month. Days outside the
/// calendar read 0; a stored value outside 0-4 logs a line and gives 0.
int todaysButtonIndex(const easel::Store& store, int today);

/// Whether the daily reward popup opens today: not yet opened on this day of month and "LastDate"
/// at least today's day of month.
bool opensToday(const easel::Store& store, int today);

/// Marks today's popup as opened: "isRewardsOpenToday%d" true, "NoofDay" + 1, flush.
void markOpenedToday(easel::Store& store, int today);

}  // namespace RewardCalendar
