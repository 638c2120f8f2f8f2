// A sprite: a rectangle of a texture with a pivot, drawn by images and sprite renderers.
#pragma once

#include <memory>

#include "engine/core/Math.hpp"
#include "engine/io/Texture.hpp"

namespace engine {

struct Sprite {
    std::shared_ptr<const Texture> texture;
    Rect rect;   // in texture pixels
    Vec2 pivot;  // in pixels from the rect's bottom-left corner
    float pixelsPerUnit = 100.0F;

    // Size in world units at scale 1.
    Vec2 BoundsSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
};

// Sprites are shared and never changed after they are made.
using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace engine
