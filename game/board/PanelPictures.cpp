// Loading the cell pictures from the packaged textures.
#include "game/board/PanelPictures.hpp"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/io/Resources.hpp"
#include "game/shared/GameContext.hpp"

namespace game {

// Fills the cache in the game context on the first call and hands out a reference into it. The
// optional is set even when some entries come back empty, so a picture missing on that call is not
// tried again while the cache stays set.
const std::array<engine::SpriteRef, 4>& PanelPictures::PanelSprites() {
    std::optional<std::array<engine::SpriteRef, 4>>& sprites = GameContext::Current().panelSprites;
    if (!sprites) {
        sprites = GetPanelSpriteResources("_0");
    }
    return *sprites;
}

std::array<engine::SpriteRef, 4> PanelPictures::GetPanelSpriteResources(
    std::string_view typeNumStr) {
    return {LoadPanelTextureAsSprite(typeNumStr, "_0"), LoadPanelTextureAsSprite(typeNumStr, "_1"),
            LoadPanelTextureAsSprite(typeNumStr, "_2"), LoadPanelTextureAsSprite(typeNumStr, "_3")};
}

// The set and the picture name are joined by a slash: "_0" and "_2" load "PanelImage/_0/_2".
engine::SpriteRef PanelPictures::LoadPanelTextureAsSprite(std::string_view path,
                                                          std::string_view name) {
    if (!engine::Engine::HasCurrent()) {
        return nullptr;
    }
    std::string resource = "PanelImage/";
    resource.append(path).append("/").append(name);
    auto texture = engine::Engine::Current().GetResources().LoadTexture(resource);
    if (!texture) {
        return nullptr;
    }
    // The size has to be read before the next statement, which moves `texture` into the sprite and
    // leaves this pointer empty.
    const engine::Rect rect{0.0F, 0.0F, static_cast<float>(texture->width),
                            static_cast<float>(texture->height)};
    return std::make_shared<const engine::Sprite>(
        engine::Sprite{.texture = std::move(texture), .rect = rect, .pivot = {0.0F, 0.0F}});
}

}  // namespace game
