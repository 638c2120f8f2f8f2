// The current game mode and the game to continue, kept in the current engine's game context.
#include "game/shared/GameParam.hpp"

#include <utility>

#include "game/shared/GameContext.hpp"

namespace game {

void GameParam::SetCurrentGameMode(GAME_MODE mode) {
    GameContext::Current().currentGameMode = mode;
}

GAME_MODE GameParam::GetCurrentGameMode() {
    return GameContext::Current().currentGameMode;
}

void GameParam::SetContinueGame(std::optional<SavedGame> game) {
    GameContext::Current().continueGame = std::move(game);
}

std::optional<SavedGame> GameParam::TakeContinueGame() {
    return std::exchange(GameContext::Current().continueGame, std::nullopt);
}

}  // namespace game
