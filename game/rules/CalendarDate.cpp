// Day numbers by the civil-from-days method: eras of 400 years, each 146097 days, with years
// counted from March so that the leap day falls at the end of one.
#include "game/rules/CalendarDate.hpp"

#include <array>

#include "engine/core/DecimalText.hpp"

namespace game {
namespace {

// 400 years of 365 days plus 97 leap days: 146000 + 97.
constexpr long long kDaysPerEra = 146097;

// Days from 0000-03-01 to the date, for any year of the proleptic calendar.
long long DaysFromCivil(long long year, int month, int day) {
    // January and February belong to the March-based year before: 2026-01-01 is counted in year
    // 2025, as month 10.
    year -= month <= 2 ? 1 : 0;
    // Integer division truncates towards zero, so negative years are shifted first to round down.
    // Year -1 gives era -1 and yearOfEra 399, which keeps yearOfEra within 0 to 399.
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yearOfEra = year - era * 400;
    const long long monthFromMarch = month > 2 ? month - 3 : month + 9;
    // (153 * m + 2) / 5 is the number of days before month m, counted from March: 0 for March, 31
    // for April (155 / 5), 61 for May (308 / 5).
    const long long dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * kDaysPerEra + dayOfEra;
}

const long long kEpoch = DaysFromCivil(2026, 1, 1);

}  // namespace

bool CalendarDate::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int CalendarDate::DaysInMonth(int year, int month) {
    constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        return 0;
    }
    // The range check above must come first, since month - 1 is the index into the table.
    return month == 2 && IsLeapYear(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

// A month out of range needs no test of its own: DaysInMonth returns 0 for it, and no day can be
// both at least 1 and at most 0.
bool CalendarDate::IsValid() const {
    return year >= FirstYear && year <= LastYear && day >= 1 && day <= DaysInMonth(year, month);
}

int CalendarDate::DayNumber() const {
    return static_cast<int>(DaysFromCivil(year, month, day) - kEpoch);
}

// Undoes DaysFromCivil step by step: era, year of the era, day of the year, then month and day.
// The result is not checked against FirstYear and LastYear.
CalendarDate CalendarDate::FromDayNumber(int dayNumber) {
    const long long days = dayNumber + kEpoch;
    const long long era = (days >= 0 ? days : days - kDaysPerEra + 1) / kDaysPerEra;
    const long long dayOfEra = days - era * kDaysPerEra;
    // Takes out the leap days passed so far, so that dividing by 365 does not run into the next
    // year early. Day 1460 is the leap day that ends year 3: (1460 - 1) / 365 is 3, where 1460 /
    // 365 would give 4.
    const long long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // The inverse of the month formula: day 30 gives 152 / 153 = 0, still March, and day 31 gives
    // 157 / 153 = 1, April.
    const long long monthFromMarch = (5 * dayOfYear + 2) / 153;
    const auto day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    const auto month =
        static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    const auto year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return CalendarDate{year, month, day};
}

std::string CalendarDate::ToText() const {
    std::string text;
    engine::AppendPadded(text, year, 4);
    text += '-';
    engine::AppendPadded(text, month, 2);
    text += '-';
    engine::AppendPadded(text, day, 2);
    return text;
}

std::optional<CalendarDate> CalendarDate::Parse(std::string_view text) {
    // With the length fixed at ten, every index used below is within the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    const auto number = [&](std::size_t from, std::size_t count) -> std::optional<int> {
        int value = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') {
                return std::nullopt;
            }
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const auto year = number(0, 4);
    const auto month = number(5, 2);
    const auto day = number(8, 2);
    if (!year || !month || !day) {
        return std::nullopt;
    }
    // The right shape is not enough: "2026-02-30" gets this far and is refused because that
    // February has 28 days.
    const CalendarDate date{*year, *month, *day};
    if (!date.IsValid()) {
        return std::nullopt;
    }
    return date;
}

}  // namespace game
