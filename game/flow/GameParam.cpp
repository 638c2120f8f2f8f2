// The current game mode, kept in the current engine's game context.
#include "game/flow/GameParam.hpp"

#include "game/scenes/GameContext.hpp"

namespace game {

void GameParam::SetCurrentGameMode(GAME_MODE mode) {
    GameContext::Current().currentGameMode = mode;
}

GAME_MODE GameParam::GetCurrentGameMode() {
    return GameContext::Current().currentGameMode;
}

}  // namespace game
