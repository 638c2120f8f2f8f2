// The scenes of the application, named through SceneLoader::SceneName.
#pragma once

#include <cstdint>

namespace game {

enum class SCENE : std::int32_t {
    MAIN = 0,
    GAME = 1,
    DEBUG = 2,
    MAX = 3,
};

}  // namespace game
