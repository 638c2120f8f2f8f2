#include "game/flow/GameStart.hpp"

#include <utility>

#include "game/board/StageTableManager.hpp"
#include "game/rules/TrayStageRules.hpp"
#include "game/save/SaveManager.hpp"

namespace game {

GameStart GameStart::New(GAME_MODE mode) {
    GameStart start;
    start.mode = mode;
    start.level = SaveManager::LoadLevel();
    // As the field picks its stage: stage mode walks the table by level, endless starts at 0.
    start.stageIdx =
        mode == GAME_MODE::NORMAL
            ? StageIdxForLevel(start.level, StageTableManager::GetLength(GAME_MODE::NORMAL))
            : 0;
    return start;
}

GameStart GameStart::Continue(SavedGame game) {
    GameStart start;
    start.mode = game.mode;
    start.stageIdx = game.stageIdx;
    start.level = game.level;
    start.continued = std::move(game);
    return start;
}

}  // namespace game
