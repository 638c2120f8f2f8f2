// A month laid out as a calendar page: a table of months whose first day falls on either end of
// the week, a leap February, today at the month's end, and the days played and cleared in and
// around it.
#include "game/rules/MonthGrid.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace game {
namespace {

// Checks how MakeMonthGrid lays out a month and marks its days, and how YearMonth and WeekdayOf
// count. Days turns date texts into the played and cleared sets, which go to MakeMonthGrid with
// today's date. The table test then checks the day number in every place and uses DaysWhere to
// read back the days carrying one mark. Weekdays run from 0 for Monday to 6 for Sunday, and a
// place outside the month holds day 0. Texts given to Days must be real dates, because the parsed
// value is dereferenced directly.
std::set<CalendarDate> Days(const std::vector<std::string>& texts) {
    std::set<CalendarDate> days;
    for (const std::string& text : texts) {
        days.insert(*CalendarDate::Parse(text));
    }
    return days;
}

// Row and column both count from 0, so {3, 6} is index 3 * 7 + 6 = 27, the 28th place.
struct Place {
    int row;
    int column;
};

// Places with day 0 are skipped before the mark is tested. The result keeps the order of the grid,
// which lets the caller take front() and back() as the first and last marked day. The mark is a
// plain function pointer, so a lambda passed here cannot capture anything.
std::vector<int> DaysWhere(const MonthGrid& grid, bool (*marked)(const MonthDay&)) {
    std::vector<int> days;
    for (const MonthDay& place : grid.places) {
        if (place.day != 0 && marked(place)) {
            days.push_back(place.day);
        }
    }
    return days;
}

TEST(MonthGridTest, DaysFallInTheirWeekdayColumnsWithTheirMarks) {
    struct Case {
        const char* what;
        YearMonth month;
        std::string today;
        std::vector<std::string> played;
        std::vector<std::string> cleared;
        int rows;
        Place first;  // where day 1 lies
        Place last;   // where the last day lies
        // A cleared day is expected as played even when it is missing from the played dates. In
        // the first case 2027-02-10 is only in cleared, yet 10 is in both lists. Dates of
        // neighbouring months, such as 2027-01-31, leave no mark.
        std::vector<int> playedDays;
        std::vector<int> clearedDays;
        std::vector<int> todayDays;
        int firstFuture;  // 0 when no day of the month is after today
    };
    // The starting column and the length decide the number of rows. March 2026 starts in column 6
    // and has 31 days, so its last day has index 6 + 30 = 36, which is row 5, column 1, and six
    // rows are needed.
    const std::vector<Case> cases{
        {"a month that starts on a Monday and fills four weeks exactly",
         {2027, 2},
         "2027-02-10",
         {"2027-01-31", "2027-02-01", "2027-02-09"},
         {"2027-02-01", "2027-02-10"},
         4,
         {0, 0},
         {3, 6},
         {1, 9, 10},
         {1, 10},
         {10},
         11},
        {"a month that starts on a Sunday spreads over six weeks",
         {2026, 3},
         "2026-04-02",
         {"2026-03-01", "2026-03-31"},
         {"2026-03-31"},
         6,
         {0, 6},
         {5, 1},
         {1, 31},
         {31},
         {},
         0},
        {"a February starting on a Sunday: five weeks",
         {2026, 2},
         "2026-02-01",
         {},
         {},
         5,
         {0, 6},
         {4, 5},
         {},
         {},
         {1},
         2},
        {"the leap day of 2028 is a Tuesday in the fifth week",
         {2028, 2},
         "2028-03-01",
         {"2028-02-28", "2028-02-29", "2028-03-01"},
         {"2028-02-29", "2028-03-01"},
         5,
         {0, 1},
         {4, 1},
         {28, 29},
         {29},
         {},
         0},
        {"today at the month's end, the last place of its row",
         {2027, 1},
         "2027-01-31",
         {"2026-12-31", "2027-01-30", "2027-01-31"},
         {"2026-12-31", "2027-01-31"},
         5,
         {0, 4},
         {4, 6},
         {30, 31},
         {31},
         {31},
         0},
        {"a month before any play and before today",
         {2027, 3},
         "2027-02-27",
         {"2027-02-27"},
         {"2027-02-27"},
         5,
         {0, 0},
         {4, 2},
         {},
         {},
         {},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MonthGrid grid =
            MakeMonthGrid(c.month, *CalendarDate::Parse(c.today), Days(c.played), Days(c.cleared));
        EXPECT_EQ(grid.month, c.month);
        // A wrong row count ends the whole test here, before At is asked for a row the grid may
        // not have.
        ASSERT_EQ(grid.rows, c.rows);
        const int length = CalendarDate::DaysInMonth(c.month.year, c.month.month);
        // Every day once, in order, from its place on: nothing before it or after the last.
        const int start = c.first.row * MonthGrid::Columns + c.first.column;
        for (int index = 0; index < static_cast<int>(grid.places.size()); ++index) {
            // For February 2028 start is 1: index 1 gives day 1, index 29 gives day 29, and index
            // 30 gives 30, which is past the length and so must read 0.
            const int day = index - start + 1;
            EXPECT_EQ(grid.places[static_cast<std::size_t>(index)].day,
                      day >= 1 && day <= length ? day : 0)
                << "place " << index;
        }
        EXPECT_EQ(grid.At(c.last.row, c.last.column).day, length);
        EXPECT_EQ(DaysWhere(grid, [](const MonthDay& d) { return d.played; }), c.playedDays);
        EXPECT_EQ(DaysWhere(grid, [](const MonthDay& d) { return d.cleared; }), c.clearedDays);
        EXPECT_EQ(DaysWhere(grid, [](const MonthDay& d) { return d.today; }), c.todayDays);
        const std::vector<int> future = DaysWhere(grid, [](const MonthDay& d) { return d.future; });
        // The list is in day order, so its front is the first day after today, and 0 stands for an
        // empty list.
        EXPECT_EQ(future.empty() ? 0 : future.front(), c.firstFuture);
        if (!future.empty()) {
            EXPECT_EQ(future.back(), length) << "every day after today is to come";
        }
    }
}

TEST(MonthGridTest, MonthsStepAcrossYearsAndWeekdaysAcrossTheEpoch) {
    EXPECT_EQ((YearMonth{2027, 1}.Plus(-1)), (YearMonth{2026, 12}));
    EXPECT_EQ((YearMonth{2026, 12}.Plus(1)), (YearMonth{2027, 1}));
    // Fourteen months are a year and two months, so both the year and the month must move: March
    // 2027 becomes January 2026.
    EXPECT_EQ((YearMonth{2027, 3}.Plus(-14)), (YearMonth{2026, 1}));
    EXPECT_EQ((YearMonth{2026, 5}.Plus(0)), (YearMonth{2026, 5}));
    // The year decides before the month: December 2026 is less than January 2027 although 12 is
    // greater than 1.
    EXPECT_LT((YearMonth{2026, 12}), (YearMonth{2027, 1}));
    EXPECT_EQ(YearMonth::Of({2028, 2, 29}), (YearMonth{2028, 2}));
    struct Case {
        CalendarDate date;
        int weekday;
    };
    // 2025-12-28 and 2025-12-29 are a Sunday and the Monday after it, so the number must fall from
    // 6 back to 0 between them.
    for (const Case& c : {Case{{2026, 1, 1}, 3}, Case{{2025, 12, 28}, 6}, Case{{2025, 12, 29}, 0},
                          Case{{2000, 1, 1}, 5}, Case{{2028, 2, 29}, 1}, Case{{2027, 1, 4}, 0}}) {
        EXPECT_EQ(WeekdayOf(c.date), c.weekday) << c.date.ToText();
    }
}

}  // namespace
}  // namespace game
