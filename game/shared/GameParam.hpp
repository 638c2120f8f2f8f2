// The mode of the game being set up or played, and how the next game starts. The menu's buttons
// set them; the field, the play loop and the game sequence read them. They live in the engine's
// game context.
#pragma once

#include <optional>

#include "game/rules/GameMode.hpp"
#include "game/shared/GameStart.hpp"

namespace game {

struct GameParam {
    GameParam() = delete;

    static void SetCurrentGameMode(GAME_MODE mode);
    static GAME_MODE GetCurrentGameMode();

    // The start the next count-down takes; its mode becomes the current one at once.
    static void SetGameStart(GameStart start);
    // Hands it over once: a count-down that finds none starts a new game in the current mode.
    static std::optional<GameStart> TakeGameStart();
    // A game left before its count-down took its start does not begin later.
    static void DropGameStart();
};

}  // namespace game
