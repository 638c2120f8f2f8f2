// The one record of the scene a launch left.
#include "game/scenes/OldSceneData.hpp"

namespace game {

OldSceneData& OldSceneData::instance() {
    static OldSceneData data;
    return data;
}

}  // namespace game
