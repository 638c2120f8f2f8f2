// The daily streak over the dates cleared: consecutive days ending today or yesterday. Today
// counts once it is cleared; yesterday's streak stands until today is over; a missed day ends it.
// The clock may be set back: a today earlier than the last day cleared keeps the streak that ends
// there, and a day is credited once only, and never one earlier than the last day played.
#pragma once

#include <set>

#include "game/rules/CalendarDate.hpp"

namespace game {

struct DailyStreak {
    int current = 0;
    int best = 0;

    friend bool operator==(const DailyStreak&, const DailyStreak&) = default;
};

DailyStreak StreakOf(const std::set<CalendarDate>& cleared, CalendarDate today);

// Whether a game on `date` may be credited beside the days already `played`: not when the date is
// earlier than the latest of them, which only a clock set back gives, so that a gap cannot be
// filled afterwards.
bool MayCredit(const std::set<CalendarDate>& played, CalendarDate date);

}  // namespace game
