// A canvas: the root of a UI tree with a reference size in canvas units, drawn through a camera
// into that camera's viewport. The canvas keeps its own rect node fitted to the camera: its size
// is the reference size widened on one axis to the viewport's shape, and it is placed and scaled
// so that it exactly fills the camera's view.
#pragma once

#include <tuple>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/Camera.hpp"

namespace engine {

class Canvas : public ComponentOf<Canvas> {
public:
    Vec2 referenceSize{1080.0F, 1920.0F};
    // None: the canvas covers the whole screen and a canvas unit is a world unit.
    Ref<Camera> camera;
    // Canvases draw in ascending order; on ties, the one made first draws first.
    int sortingOrder = 0;
    // A full-screen overlay takes all pointer input: the hit test finds nothing below it.
    bool blocksLowerCanvases = false;

    // Fits the rect node to the camera; done at start-up and every frame.
    void Refresh();

    Rect ViewportPixels() const;
    // Canvas units from the canvas centre.
    Vec2 ScreenToCanvas(Vec2 screenPoint) const;
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;
    Vec3 CanvasToWorld(Vec2 canvasPoint) const;
    Vec2 WorldToCanvas(Vec3 worldPoint) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override { Refresh(); }
    void OnUpdate() override { Refresh(); }

public:
    static constexpr auto references = std::make_tuple(&Canvas::camera);
};

}  // namespace engine
