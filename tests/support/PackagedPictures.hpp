// The cell pictures as packaged, read by name through an engine's resources, for checks that must
// not trust the game's own picture table: a missing picture fails the calling test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/io/Resources.hpp"
#include "engine/io/Texture.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/rules/GameDefines.hpp"

namespace testing_support {

inline std::shared_ptr<const engine::Texture> PackagedPicture(engine::Engine& engine,
                                                              game::GameDefines::PANEL_TYPE type) {
    const std::string name = "PanelImage/_0/_" + std::to_string(game::GameDefines::Index(type));
    auto texture = engine.GetResources().LoadTexture(name);
    EXPECT_NE(texture, nullptr) << name << " is not packaged";
    return texture;
}

// The picture a sprite shows; none for no sprite.
inline std::shared_ptr<const engine::Texture> PictureIn(const engine::SpriteRef& sprite) {
    return sprite ? sprite->texture : nullptr;
}

}  // namespace testing_support
