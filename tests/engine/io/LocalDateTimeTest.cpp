// Local date-time: the saved text form, calendar carries in minute arithmetic, strict parsing.
#include "engine/io/LocalDateTime.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <iomanip>
#include <optional>
#include <ostream>
#include <string>

namespace engine {

// Failure messages show the moment as text rather than as raw bytes.
static void PrintTo(const LocalDateTime& moment, std::ostream* out) {
    *out << moment.ToText() << '.' << std::setfill('0') << std::setw(3) << moment.millisecond;
}

namespace {

using Dt = LocalDateTime;

// The text form has no milliseconds, so a round trip returns the moment cut to the whole second:
// .123 and .999 both come back as 0, without rounding up. Years below 1000 are padded to four
// digits.
TEST(LocalDateTimeTest, TextIsFixedPatternAndParsesBackToTheSecond) {
    struct Case {
        Dt moment;
        const char* text;
    };
    const Case cases[] = {
        {{2024, 3, 5, 7, 8, 9, 123}, "2024/03/05 07:08:09"},
        {{1999, 12, 31, 23, 59, 59, 999}, "1999/12/31 23:59:59"},
        {{2024, 2, 29, 0, 0, 0, 0}, "2024/02/29 00:00:00"},
        {{1, 1, 1, 12, 0, 30, 400}, "0001/01/01 12:00:30"},
        {{9999, 12, 31, 23, 59, 59, 0}, "9999/12/31 23:59:59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.moment.ToText(), c.text);
        const std::optional<Dt> parsed = Dt::Parse(c.moment.ToText());
        // Guards the dereferences that follow.
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, c.moment.TruncatedToSecond());
        EXPECT_EQ(parsed->millisecond, 0);
    }
}

TEST(LocalDateTimeTest, AddMinutesCarriesThroughTheCalendar) {
    struct Case {
        const char* what;
        Dt start;
        int minutes;
        Dt expected;
    };
    // Years divisible by 100 have a leap day only when 400 divides them too, which separates 2100
    // from 2000. Going back 365 days from 1 March 2024 crosses 29 February, so it ends on 2 March
    // 2023 and not on the 1st.
    const Case cases[] = {
        {"within the hour", {2024, 5, 10, 12, 0, 30, 400}, 3, {2024, 5, 10, 12, 3, 30, 400}},
        {"over the hour", {2024, 5, 10, 12, 58, 0, 0}, 3, {2024, 5, 10, 13, 1, 0, 0}},
        {"over midnight", {2024, 5, 10, 23, 58, 15, 0}, 3, {2024, 5, 11, 0, 1, 15, 0}},
        {"over a 30-day month end", {2024, 4, 30, 23, 59, 0, 0}, 1, {2024, 5, 1, 0, 0, 0, 0}},
        {"over the year end", {2023, 12, 31, 23, 58, 59, 999}, 3, {2024, 1, 1, 0, 1, 59, 999}},
        {"into a leap day", {2024, 2, 28, 23, 59, 0, 0}, 1, {2024, 2, 29, 0, 0, 0, 0}},
        {"over a leap day", {2024, 2, 29, 23, 59, 0, 0}, 1, {2024, 3, 1, 0, 0, 0, 0}},
        {"no leap day in 2023", {2023, 2, 28, 23, 59, 0, 0}, 1, {2023, 3, 1, 0, 0, 0, 0}},
        {"no leap day in 2100", {2100, 2, 28, 23, 59, 0, 0}, 1, {2100, 3, 1, 0, 0, 0, 0}},
        {"leap day in 2000", {2000, 2, 28, 23, 59, 0, 0}, 1, {2000, 2, 29, 0, 0, 0, 0}},
        {"back over midnight", {2024, 5, 11, 0, 1, 0, 0}, -3, {2024, 5, 10, 23, 58, 0, 0}},
        {"back into a leap day", {2024, 3, 1, 0, 0, 0, 0}, -1, {2024, 2, 29, 23, 59, 0, 0}},
        {"back over the year", {2024, 1, 1, 0, 0, 0, 0}, -1, {2023, 12, 31, 23, 59, 0, 0}},
        {"a whole leap year", {2024, 1, 1, 6, 0, 0, 0}, 366 * 1440, {2025, 1, 1, 6, 0, 0, 0}},
        {"a year back over Feb 29",
         {2024, 3, 1, 0, 0, 0, 0},
         -365 * 1440,
         {2023, 3, 2, 0, 0, 0, 0}},
        {"before 1970", {1970, 1, 1, 0, 0, 0, 0}, -1, {1969, 12, 31, 23, 59, 0, 0}},
        {"up to 1970", {1969, 12, 31, 23, 59, 0, 0}, 2, {1970, 1, 1, 0, 1, 0, 0}},
        {"zero", {2024, 6, 15, 8, 30, 0, 5}, 0, {2024, 6, 15, 8, 30, 0, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.start.AddMinutes(c.minutes), c.expected);
    }
}

// What a countdown to a stored moment reads: the wall-clock gap, through every calendar carry.
TEST(LocalDateTimeTest, MillisecondsUntilCountsTheWallClockGap) {
    struct Case {
        const char* what;
        Dt from;
        Dt to;
        std::int64_t milliseconds;
    };
    // The result is signed and negative when the target is earlier: from 12:03:00 back to
    // 12:00:00.500 is 179.5 seconds, or -179500.
    const Case cases[] = {
        {"the same moment", {2024, 5, 10, 12, 0, 0, 250}, {2024, 5, 10, 12, 0, 0, 250}, 0},
        {"milliseconds only", {2024, 5, 10, 12, 0, 0, 250}, {2024, 5, 10, 12, 0, 1, 0}, 750},
        {"a pause of 2:41", {2024, 5, 10, 12, 0, 19, 0}, {2024, 5, 10, 12, 3, 0, 0}, 161000},
        {"over midnight", {2024, 5, 10, 23, 59, 30, 0}, {2024, 5, 11, 0, 2, 30, 0}, 180000},
        {"over a leap day", {2024, 2, 29, 23, 59, 0, 0}, {2024, 3, 1, 0, 1, 0, 0}, 120000},
        {"over the year end", {2023, 12, 31, 23, 59, 59, 999}, {2024, 1, 1, 0, 0, 0, 0}, 1},
        {"a whole day", {2023, 2, 28, 6, 0, 0, 0}, {2023, 3, 1, 6, 0, 0, 0}, 86400000},
        {"backwards", {2024, 5, 10, 12, 3, 0, 0}, {2024, 5, 10, 12, 0, 0, 500}, -179500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.from.MillisecondsUntil(c.to), c.milliseconds);
        // Ties the two methods together: wherever the start lies, 3 added minutes must measure as
        // 180000 milliseconds.
        EXPECT_EQ(c.from.MillisecondsUntil(c.from.AddMinutes(3)), 180000);
    }
}

TEST(LocalDateTimeTest, ParseRejectsEverythingButTheExactPattern) {
    // The escape takes three octal digits, so the text is 16 ordinary characters, a NUL, a 0 and
    // the closing NUL of the literal. That makes 19, the length of a valid text, so a check of the
    // length alone would not refuse it.
    const std::string withNul("2024/01/01 00:00\0000", 19);
    // Many of these also have the right length. A sign or a space in place of a digit is what a
    // lenient number conversion would let through, and dates such as 30 February have the right
    // pattern but do not exist. Seconds stop at 59, so a leap second is refused.
    const std::string rejected[] = {
        "",
        "2024/01/01 00:00",
        "2024/01/01 00:00:00 ",
        " 2024/01/01 00:00:0",
        "2024/01/01 00:00:00.000",
        "2024-01-01 00:00:00",
        "2024/01/01T00:00:00",
        "2024/1/1 0:00:00",
        "01/02/2024 00:00:00",
        "2024/01/0a 00:00:00",
        "+024/01/01 00:00:00",
        "2024/01/01 -1:00:00",
        "2024/01/01 0 :00:00",
        "2024/13/01 00:00:00",
        "2024/00/10 00:00:00",
        "2024/01/00 00:00:00",
        "2024/01/32 00:00:00",
        "2024/04/31 00:00:00",
        "2024/02/30 00:00:00",
        "2023/02/29 00:00:00",
        "1900/02/29 00:00:00",
        "2024/01/01 24:00:00",
        "2024/01/01 00:60:00",
        "2024/01/01 00:00:60",
        "\xef\xbc\x92\xef\xbc\x90\xef\xbc\x92\xef\xbc\x94/01/01 00:00:00",
        withNul,
    };
    for (const std::string& text : rejected) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Dt::Parse(text).has_value());
    }
}

// The counterpart to the refused dates: 2000 is divisible by 400 and has a 29 February, unlike
// 1900.
TEST(LocalDateTimeTest, ParseAcceptsLeapDaysOfLeapYears) {
    EXPECT_EQ(Dt::Parse("2024/02/29 23:59:59"), (Dt{2024, 2, 29, 23, 59, 59, 0}));
    EXPECT_EQ(Dt::Parse("2000/02/29 00:00:00"), (Dt{2000, 2, 29, 0, 0, 0, 0}));
}

TEST(LocalDateTimeTest, OrderFollowsTimeWhicheverFieldDiffers) {
    const Dt base{2024, 6, 15, 12, 30, 30, 500};
    // Each entry is larger in one field, and the smaller fields after it are mostly reset below
    // those of base. A comparison that gave weight to the later fields first would order these
    // wrongly.
    const Dt later[] = {
        {2025, 1, 1, 0, 0, 0, 0},       {2024, 7, 1, 0, 0, 0, 0},    {2024, 6, 16, 0, 0, 0, 0},
        {2024, 6, 15, 13, 0, 0, 0},     {2024, 6, 15, 12, 31, 0, 0}, {2024, 6, 15, 12, 30, 31, 0},
        {2024, 6, 15, 12, 30, 30, 501},
    };
    for (const Dt& other : later) {
        SCOPED_TRACE(other.ToText());
        EXPECT_LT(base, other);
        EXPECT_GT(other, base);
        EXPECT_NE(base, other);
    }
    EXPECT_EQ(base, (Dt{2024, 6, 15, 12, 30, 30, 500}));
    EXPECT_LT(base.TruncatedToSecond(), base);
}

// Sets the process time zone for one test and puts the old one back.
class ScopedTimeZone {
public:
    // The old value is copied into a string before the variable is changed, because the pointer
    // from getenv may not stay valid after setenv. The call to tzset makes the C library take up
    // the new zone.
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            old_ = old;
        }
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // A variable that was not set before is removed again rather than set to empty text, since the
    // two can mean different zones.
    ~ScopedTimeZone() {
        if (old_) {
            ::setenv("TZ", old_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    // A copy would restore the zone a second time when destroyed, so copying is ruled out.
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    // Empty when TZ was not set at construction.
    std::optional<std::string> old_;
};

TEST(LocalDateTimeTest, FromSystemClockUsesTheLocalZoneAndKeepsMilliseconds) {
    using namespace std::chrono;
    // 2024-02-29 00:00:00.250 UTC.
    const system_clock::time_point leapDay{seconds{1709164800} + milliseconds{250}};
    {
        // Each zone object lives in its own block, so the previous setting is back before the next
        // zone is set.
        const ScopedTimeZone utc("UTC0");
        EXPECT_EQ(Dt::FromSystemClock(leapDay), (Dt{2024, 2, 29, 0, 0, 0, 250}));
        // Before the epoch the fraction still counts forward from the whole second.
        EXPECT_EQ(Dt::FromSystemClock(system_clock::time_point{milliseconds{-1}}),
                  (Dt{1969, 12, 31, 23, 59, 59, 999}));
    }
    {
        // In this notation the sign is the offset to add to local time to get UTC, so -9 lies nine
        // hours east and midnight UTC reads as 09:00.
        const ScopedTimeZone tokyo("JST-9");
        EXPECT_EQ(Dt::FromSystemClock(leapDay), (Dt{2024, 2, 29, 9, 0, 0, 250}));
    }
    {
        // Five hours west of UTC, which moves the moment back over midnight to 19:00 on the 28th.
        // The string names no summer time, so the offset is fixed.
        const ScopedTimeZone newYork("EST5");
        EXPECT_EQ(Dt::FromSystemClock(leapDay), (Dt{2024, 2, 28, 19, 0, 0, 250}));
    }
}

}  // namespace
}  // namespace engine
