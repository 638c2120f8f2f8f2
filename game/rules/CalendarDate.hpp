// A local calendar date (proleptic Gregorian) with a day number for arithmetic and the fixed text
// form "YYYY-MM-DD". The daily puzzle, its streak, its replays and its records all count in
// these, so that they need no clock and no time zone.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct CalendarDate {
    int year = 2026;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to the length of the month

    static constexpr int FirstYear = 1;
    static constexpr int LastYear = 9999;

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);
    // Whether the fields name a real day between the years 1 and 9999.
    bool IsValid() const;

    // Days since 2026-01-01 (negative before it).
    int DayNumber() const;
    static CalendarDate FromDayNumber(int dayNumber);
    CalendarDate AddDays(int days) const { return FromDayNumber(DayNumber() + days); }

    std::string ToText() const;
    // Exactly "YYYY-MM-DD" with four, two and two digits, naming a valid date.
    static std::optional<CalendarDate> Parse(std::string_view text);

    friend auto operator<=>(const CalendarDate&, const CalendarDate&) = default;
};

}  // namespace game
