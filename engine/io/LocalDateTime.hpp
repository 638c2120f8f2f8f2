// A local wall-clock moment, with the minute arithmetic and the fixed text form that saved
// values use ("yyyy/MM/dd HH:mm:ss", the same under every locale).
#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to the length of the month
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    // The moment on this device's local clock.
    static LocalDateTime FromSystemClock(std::chrono::system_clock::time_point point);

    // Wall-clock arithmetic: no time zone or daylight-saving shift is applied.
    LocalDateTime AddMinutes(int minutes) const;
    LocalDateTime TruncatedToSecond() const;
    // Wall-clock milliseconds from this moment to `later`; negative when `later` is earlier.
    std::int64_t MillisecondsUntil(const LocalDateTime& later) const;

    std::string ToText() const;
    // Accepts exactly the form ToText writes, with every field in range.
    static std::optional<LocalDateTime> Parse(std::string_view text);

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    // Field order is most significant first, so member-wise order is time order.
    friend auto operator<=>(const LocalDateTime&, const LocalDateTime&) = default;
};

}  // namespace engine
