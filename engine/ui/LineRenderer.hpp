// A straight line between two world points, its width running from start to end.
#pragma once

#include <array>

#include "engine/core/Component.hpp"
#include "engine/ui/Material.hpp"

namespace engine {

class LineRenderer : public ComponentOf<LineRenderer> {
public:
    std::array<Vec3, 2> positions{};
    float startWidth = 0.1F;
    float endWidth = 0.1F;
    MaterialRef material;
    Color color;
    int sortingOrder = 0;
};

}  // namespace engine
