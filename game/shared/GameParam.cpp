// The current game mode and the next game's start, kept in the current engine's game context.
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

void GameParam::SetGameStart(GameStart start) {
    GameContext& context = GameContext::Current();
    context.currentGameMode = start.mode;
    context.gameStart = std::move(start);
}

std::optional<GameStart> GameParam::TakeGameStart() {
    return std::exchange(GameContext::Current().gameStart, std::nullopt);
}

void GameParam::DropGameStart() {
    GameContext::Current().gameStart.reset();
}

}  // namespace game
