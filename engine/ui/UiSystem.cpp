/*
 * Keeps the registered canvases and cameras and answers what is drawn where, what lies under a
 * point and which button a pointer presses. One recursive walk works out the placement of each
 * active node; drawing order, screen rects and the hit test all rest on it. ButtonAt builds on the
 * hit test, and DispatchPointer calls it at press and at release before it passes a click on. The
 * hit list is a shared buffer, so a result of RaycastAll must be used up before anything else runs
 * a hit test.
 */
#include "engine/ui/UiSystem.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/InsertionSort.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {
namespace {

// Adding an item that is already listed changes nothing, so a canvas is never walked twice in one
// hit test.
template <class T>
void AddOnce(std::vector<Ref<T>>& list, Ref<T> item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) {
        list.push_back(item);
    }
}

template <class T>
void RemoveItem(std::vector<Ref<T>>& list, const T* item) {
    // Empty references are swept out along with the item.
    std::erase_if(list, [item](const Ref<T>& ref) { return !ref || ref.Get() == item; });
}

// Placements are passed down the recursion, so a node's centre and scale already include those of
// its parents.
void Visit(GameObject& object, const UiSystem::Placement& placement,
           FunctionRef<void(GameObject&, const UiSystem::Placement&)> visit) {
    visit(object, placement);
    // The children's frame: this node's scale, and its size ratio when children follow its size.
    const Vec2 ratio = object.SizeRatio();
    const Vec2 frame{placement.scale.x * ratio.x, placement.scale.y * ratio.y};
    for (const ObjectHandle& child : object.Children()) {
        GameObject* node = child.Get();
        // Skipping an inactive node skips its whole subtree.
        if (node == nullptr || !node->ActiveSelf()) {
            continue;
        }
        const Vec3 local = node->LocalPosition();
        const Vec3 localScale = node->LocalScale();
        // For a parent centred at x = 50 with a frame of 0.5, a child at local x = 100 with scale
        // 2 gets centre 50 + 100 * 0.5 = 100 and scale 0.5 * 2 = 1.
        const UiSystem::Placement inner{
            {placement.centre.x + local.x * frame.x, placement.centre.y + local.y * frame.y},
            {frame.x * localScale.x, frame.y * localScale.y}};
        Visit(*node, inner, visit);
    }
}

bool IsHitTarget(const GameObject& object) {
    for (const auto& component : object.Components()) {
        const auto* graphic = component->As<Graphic>();
        // One enabled raycast target among the components is enough; a disabled graphic does not
        // catch the pointer.
        if (graphic != nullptr && graphic->raycastTarget && graphic->Enabled()) {
            return true;
        }
    }
    return false;
}

}  // namespace

void UiSystem::Add(Ref<Canvas> canvas) {
    AddOnce(canvases_, canvas);
}
void UiSystem::Remove(const Canvas* canvas) {
    RemoveItem(canvases_, canvas);
}
void UiSystem::Add(Ref<Camera> camera) {
    AddOnce(cameras_, camera);
}
void UiSystem::Remove(const Camera* camera) {
    RemoveItem(cameras_, camera);
}

std::vector<Canvas*> UiSystem::CanvasesInDrawOrder() const {
    std::vector<Canvas*> result;
    for (const Ref<Canvas>& canvas : canvases_) {
        if (Canvas* live = canvas.Get(); live != nullptr && live->IsActiveAndEnabled()) {
            result.push_back(live);
        }
    }
    InsertionSort(result, [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) {
            return a->sortingOrder < b->sortingOrder;
        }
        // The id settles ties, so canvases of equal sorting order do not depend on the order they
        // were registered in.
        return a->Object().ObjectId() < b->Object().ObjectId();
    });
    return result;
}

std::vector<Camera*> UiSystem::CamerasInDrawOrder() const {
    std::vector<Camera*> result;
    for (const Ref<Camera>& camera : cameras_) {
        if (Camera* live = camera.Get(); live != nullptr && live->IsActiveAndEnabled()) {
            result.push_back(live);
        }
    }
    InsertionSort(result, [](const Camera* a, const Camera* b) {
        if (a->depth != b->depth) {
            return a->depth < b->depth;
        }
        return a->Object().ObjectId() < b->Object().ObjectId();
    });
    return result;
}

Camera* UiSystem::MainCamera() const {
    // Goes by registration order, not by depth, when several cameras are marked main.
    for (const Ref<Camera>& camera : cameras_) {
        if (Camera* live = camera.Get();
            live != nullptr && live->isMain && live->IsActiveAndEnabled()) {
            return live;
        }
    }
    return nullptr;
}

void UiSystem::VisitInDrawOrder(const Canvas& canvas,
                                FunctionRef<void(GameObject&, const Placement&)> visit) {
    // The canvas object starts at the origin with scale 1: its own local position and scale play
    // no part in canvas units.
    Visit(canvas.Object(), Placement{{0.0F, 0.0F}, {1.0F, 1.0F}}, visit);
}

