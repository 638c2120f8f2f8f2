// The mode of the game being set up or played. The menu's mode buttons set it; the field, the
// play loop and the game sequence read it. It lives in the engine's game context and is never
// saved.
#pragma once

#include "game/flow/GameMode.hpp"

namespace game {

struct GameParam {
    GameParam() = delete;

    static void SetCurrentGameMode(GAME_MODE mode);
    static GAME_MODE GetCurrentGameMode();
};

}  // namespace game
