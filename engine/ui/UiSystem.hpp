// The UI system: the enabled canvases and cameras, the drawing order of a canvas tree and the
// hit test that returns every UI element under a screen point, topmost first.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/FunctionRef.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/ObjectHandle.hpp"
#include "engine/core/Pointer.hpp"

namespace engine {

class Button;
class Camera;
class Canvas;
class GameObject;
class Graphic;

class UiSystem {
public:
    void Add(Ref<Canvas> canvas);
    void Remove(const Canvas* canvas);
    void Add(Ref<Camera> camera);
    void Remove(const Camera* camera);

    // Canvases by sorting order, then creation order: later ones draw on top.
    std::vector<Canvas*> CanvasesInDrawOrder() const;
    // Cameras by depth, then creation order.
    std::vector<Camera*> CamerasInDrawOrder() const;
    // The first enabled camera marked main; none when there is none.
    Camera* MainCamera() const;

    // Where an object of a canvas tree sits, in canvas units from the canvas centre.
    struct Placement {
        Vec2 centre;
        Vec2 scale;  // relative to the canvas
        Rect Bounds(Vec2 size) const {
            const Vec2 extent{size.x * scale.x, size.y * scale.y};
            return {centre.x - extent.x * 0.5F, centre.y - extent.y * 0.5F, extent.x, extent.y};
        }
    };
    // Visits the active objects of a canvas tree in drawing order (parents before children,
    // siblings in order), the canvas object itself first.
    static void VisitInDrawOrder(const Canvas& canvas,
                                 FunctionRef<void(GameObject&, const Placement&)> visit);

    // Every active, enabled raycast-target graphic whose rect holds the screen point, topmost
    // first. The span stays valid until the next call.
    std::span<GameObject* const> RaycastAll(Vec2 screenPoint);
    // Of the hit elements that are among the targets, the lowest; none when no target is hit.
    // Elements that are not targets (a carried piece above a cell) never hide one.
    ObjectHandle HitAmong(Vec2 screenPoint, std::span<const ObjectHandle> targets);

    // The button that a press at this point would press: the first button on the topmost hit
    // element or its parents. None when the topmost element belongs to no button.
    Button* ButtonAt(Vec2 screenPoint);

    // Presses and releases buttons; the frame loop calls it right after sampling the pointer.
    void DispatchPointer(const PointerState& pointer);
    // A click: the feedback, then the button's handler, where it can be pressed. A tap released
    // on the button it went down on comes here, and so does the focus ring's press.
    void Click(Button& button);
    // Runs before the handler of every button that is clicked (the game's click sound).
    void SetClickFeedback(std::function<void()> feedback) { clickFeedback_ = std::move(feedback); }

    // The canvas an object is drawn on, and its rect in screen pixels.
    Canvas* CanvasOf(const GameObject& object) const;
    std::optional<Rect> ScreenRect(const GameObject& object) const;

private:
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<Camera>> cameras_;
    std::vector<GameObject*> hits_;
    Ref<Button> pressed_;
    std::function<void()> clickFeedback_;
};

}  // namespace engine
