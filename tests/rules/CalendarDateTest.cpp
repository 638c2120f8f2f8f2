// Calendar dates: day numbers across month, year and leap-year ends, and the text form.
#include "game/rules/CalendarDate.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace game {
namespace {

// Holds the calendar arithmetic to known values and then to itself. A table of dates is checked in
// both directions, from date to day number and back, and a long walk then shows that no day
// between is skipped, repeated or invalid. Month lengths and leap years have a test of their own,
// since the walk takes DaysInMonth as its measure of where a month ends. The last test fixes the
// text form through ToText and Parse.
TEST(CalendarDateTest, DayNumbersCountFromTheFirstOf2026) {
    struct Case {
        CalendarDate date;
        int number;
    };
    // Two common years, January and 27 more days make 2028-02-28 day 365 + 365 + 31 + 27 = 788.
    // Dates before 2026 count down from -1.
    for (const Case c :
         {Case{{2026, 1, 1}, 0}, Case{{2025, 12, 31}, -1}, Case{{2026, 2, 1}, 31},
          Case{{2026, 12, 31}, 364}, Case{{2027, 1, 1}, 365}, Case{{2028, 2, 28}, 788},
          Case{{2028, 2, 29}, 789}, Case{{2028, 3, 1}, 790}, Case{{2029, 1, 1}, 1096},
          Case{{2000, 1, 1}, -9497}, Case{{2100, 3, 1}, 27087}}) {
        EXPECT_EQ(c.date.DayNumber(), c.number) << c.date.ToText();
        EXPECT_EQ(CalendarDate::FromDayNumber(c.number), c.date) << c.number;
    }
}

TEST(CalendarDateTest, EveryDayFollowsTheDayBeforeOverFourCenturies) {
    // The walk reaches about 438 years either side of 2026, so it crosses century years of both
    // kinds, such as 1900 and 2000.
    CalendarDate previous = CalendarDate::FromDayNumber(-160000);
    ASSERT_TRUE(previous.IsValid());
    for (int number = -159999; number <= 160000; ++number) {
        const CalendarDate date = CalendarDate::FromDayNumber(number);
        ASSERT_TRUE(date.IsValid()) << number;
        ASSERT_EQ(date.DayNumber(), number);
        const bool nextDay = date.year == previous.year && date.month == previous.month &&
                             date.day == previous.day + 1;
        const bool nextMonth =
            date.year == previous.year && date.month == previous.month + 1 && date.day == 1 &&
            previous.day == CalendarDate::DaysInMonth(previous.year, previous.month);
        const bool nextYear = date.year == previous.year + 1 && date.month == 1 && date.day == 1 &&
                              previous.month == 12 && previous.day == 31;
        // Validity alone would let a skipped day pass, so one of the three kinds of step has to
        // explain each pair.
        ASSERT_TRUE(nextDay || nextMonth || nextYear) << previous.ToText() << " " << date.ToText();
        previous = date;
    }
}

TEST(CalendarDateTest, LeapYearsAndMonthLengths) {
    EXPECT_TRUE(CalendarDate::IsLeapYear(2028));
    EXPECT_TRUE(CalendarDate::IsLeapYear(2000));
    EXPECT_FALSE(CalendarDate::IsLeapYear(2100));
    EXPECT_FALSE(CalendarDate::IsLeapYear(2027));
    EXPECT_EQ(CalendarDate::DaysInMonth(2028, 2), 29);
    EXPECT_EQ(CalendarDate::DaysInMonth(2027, 2), 28);
    EXPECT_EQ(CalendarDate::DaysInMonth(2027, 4), 30);
    EXPECT_EQ(CalendarDate::DaysInMonth(2027, 13), 0);
}

TEST(CalendarDateTest, TextIsExactlyYearMonthDayOfARealDate) {
    EXPECT_EQ((CalendarDate{2027, 1, 3}).ToText(), "2027-01-03");
    EXPECT_EQ(CalendarDate::Parse("2028-02-29"), (CalendarDate{2028, 2, 29}));
    EXPECT_EQ(CalendarDate::Parse("0001-01-01"), (CalendarDate{1, 1, 1}));
    // A sign or a letter in a text of the right length catches a parser that leaves the digits to
    // a lenient number reader.
    for (const std::string bad :
         {"", "2027-1-03", "2027-01-3", "2027/01/03", "2027-01-03 ", "27-01-03", "2027-00-10",
          "2027-13-01", "2027-02-29", "2027-04-31", "0000-01-01", "+027-01-03", "2027-0a-03"}) {
        EXPECT_EQ(CalendarDate::Parse(bad), std::nullopt) << bad;
    }
}

}  // namespace
}  // namespace game
