// A month of the daily puzzle laid out as a calendar page: weeks as rows from Monday to Sunday,
// each day marked as played, cleared or today, the places before the first and after the last
// left empty. Pure code over dates, so that any month lays out the same everywhere.
#pragma once

#include <array>
#include <compare>
#include <set>

#include "game/rules/CalendarDate.hpp"

namespace game {

struct YearMonth {
    int year = 2026;
    int month = 1;  // 1 to 12

    static YearMonth Of(CalendarDate date) { return {date.year, date.month}; }
    // `months` later, or earlier when negative, across years.
    YearMonth Plus(int months) const;

    friend auto operator<=>(const YearMonth&, const YearMonth&) = default;
};

// 0 for Monday to 6 for Sunday.
int WeekdayOf(CalendarDate date);

struct MonthDay {
    int day = 0;  // 0 for a place outside the month
    bool played = false;
    bool cleared = false;  // a cleared day is played too
    bool today = false;
    bool future = false;  // after today: nothing to play yet

    friend bool operator==(const MonthDay&, const MonthDay&) = default;
};

struct MonthGrid {
    static constexpr int Columns = 7;
    static constexpr int MaxRows = 6;

    YearMonth month;
    int rows = 0;  // the weeks the month touches, 4 to 6
    std::array<MonthDay, Columns * MaxRows> places{};

    const MonthDay& At(int row, int column) const {
        return places[static_cast<std::size_t>(row * Columns + column)];
    }
};

// The page of `month`, with the days `played` and `cleared` (either set may name days outside
// it) and `today` marked.
MonthGrid MakeMonthGrid(YearMonth month, CalendarDate today, const std::set<CalendarDate>& played,
                        const std::set<CalendarDate>& cleared);

}  // namespace game
