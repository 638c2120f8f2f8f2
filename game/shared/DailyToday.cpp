/*
 * Turns the platform's local clock into a checked calendar date, and joins a date given by the
 * caller with the daily mode's stage table to make that date's puzzle.
 */
#include "game/shared/DailyToday.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Platform.hpp"
#include "engine/io/LocalDateTime.hpp"
#include "game/board/StageTableManager.hpp"

namespace game {

CalendarDate TodaysDate() {
    const engine::LocalDateTime now = engine::Engine::Current().GetPlatform().LocalNow();
    const CalendarDate date{now.year, now.month, now.day};
    // A clock reading that forms no valid date is replaced by a default CalendarDate.
    return date.IsValid() ? date : CalendarDate{};
}

std::optional<DailyPuzzle> DailyPuzzleOf(CalendarDate date) {
    const StageTable* table = StageTableManager::GetStage(GAME_MODE::DAILY);
    if (table == nullptr) {
        return std::nullopt;
    }
    return MakeDailyPuzzle(date, *table);
}

}  // namespace game
