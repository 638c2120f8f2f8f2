// The record of the scene that was active when the last launch released a preload.
#pragma once

#include <string>

namespace game {

struct OldSceneData {
    // The current engine's record, in its game context.
    static OldSceneData& instance();

    std::string referer;
};

}  // namespace game
