/*
 * Converts points between screen pixels, viewport fractions and the world for an orthographic
 * view. The conversions start from PixelRect, and the world ones add the object's position as the
 * view's centre and orthographicSize as half its height. The screen size is passed in on each
 * call, so nothing here goes stale on a resize. While enabled, the camera is registered with the
 * UI system.
 */
#include "engine/ui/Camera.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {

Rect Camera::PixelRect(Vec2i screen) const {
    const auto w = static_cast<float>(screen.x);
    const auto h = static_cast<float>(screen.y);
    return {viewport.x * w, viewport.y * h, viewport.width * w, viewport.height * h};
}

float Camera::Aspect(Vec2i screen) const {
    const Rect pixels = PixelRect(screen);
    // The shape of the viewport, not of the screen: half the width of 1920 x 1080 gives 960 /
    // 1080, about 0.89.
    return pixels.height <= 0.0F ? 1.0F : pixels.width / pixels.height;
}

Vec2 Camera::ScreenToViewportPoint(Vec2 screenPoint, Vec2i screen) const {
    const Rect pixels = PixelRect(screen);
    if (pixels.width <= 0.0F || pixels.height <= 0.0F) {
        return {};
    }
    return {(screenPoint.x - pixels.x) / pixels.width, (screenPoint.y - pixels.y) / pixels.height};
}

Vec2 Camera::ViewportToScreenPoint(Vec2 viewportPoint, Vec2i screen) const {
    const Rect pixels = PixelRect(screen);
    return {pixels.x + viewportPoint.x * pixels.width, pixels.y + viewportPoint.y * pixels.height};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screenPoint, Vec2i screen) const {
    const Vec2 f = ScreenToViewportPoint(screenPoint, screen);
    const Vec3 centre = Object().WorldPosition();
    const float halfHeight = orthographicSize;
    const float halfWidth = orthographicSize * Aspect(screen);
    // Stretches the fraction 0..1 to -1..1 around the centre. With size 5 and aspect 0.5625 the
    // right edge lies 2.8125 units from the centre.
    return {centre.x + (f.x * 2.0F - 1.0F) * halfWidth, centre.y + (f.y * 2.0F - 1.0F) * halfHeight,
            0.0F};
}

Vec2 Camera::WorldToScreenPoint(Vec3 worldPoint, Vec2i screen) const {
    const Vec3 centre = Object().WorldPosition();
    const float halfHeight = orthographicSize;
    const float halfWidth = orthographicSize * Aspect(screen);
    if (halfHeight <= 0.0F || halfWidth <= 0.0F) {
        return {};
    }
    // The inverse of ScreenToWorldPoint: the centre maps to 0.5 and the edges to 0 and 1. The
    // depth of the point plays no part.
    const Vec2 f{((worldPoint.x - centre.x) / halfWidth + 1.0F) * 0.5F,
                 ((worldPoint.y - centre.y) / halfHeight + 1.0F) * 0.5F};
    return ViewportToScreenPoint(f, screen);
}

void Camera::OnEnable() {
    GetEngine().Ui().Add(RefAs<Camera>());
}

void Camera::OnDisable() {
    GetEngine().Ui().Remove(this);
}

}  // namespace engine