std::span<GameObject* const> UiSystem::RaycastAll(Vec2 screenPoint) {
    hits_.clear();
    const std::vector<Canvas*> canvases = CanvasesInDrawOrder();
    // Runs from the topmost canvas down, so the hits of higher canvases come first in the list.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const Canvas& canvas = **it;
        if (!canvas.ViewportPixels().Contains(screenPoint)) {
            continue;
        }
        const Vec2 point = canvas.ScreenToCanvas(screenPoint);
        const std::size_t first = hits_.size();
        VisitInDrawOrder(canvas, [&](GameObject& object, const Placement& placement) {
            if (placement.Bounds(object.Size()).Contains(point) && IsHitTarget(object)) {
                hits_.push_back(&object);
            }
        });
        // Reverses only this canvas's hits, which were added in drawing order. With X from a
        // higher canvas and A drawn before B here, the list X, A, B becomes X, B, A.
        std::reverse(hits_.begin() + static_cast<std::ptrdiff_t>(first), hits_.end());
        // A blocking canvas stops the search wherever its viewport holds the point, even when
        // nothing on it was hit.
        if (canvas.blocksLowerCanvases) {
            break;
        }
    }
    return hits_;
}

ObjectHandle UiSystem::HitAmong(Vec2 screenPoint, std::span<const ObjectHandle> targets) {
    ObjectHandle found;
    for (const GameObject* hit : RaycastAll(screenPoint)) {
        for (const ObjectHandle& target : targets) {
            if (target && target->ObjectId() == hit->ObjectId()) {
                // No early exit here: hits come topmost first, so the last match to overwrite the
                // result is the lowest one.
                found = hit->Handle();
            }
        }
    }
    return found;
}

Button* UiSystem::ButtonAt(Vec2 screenPoint) {
    const auto hits = RaycastAll(screenPoint);
    if (hits.empty()) {
        return nullptr;
    }
    // Climbing the parents lets a label or icon inside a button stand for it. Only the topmost hit
    // is tried, so a graphic outside any button shields the buttons below it.
    for (GameObject* node = hits.front(); node != nullptr; node = node->Parent().Get()) {
        if (auto* button = node->GetComponent<Button>()) {
            // The nearest button decides: if it cannot be pressed, the search ends without trying
            // a button further up.
            return button->CanBePressed() ? button : nullptr;
        }
    }
    return nullptr;
}

void UiSystem::DispatchPointer(const PointerState& pointer) {
    // The down part comes before the up part, so a press and release that arrive in one sample
    // still make a click.
    if (pointer.wentDown) {
        Button* button = ButtonAt(pointer.position);
        pressed_ = button == nullptr ? Ref<Button>() : button->RefAs<Button>();
    }
    if (!pointer.wentUp) {
        return;
    }
    // The stored press is cleared before the click, so each release uses it up, whether or not the
    // pointer is still on the button.
    const Ref<Button> pressed = std::exchange(pressed_, {});
    if (Button* button = pressed.Get(); button != nullptr && ButtonAt(pointer.position) == button) {
        Click(*button);
    }
}

void UiSystem::Click(Button& button) {
    // A button without a handler gives no feedback either.
    if (!button.CanBePressed() || !button.onClick) {
        return;
    }
    if (clickFeedback_) {
        clickFeedback_();
    }
    button.onClick();
}

Canvas* UiSystem::CanvasOf(const GameObject& object) const {
    // Starts with the object itself, so a canvas object belongs to its own canvas.
    for (const GameObject* node = &object; node != nullptr; node = node->Parent().Get()) {
        if (auto* canvas = node->GetComponent<Canvas>()) {
            return canvas;
        }
    }
    return nullptr;
}

std::optional<Rect> UiSystem::ScreenRect(const GameObject& object) const {
    const Canvas* canvas = CanvasOf(object);
    if (canvas == nullptr) {
        return std::nullopt;
    }
    std::optional<Rect> found;
    // The whole tree is walked because a placement depends on all the parents. An object that is
    // inactive or under an inactive parent is not reached, and the result stays empty.
    VisitInDrawOrder(*canvas, [&](GameObject& node, const Placement& placement) {
        if (&node != &object) {
            return;
        }
        const Rect bounds = placement.Bounds(node.Size());
        // Both corners are converted, so the width and height are in screen pixels as well.
        const Vec2 low = canvas->CanvasToScreen({bounds.x, bounds.y});
        const Vec2 high =
            canvas->CanvasToScreen({bounds.x + bounds.width, bounds.y + bounds.height});
        found = Rect{low.x, low.y, high.x - low.x, high.y - low.y};
    });
    return found;
}

}  // namespace engine
