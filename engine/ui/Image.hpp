// A UI image: a sprite stretched over its rect node, tinted, optionally filled only in part.
#pragma once

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Sprite.hpp"

namespace engine {

class Image : public ComponentOf<Image, Graphic> {
public:
    enum class FillMethod { Horizontal, Vertical };

    Image() = default;
    explicit Image(SpriteRef initial) : sprite(std::move(initial)) {}

    SpriteRef sprite;
    // 0..1 of the image shown, from the left (or the bottom) edge.
    float fillAmount = 1.0F;
    FillMethod fillMethod = FillMethod::Horizontal;
};

}  // namespace engine
