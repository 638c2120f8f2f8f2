// The two ways to play: stage mode (a stored layout per level and a target score) and endless
// mode (no target; only a stalemate ends the game).
#pragma once

#include <cstdint>

namespace game {

enum class GAME_MODE : std::int32_t { NORMAL = 0, ENDLESS = 1, MAX = 2 };

}  // namespace game
