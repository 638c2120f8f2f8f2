// The ways to play: stage mode (a stored layout per level and a target score), endless mode (no
// target; only a stalemate ends the game) and the daily puzzle (the date's layout, pieces and
// target, played by the stage rules).
#pragma once

#include <cstdint>

namespace game {

enum class GAME_MODE : std::int32_t { NORMAL = 0, ENDLESS = 1, DAILY = 2, MAX = 3 };

}  // namespace game
