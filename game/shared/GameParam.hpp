// The mode of the game being set up or played, and the saved game it continues, if any. The
// menu's buttons set them; the field, the play loop and the game sequence read them. They live
// in the engine's game context.
#pragma once

#include <optional>

#include "game/rules/GameMode.hpp"
#include "game/save/SavedGame.hpp"

namespace game {

struct GameParam {
    GameParam() = delete;

    static void SetCurrentGameMode(GAME_MODE mode);
    static GAME_MODE GetCurrentGameMode();

    // The saved game the next count-down continues; none starts a new game.
    static void SetContinueGame(std::optional<SavedGame> game);
    // Hands it over once: later count-downs start new games.
    static std::optional<SavedGame> TakeContinueGame();
};

}  // namespace game
