// How a game begins: its mode, the stage and level it starts at, and the saved game it continues,
// if any. The menu makes one when the player picks a game; the game scene's count-down takes it
// once, and the saved form of the game in play records where it started.
#pragma once

#include <optional>
#include <vector>

#include "game/rules/CalendarDate.hpp"
#include "game/rules/DailyPuzzle.hpp"
#include "game/rules/GameMode.hpp"
#include "game/save/SavedGame.hpp"

namespace game {

struct GameStart {
    GAME_MODE mode = GAME_MODE::NORMAL;
    int stageIdx = 0;
    // The stored level when the game started.
    int level = 0;
    // The day whose puzzle a daily game plays, fixed at its start so that a retry after midnight
    // plays the same puzzle again; none picks today's.
    std::optional<CalendarDate> dailyDate;
    // A shared daily game's moves, played back one by one instead of by the player.
    std::vector<DailyMove> replay;
    // Its field and target come back at the count-down, its tray and score at play start.
    std::optional<SavedGame> continued;

    // A new game in `mode` at `level` (the stored one), on the stage the field loads for it out
    // of `stageCount` stages of stage mode.
    static GameStart New(GAME_MODE mode, int level, int stageCount);
    // The saved game, where it was started and where it was left.
    static GameStart Continue(SavedGame game);

    friend bool operator==(const GameStart&, const GameStart&) = default;
};

}  // namespace game
