// Graphics are what a canvas draws and the hit test finds: images and texts.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class Graphic : public Component {
public:
    static constexpr Type componentType{&Component::componentType};

    Color color;
    // Only graphics that are raycast targets are found by the hit test.
    bool raycastTarget = true;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
};

}  // namespace engine
