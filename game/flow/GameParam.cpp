// The current game mode, held for the life of the process.
#include "game/flow/GameParam.hpp"

namespace game {

GAME_MODE GameParam::currentGameMode = GAME_MODE::NORMAL;

void GameParam::SetCurrentGameMode(GAME_MODE mode) {
    currentGameMode = mode;
}

GAME_MODE GameParam::GetCurrentGameMode() {
    return currentGameMode;
}

}  // namespace game
