/*
 * Keeps the camera, the canvases and a list of registered nodes in step with the screen's shape.
 * Each update compares the screen's size with the one last applied and does the work only when
 * they differ or a node has been added since. Applying goes from the camera to the canvases to the
 * nodes.
 */
#include "game/layout/ShapeLayout.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/layout/BoardLayout.hpp"
#include "game/layout/PlacementRules.hpp"
#include "game/scenes/AspectCamera.hpp"

namespace game {

// A square screen counts as upright: 1920 by 1080 is sideways, 1080 by 1920 and 1000 by 1000 are
// not.
ScreenShape ShapeOf(engine::Vec2i screen) {
    return screen.x > screen.y ? ScreenShape::Sideways : ScreenShape::Upright;
}

engine::Vec2 CanvasSizeFor(ScreenShape shape) {
    return shape == ScreenShape::Sideways ? BoardLayout::kSidewaysCanvasSize
                                          : BoardLayout::kCanvasSize;
}

void ShapeLayout::Place(engine::ObjectHandle node, const Shaped& place) {
    entries_.push_back({node, place});
    // Forgetting the applied size makes the next update place the new node even if the screen has
    // not changed.
    appliedScreen_.reset();
}

void ShapeLayout::OnUpdate() {
    if (appliedScreen_ != GetEngine().GetScreen().Size()) {
        Apply();
    }
}

void ShapeLayout::Apply() {
    const engine::Vec2i screen = GetEngine().GetScreen().Size();
    appliedScreen_ = screen;
    const ScreenShape shape = ShapeOf(screen);
    const engine::Vec2 canvasSize = CanvasSizeFor(shape);
    if (engine::GameObject* view = camera.Get()) {
        if (auto* lens = view->GetComponent<engine::Camera>()) {
            // A canvas unit stays the same world size in both shapes, so that effects sized in
            // world units keep their size beside the cells.
            lens->orthographicSize =
                BoardLayout::kCameraOrthographicSize * canvasSize.y / BoardLayout::kCanvasSize.y;
        }
        if (auto* aspect = view->GetComponent<AspectCamera>()) {
            // These values are set before UpdateScreenRate so that it runs with the new shape's.
            aspect->aspect = canvasSize;
            aspect->aspectRate = canvasSize.x / canvasSize.y;
            aspect->thisCamera = view->GetRef<engine::Camera>();
            aspect->UpdateScreenRate();
        }
    }
    // The canvases take their new size before the nodes are placed, because a banner clearance
    // applied below works with a canvas.
    for (const engine::ObjectHandle& handle : canvases) {
        if (engine::GameObject* node = handle.Get()) {
            if (auto* canvas = node->GetComponent<engine::Canvas>()) {
                canvas->referenceSize = canvasSize;
                canvas->Refresh();
            }
        }
    }
    for (const Entry& entry : entries_) {
        engine::GameObject* node = entry.node.Get();
        // An entry whose node is gone stays in the list and is passed over.
        if (node == nullptr) {
            continue;
        }
        const engine::Vec3 at = entry.place.At(shape);
        // A clearance sets its node's height each frame from designPosition, so a position written
        // straight to the node would not last.
        if (auto* clearance = node->GetComponent<BannerClearance>()) {
            clearance->designPosition = at;
            clearance->Apply();
        } else {
            node->SetLocalPosition(at);
        }
        // An entry without sizes holds zeros, which would collapse the node if they were applied.
        if (entry.place.sized) {
            node->SetSize(shape == ScreenShape::Sideways ? entry.place.sidewaysSize
                                                         : entry.place.uprightSize);
        }
    }
}

}  // namespace game
