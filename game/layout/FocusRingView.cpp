/*
 * Frames the focused button with eight stretched rectangles: four night-blue sides with four
 * thinner orange ones on top. The engine calls Show through the callback that InstallFocusRing
 * hands over, with a null button meaning none. Show builds the objects if some are gone, then lays
 * them out in screen pixels converted to canvas places. The last button rectangle and screen size
 * are remembered, so an unchanged ring is only switched on; Build clears that memory because new
 * objects have no places yet.
 */
#include "game/layout/FocusRingView.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ShownButtons.hpp"
#include "game/layout/UiKit.hpp"

namespace game {
namespace {

// Of the screen's shorter side: the gap between the button and the ring, the orange band and
// the rim on each side of it.
constexpr float kGap = 0.006F;
constexpr float kBand = 0.009F;
constexpr float kRim = 0.003F;

// Taking the shorter side keeps the ring equally thick when the screen turns: 1080 by 1920 and
// 1920 by 1080 both give 1080.
float Unit(engine::Vec2i screen) {
    return static_cast<float>(std::min(screen.x, screen.y));
}

engine::Rect Grown(engine::Rect r, float by) {
    return {r.x - by, r.y - by, r.width + 2.0F * by, r.height + 2.0F * by};
}

// The four sides of a frame whose outer edge is `outer`, each `width` deep.
std::array<engine::Rect, 4> Sides(engine::Rect outer, float width) {
    // Top and bottom run the full width and the other two fit between them, so the translucent
    // corners are not painted twice.
    return {{{outer.x, outer.y + outer.height - width, outer.width, width},
             {outer.x, outer.y, outer.width, width},
             {outer.x, outer.y + width, width, outer.height - 2.0F * width},
             {outer.x + outer.width - width, outer.y + width, width, outer.height - 2.0F * width}}};
}

}  // namespace

bool FocusRingView::Objects::Alive() const {
    return root && std::all_of(sides.begin(), sides.end(),
                               [](const engine::ObjectHandle& side) { return bool(side); });
}

// On a shorter side of 1080 the outer edge stands 0.021 * 1080 = 22.68 pixels out from the button,
// before clamping to the screen.
engine::Rect FocusRingView::Around(engine::Rect button, engine::Vec2i screen) {
    const engine::Rect grown = Grown(button, (kGap + kBand + 2.0F * kRim) * Unit(screen));
    // A button at the screen's edge keeps its ring on the screen.
    const float left = std::max(grown.x, 0.0F);
    const float bottom = std::max(grown.y, 0.0F);
    const float right = std::min(grown.x + grown.width, static_cast<float>(screen.x));
    const float top = std::min(grown.y + grown.height, static_cast<float>(screen.y));
    return {left, bottom, right - left, top - bottom};
}

void FocusRingView::Build(engine::Engine& engine) {
    engine::World& world = engine.GetWorld();
    // Whatever is left of a half-destroyed ring goes with its root.
    world.Destroy(objects_.root);
    engine::GameObject& root = world.CreateObject("FocusRing");
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sortingOrder = kSortingOrder;
    objects_.root = root.Handle();
    // Indexes 0 to 3 are the rim and 4 to 7 the band; Show relies on this split, and the band is
    // made later to lie on top.
    for (std::size_t i = 0; i < objects_.sides.size(); ++i) {
        engine::Image& side =
            ui::MakeImage(world, "FocusRingSide" + std::to_string(i), root.Handle(), {}, {},
                          i < 4 ? ui::Night(0.9F) : ui::kPrimary);
        side.raycastTarget = false;
        objects_.sides[i] = side.Object().Handle();
    }
    shownAt_.reset();
}

void FocusRingView::Show(engine::Engine& engine, const engine::ShownButton* button) {
    if (button == nullptr) {
        if (objects_.root) {
            objects_.root->SetActive(false);
        }
        shownAt_.reset();
        return;
    }
    if (!objects_.Alive()) {
        Build(engine);
    }
    const engine::Vec2i screen = engine.GetScreen().Size();
    engine::GameObject& root = *objects_.root;
    root.SetActive(true);
    if (shownAt_ == button->rect && shownScreen_ == screen) {
        return;
    }
    shownAt_ = button->rect;
    shownScreen_ = screen;
    auto* canvas = root.GetComponent<engine::Canvas>();
    // One canvas unit per screen pixel.
    canvas->referenceSize = {static_cast<float>(screen.x), static_cast<float>(screen.y)};
    // Must follow the new reference size and precede the ScreenToCanvas calls, which convert for
    // this canvas.
    canvas->Refresh();
    const float unit = Unit(screen);
    const engine::Rect rim = Around(button->rect, screen);
    // The rim's sides are 0.015 of the unit deep and the band covers the middle 0.009, leaving
    // 0.003 of blue showing on either side.
    const engine::Rect band = Grown(rim, -kRim * unit);
    const std::array<engine::Rect, 4> rims = Sides(rim, (kBand + 2.0F * kRim) * unit);
    const std::array<engine::Rect, 4> bands = Sides(band, kBand * unit);
    for (std::size_t i = 0; i < objects_.sides.size(); ++i) {
        const engine::Rect r = i < 4 ? rims[i] : bands[i - 4];
        const engine::Vec2 centre =
            canvas->ScreenToCanvas({r.x + r.width * 0.5F, r.y + r.height * 0.5F});
        engine::GameObject& side = *objects_.sides[i];
        side.SetLocalPosition({centre.x, centre.y, 0.0F});
        side.SetSize({r.width, r.height});
    }
}

void InstallFocusRing(engine::Engine& engine) {
    // Shared ownership keeps one view, with its remembered objects, alive for as long as a copy of
    // the callback exists.
    engine.SetFocusRingView([view = std::make_shared<FocusRingView>()](
                                engine::Engine& running, const engine::ShownButton* button) {
        view->Show(running, button);
    });
}

}  // namespace game
