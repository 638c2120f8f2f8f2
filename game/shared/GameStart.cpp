#include "game/shared/GameStart.hpp"

#include <utility>

#include "game/rules/TrayStageRules.hpp"

namespace game {

GameStart GameStart::New(GAME_MODE mode, int level, int stageCount) {
    GameStart start;
    start.mode = mode;
    start.level = level;
    // As the field picks its stage: stage mode walks the table by level, endless starts at 0.
    start.stageIdx = mode == GAME_MODE::NORMAL ? StageIdxForLevel(level, stageCount) : 0;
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
