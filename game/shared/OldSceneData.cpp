// The record of the scene a launch left, kept in the current engine's game context.
#include "game/shared/OldSceneData.hpp"

#include "game/shared/GameContext.hpp"

namespace game {

OldSceneData& OldSceneData::instance() {
    return GameContext::Current().oldSceneData;
}

}  // namespace game
