// A sprite drawn in world space at its object's position and scale, centred on the sprite's pivot.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/ui/Sprite.hpp"

namespace engine {

class SpriteRenderer : public ComponentOf<SpriteRenderer> {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(SpriteRef initial) : sprite(std::move(initial)) {}

    SpriteRef sprite;
    Color color;
    int sortingOrder = 0;

    // The sprite's size in world units with the object's scale applied.
    Vec2 WorldSize() const;
};

}  // namespace engine
