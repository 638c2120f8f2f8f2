// An orthographic camera: where on the screen it draws (its viewport, normalised, origin
// bottom-left) and how much of the world it shows (half the visible height).
#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class Camera : public ComponentOf<Camera> {
public:
    Rect viewport{0.0F, 0.0F, 1.0F, 1.0F};
    float orthographicSize = 5.0F;
    // Cameras draw in ascending depth.
    int depth = 0;
    bool clearColor = true;
    Color background{0.0F, 0.0F, 0.0F, 1.0F};
    // World renderers whose layer bit is set here are drawn by this camera.
    std::uint32_t cullingMask = ~0U;
    // The camera that maps the pointer for the game.
    bool isMain = false;

    Rect PixelRect(Vec2i screen) const;
    float Aspect(Vec2i screen) const;
    // Fraction of the viewport: 0 at its left or bottom edge, 1 at its right or top edge.
    Vec2 ScreenToViewportPoint(Vec2 screenPoint, Vec2i screen) const;
    Vec2 ViewportToScreenPoint(Vec2 viewportPoint, Vec2i screen) const;
    Vec3 ScreenToWorldPoint(Vec2 screenPoint, Vec2i screen) const;
    Vec2 WorldToScreenPoint(Vec3 worldPoint, Vec2i screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
