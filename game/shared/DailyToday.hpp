// Today's daily puzzle as the running engine's local clock names the day.
#pragma once

#include <optional>

#include "game/rules/CalendarDate.hpp"
#include "game/rules/DailyPuzzle.hpp"

namespace game {

// The local calendar date of the running engine's platform.
CalendarDate TodaysDate();
// The puzzle of `date` over the shipped stage table; none while the table is missing a stage.
std::optional<DailyPuzzle> DailyPuzzleOf(CalendarDate date);

}  // namespace game
