// The four cell pictures: sprites made from the packaged textures "PanelImage/<set>/<name>", and
// the set "_0" that the field, the stage preview and the tray draw their colours with.
#pragma once

#include <array>
#include <string_view>

#include "engine/ui/Sprite.hpp"

namespace game {

struct PanelPictures {
    PanelPictures() = delete;

    // Entry k is the picture of colour k, loaded on first use and kept in the engine's game
    // context; empty where it is missing.
    static const std::array<engine::SpriteRef, 4>& PanelSprites();
    static std::array<engine::SpriteRef, 4> GetPanelSpriteResources(std::string_view typeNumStr);
    // A sprite over the whole texture "PanelImage/<path>/<name>" with pivot (0, 0); empty when
    // there is no such picture or no engine is running.
    static engine::SpriteRef LoadPanelTextureAsSprite(std::string_view path, std::string_view name);
};

}  // namespace game
