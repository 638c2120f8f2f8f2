/*
 * Fits a canvas's rect node to its viewport and converts points between screen, canvas and world.
 * Refresh sets the node's size and, with a camera, its scale and position; the conversions then
 * read these back from the node. They therefore depend on the last Refresh, while the viewport is
 * computed anew on each call.
 */
#include "engine/ui/Canvas.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {

Rect Canvas::ViewportPixels() const {
    const Vec2i screen = GetEngine().GetScreen().Size();
    if (const Camera* view = camera.Get()) {
        return view->PixelRect(screen);
    }
    return {0.0F, 0.0F, static_cast<float>(screen.x), static_cast<float>(screen.y)};
}

void Canvas::Refresh() {
    const Rect pixels = ViewportPixels();
    // The reference size stands unchanged when the viewport is empty or the reference height is
    // not positive, which also keeps the divisions below from a zero divisor.
    Vec2 size = referenceSize;
    if (pixels.width > 0.0F && pixels.height > 0.0F && referenceSize.y > 0.0F) {
        const float viewAspect = pixels.width / pixels.height;
        // Only one axis ever grows. For a 1080 x 1920 reference, a 1920 x 1080 viewport gives
        // about 3413 x 1920, and a 1080 x 2400 one gives 1080 x 2400.
        if (viewAspect > referenceSize.x / referenceSize.y) {
            size.x = referenceSize.y * viewAspect;
        } else {
            size.y = referenceSize.x / viewAspect;
        }
    }
    GameObject& node = Object();
    node.SetSize(size);
    if (const Camera* view = camera.Get()) {
        // World units per canvas unit: the visible height is twice orthographicSize, so size 5
        // over 1920 units gives about 0.0052.
        const float scale = size.y > 0.0F ? 2.0F * view->orthographicSize / size.y : 1.0F;
        const Vec3 centre = view->Object().WorldPosition();
        node.SetLocalScale({scale, scale, scale});
        node.SetWorldPosition({centre.x, centre.y, 0.0F});
    }
}

Vec2 Canvas::ScreenToCanvas(Vec2 screenPoint) const {
    const Rect pixels = ViewportPixels();
    const Vec2 size = Object().Size();
    if (pixels.width <= 0.0F || pixels.height <= 0.0F) {
        return {};
    }
    const float fx = (screenPoint.x - pixels.x) / pixels.width;
    const float fy = (screenPoint.y - pixels.y) / pixels.height;
    // Shifts the origin from the viewport's corner to the canvas centre, so a fraction of 0.5
    // becomes 0; CanvasToScreen adds the half back.
    return {fx * size.x - size.x * 0.5F, fy * size.y - size.y * 0.5F};
}

Vec2 Canvas::CanvasToScreen(Vec2 canvasPoint) const {
    const Rect pixels = ViewportPixels();
    const Vec2 size = Object().Size();
    if (size.x <= 0.0F || size.y <= 0.0F) {
        return {};
    }
    return {pixels.x + (canvasPoint.x / size.x + 0.5F) * pixels.width,
            pixels.y + (canvasPoint.y / size.y + 0.5F) * pixels.height};
}

Vec3 Canvas::CanvasToWorld(Vec2 canvasPoint) const {
    const GameObject& node = Object();
    const Vec3 origin = node.WorldPosition();
    const Vec3 scale = node.WorldScale();
    return {origin.x + canvasPoint.x * scale.x, origin.y + canvasPoint.y * scale.y, origin.z};
}

Vec2 Canvas::WorldToCanvas(Vec3 worldPoint) const {
    const GameObject& node = Object();
    const Vec3 origin = node.WorldPosition();
    const Vec3 scale = node.WorldScale();
    // A zero scale has no inverse, so the result is the default point.
    if (scale.x == 0.0F || scale.y == 0.0F) {
        return {};
    }
    return {(worldPoint.x - origin.x) / scale.x, (worldPoint.y - origin.y) / scale.y};
}

void Canvas::OnEnable() {
    GetEngine().Ui().Add(RefAs<Canvas>());
    // Fits the node as soon as the canvas is enabled, so that its size is usable before the first
    // update.
    Refresh();
}

void Canvas::OnDisable() {
    GetEngine().Ui().Remove(this);
}

}  // namespace engine
