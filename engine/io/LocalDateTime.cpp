/*
 * Converts between a local date and time, a count of days since 1970-01-01 and a fixed
 * nineteen-character text. The minute and millisecond arithmetic turns the date into a day count
 * and works on plain 64-bit integers; AddMinutes then turns the result back into a date, so month
 * ends and leap years need no cases of their own. The system clock's time zone matters only when a
 * moment is made from a time point. The arithmetic takes its fields as they are, whereas Parse
 * rejects dates that do not exist.
 */
#include "engine/io/LocalDateTime.hpp"

#include <array>
#include <cstdint>
#include <ctime>
#include <initializer_list>
#include <utility>

#include "engine/core/DecimalText.hpp"

namespace engine {
namespace {

constexpr std::int64_t kMinutesPerDay = 24 * 60;

// Days since 1970-01-01 in the proleptic Gregorian calendar (H. Hinnant's algorithm).
constexpr std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // January and February count as the end of the previous year, so the leap day falls last and
    // the month lengths from March on follow one formula. For 1970-01-01, y becomes 1969, era 4,
    // yearOfEra 369, dayOfYear 306 and dayOfEra 135080; 4 * 146097 + 135080 - 719468 is 0.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yearOfEra = static_cast<std::int64_t>(y - era * 400);
    const std::int64_t dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

struct CivilDate {
    std::int64_t year;
    int month;
    int day;
};

constexpr CivilDate CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    // Takes out the leap days before dividing by 365. The last term keeps the final day of the
    // 400-year era, 146096, in year 399 instead of 400.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    const auto d = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const auto m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yearOfEra + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

// Rounds down where C++ division rounds toward zero: FloorDiv(-1, 1440) is -1, not 0.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

// Reads `count` ASCII digits; std::isdigit would depend on the locale.
std::optional<int> ReadDigits(std::string_view text, std::size_t at, std::size_t count) {
    // The caller must keep at + count within the text; Parse does so by checking the length first.
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

LocalDateTime LocalDateTime::FromSystemClock(std::chrono::system_clock::time_point point) {
    using namespace std::chrono;
    // Rounding down keeps the millisecond part in 0 to 999 before 1970 too: one millisecond before
    // the epoch is second -1 plus 999.
    const auto wholeSeconds = floor<seconds>(point);
    const std::time_t t = system_clock::to_time_t(wholeSeconds);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) {
        gmtime_r(&t, &local);  // no zone data: UTC beats a broken date
    }
    LocalDateTime result;
    result.year = local.tm_year + 1900;
    result.month = local.tm_mon + 1;
    result.day = local.tm_mday;
    result.hour = local.tm_hour;
    result.minute = local.tm_min;
    // A leap second (tm_sec 60) is folded into the last ordinary second.
    result.second = local.tm_sec > 59 ? 59 : local.tm_sec;
    result.millisecond =
        static_cast<int>(duration_cast<milliseconds>(point - wholeSeconds).count());
    return result;
}

LocalDateTime LocalDateTime::AddMinutes(int minutes) const {
    const std::int64_t total = DaysFromCivil(year, month, day) * kMinutesPerDay + hour * 60 +
                               minute + static_cast<std::int64_t>(minutes);
    // One minute before 1970-01-01 00:00 gives total -1, days -1 and minuteOfDay 1439, hence
    // 1969-12-31 23:59. Seconds and milliseconds carry over unchanged.
    const std::int64_t days = FloorDiv(total, kMinutesPerDay);
    const std::int64_t minuteOfDay = total - days * kMinutesPerDay;
    const CivilDate date = CivilFromDays(days);
    LocalDateTime result = *this;
    result.year = static_cast<int>(date.year);
    result.month = date.month;
    result.day = date.day;
    result.hour = static_cast<int>(minuteOfDay / 60);
    result.minute = static_cast<int>(minuteOfDay % 60);
    return result;
}

LocalDateTime LocalDateTime::TruncatedToSecond() const {
    LocalDateTime result = *this;
    result.millisecond = 0;
    return result;
}

std::int64_t LocalDateTime::MillisecondsUntil(const LocalDateTime& later) const {
    const auto milliseconds = [](const LocalDateTime& t) {
        const std::int64_t minutes =
            DaysFromCivil(t.year, t.month, t.day) * kMinutesPerDay + t.hour * 60 + t.minute;
        return (minutes * 60 + t.second) * 1000 + t.millisecond;
    };
    return milliseconds(later) - milliseconds(*this);
}

std::string LocalDateTime::ToText() const {
    std::string text;
    AppendPadded(text, year, 4);
    for (const auto& [mark, part] :
         {std::pair{'/', month}, std::pair{'/', day}, std::pair{' ', hour}, std::pair{':', minute},
          std::pair{':', second}}) {
        text += mark;
        AppendPadded(text, part, 2);
    }
    return text;
}

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view text) {
    constexpr std::string_view kShape = "0000/00/00 00:00:00";
    if (text.size() != kShape.size()) {
        return std::nullopt;
    }
    // A '0' in the shape marks the place of a digit, which ReadDigits checks later; the other
    // characters must match exactly.
    for (std::size_t i = 0; i < kShape.size(); ++i) {
        if (kShape[i] != '0' && text[i] != kShape[i]) {
            return std::nullopt;
        }
    }
    const auto y = ReadDigits(text, 0, 4);
    const auto mo = ReadDigits(text, 5, 2);
    const auto d = ReadDigits(text, 8, 2);
    const auto h = ReadDigits(text, 11, 2);
    const auto mi = ReadDigits(text, 14, 2);
    const auto s = ReadDigits(text, 17, 2);
    if (!y || !mo || !d || !h || !mi || !s) {
        return std::nullopt;
    }
    if (*mo < 1 || *mo > 12 || *d < 1 || *d > DaysInMonth(*y, *mo) || *h > 23 || *mi > 59 ||
        *s > 59) {
        return std::nullopt;
    }
    // The text form carries no milliseconds, so they come back as 0.
    return LocalDateTime{*y, *mo, *d, *h, *mi, *s, 0};
}

bool LocalDateTime::IsLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int LocalDateTime::DaysInMonth(int y, int m) {
    constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12) {
        // With a length of 0, no day fits a month that does not exist.
        return 0;
    }
    return m == 2 && IsLeapYear(y) ? 29 : kDays[static_cast<std::size_t>(m - 1)];
}

}  // namespace engine
