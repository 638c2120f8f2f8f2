// What a line is drawn with: a texture (none: plain colour) and a tint.
#pragma once

#include <memory>

#include "engine/core/Math.hpp"
#include "engine/io/Texture.hpp"

namespace engine {

struct Material {
    std::shared_ptr<const Texture> texture;
    Color color;
};

using MaterialRef = std::shared_ptr<const Material>;

}  // namespace engine
