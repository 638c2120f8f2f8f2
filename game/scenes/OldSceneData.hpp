// Process-wide record of the scene that was active when the last launch released a preload.
#pragma once

#include <string>

namespace game {

struct OldSceneData {
    // Created at first use, kept to the end of the process.
    static OldSceneData& instance();

    std::string referer;
};

}  // namespace game
