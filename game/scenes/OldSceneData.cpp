// The record of the scene a launch left, kept in the current engine's game context.
#include "game/scenes/OldSceneData.hpp"

#include "game/scenes/GameContext.hpp"

namespace game {

OldSceneData& OldSceneData::instance() {
    return GameContext::Current().oldSceneData;
}

}  // namespace game
