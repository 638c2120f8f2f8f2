// The mode of the game being set up or played. The menu's mode buttons set it; the field, the
// play loop and the game sequence read it. It lives for the process and is never saved.
#pragma once

#include "game/flow/GameMode.hpp"

namespace game {

struct GameParam {
    GameParam() = delete;

    static void SetCurrentGameMode(GAME_MODE mode);
    static GAME_MODE GetCurrentGameMode();

private:
    static GAME_MODE currentGameMode;
};

}  // namespace game
