// The daily streak over a table of cleared days, and which days may be credited.
#include "game/rules/DailyStreak.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace game {
namespace {

// Parse gives an optional that is dereferenced unchecked, so each text must be a valid date. The
// order of the texts does not matter, since the set sorts them and drops repeats.
std::set<CalendarDate> Days(const std::vector<std::string>& texts) {
    std::set<CalendarDate> days;
    for (const std::string& text : texts) {
        days.insert(*CalendarDate::Parse(text));
    }
    return days;
}

TEST(DailyStreakTest, ConsecutiveDaysEndingTodayOrYesterday) {
    struct Case {
        const char* what;
        std::vector<std::string> cleared;
        std::string today;
        // Length of the run that reaches today or yesterday, or the last cleared day if that lies
        // after today. It is 0 once a whole day was missed: cleared up to the 2nd, today the 4th.
        int current;
        // Longest run anywhere in the set, so it outlives the current one: 3 days in December
        // still count after a new run of 2.
        int best;
    };
    const std::vector<Case> cases{
        {"nothing cleared", {}, "2027-01-03", 0, 0},
        {"today only", {"2027-01-03"}, "2027-01-03", 1, 1},
        {"three days to today", {"2027-01-01", "2027-01-02", "2027-01-03"}, "2027-01-03", 3, 3},
        {"today not yet cleared keeps yesterday's",
         {"2027-01-01", "2027-01-02"},
         "2027-01-03",
         2,
         2},
        {"a missed day ends it", {"2027-01-01", "2027-01-02"}, "2027-01-04", 0, 2},
        {"a gap starts again",
         {"2026-12-20", "2026-12-21", "2026-12-22", "2027-01-02", "2027-01-03"},
         "2027-01-03",
         2,
         3},
        {"across the year end", {"2026-12-30", "2026-12-31", "2027-01-01"}, "2027-01-02", 3, 3},
        {"through the leap day",
         {"2028-02-27", "2028-02-28", "2028-02-29", "2028-03-01"},
         "2028-03-01",
         4,
         4},
        {"no leap day in 2027: the 28th and 1 March are consecutive",
         {"2027-02-28", "2027-03-01"},
         "2027-03-01",
         2,
         2},
        {"the leap day missed ends it", {"2028-02-28", "2028-03-01"}, "2028-03-01", 1, 1},
        {"a clock set back keeps the streak",
         {"2027-01-01", "2027-01-02", "2027-01-03"},
         "2026-12-25",
         3,
         3},
        {"a clock set back by a day", {"2027-01-02", "2027-01-03"}, "2027-01-02", 2, 2},
    };
    for (const Case& c : cases) {
        const DailyStreak streak = StreakOf(Days(c.cleared), *CalendarDate::Parse(c.today));
        EXPECT_EQ(streak, (DailyStreak{c.current, c.best}))
            << c.what << ": " << streak.current << " / " << streak.best;
    }
}

TEST(DailyStreakTest, ADayClearedTwiceCountsOnce) {
    std::set<CalendarDate> cleared = Days({"2027-01-02"});
    cleared.insert(*CalendarDate::Parse("2027-01-03"));
    // The set already holds this date, so the insert changes nothing and two days remain.
    cleared.insert(*CalendarDate::Parse("2027-01-03"));
    EXPECT_EQ(StreakOf(cleared, {2027, 1, 3}), (DailyStreak{2, 2}));
}

TEST(DailyStreakTest, ADayEarlierThanTheLastPlayedIsNeverCredited) {
    // The latest played day, the 5th, is the bound: the 5th itself may be credited again, but the
    // 3rd may not, although it was not played.
    const std::set<CalendarDate> played = Days({"2027-01-01", "2027-01-05"});
    struct Case {
        std::string date;
        bool credited;
    };
    for (const Case& c : {Case{"2027-01-06", true}, Case{"2027-01-05", true},
                          Case{"2027-01-03", false}, Case{"2026-12-31", false}}) {
        EXPECT_EQ(MayCredit(played, *CalendarDate::Parse(c.date)), c.credited) << c.date;
    }
    // With nothing played there is no latest day to compare with, so even an old date passes.
    EXPECT_TRUE(MayCredit({}, {2020, 1, 1}));
    // With the clock set back, filling the gap on the 3rd would have made a streak of five.
    std::set<CalendarDate> cleared = Days({"2027-01-01", "2027-01-02", "2027-01-04", "2027-01-05"});
    // Today, the 3rd, lies before the last cleared day, so the current run is the 4th and 5th. The
    // gap on the 3rd keeps it apart from the 1st and 2nd, and both runs have length 2.
    EXPECT_EQ(StreakOf(cleared, {2027, 1, 3}), (DailyStreak{2, 2}));
}

}  // namespace
}  // namespace game
