#include "game/rules/DailyStreak.hpp"

#include <algorithm>

namespace game {

DailyStreak StreakOf(const std::set<CalendarDate>& cleared, CalendarDate today) {
    DailyStreak streak;
    int run = 0;
    int previous = 0;
    for (const CalendarDate& date : cleared) {
        const int number = date.DayNumber();
        run = run > 0 && number == previous + 1 ? run + 1 : 1;
        previous = number;
        streak.best = std::max(streak.best, run);
    }
    // `run` now ends at the last day cleared; it still stands while today is that day, the day
    // after, or (a clock set back) earlier.
    if (run > 0 && today.DayNumber() <= previous + 1) {
        streak.current = run;
    }
    return streak;
}

bool MayCredit(const std::set<CalendarDate>& played, CalendarDate date) {
    return played.empty() || !(date < *played.rbegin());
}

}  // namespace game
