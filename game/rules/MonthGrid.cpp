/*
 * Lays out a calendar page by taking the weekday of the 1st as an offset, sizing the rows from it
 * and filling one place per day, with month stepping kept separate.
 */
#include "game/rules/MonthGrid.hpp"

namespace game {

YearMonth YearMonth::Plus(int months) const {
    // Months counted from January of year 0: one before 2026-01 is 24311, giving year 2025 and
    // month 24311 - 24300 + 1 = 12.
    const int index = year * 12 + (month - 1) + months;
    // Floor division, for a month before the year 0 as for any other.
    const int newYear = index >= 0 ? index / 12 : -((-index + 11) / 12);
    return {newYear, index - newYear * 12 + 1};
}

int WeekdayOf(CalendarDate date) {
    // 2026-01-01, day number 0, was a Thursday.
    constexpr int kThursday = 3;
    const int weekday = (date.DayNumber() + kThursday) % 7;
    // The remainder takes the dividend's sign: day number -4 gives -1, which becomes 6, a Sunday.
    return weekday < 0 ? weekday + 7 : weekday;
}

MonthGrid MakeMonthGrid(YearMonth month, CalendarDate today, const std::set<CalendarDate>& played,
                        const std::set<CalendarDate>& cleared) {
    MonthGrid grid;
    grid.month = month;
    const int days = CalendarDate::DaysInMonth(month.year, month.month);
    if (days == 0) {
        return grid;
    }
    const int offset = WeekdayOf({month.year, month.month, 1});
    // Rounds up to whole weeks: January 2026 has offset 3 and 31 days, so (34 + 6) / 7 = 5 rows.
    grid.rows = (offset + days + MonthGrid::Columns - 1) / MonthGrid::Columns;
    for (int day = 1; day <= days; ++day) {
        const CalendarDate date{month.year, month.month, day};
        MonthDay& place = grid.places[static_cast<std::size_t>(offset + day - 1)];
        place.day = day;
        place.cleared = cleared.contains(date);
        place.played = place.cleared || played.contains(date);
        place.today = date == today;
        place.future = today < date;
    }
    return grid;
}

}  // namespace game
