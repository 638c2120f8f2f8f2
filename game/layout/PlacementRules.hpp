// Placements that follow the screen and the state rather than fixed numbers: a row of buttons
// rises above the banner's strip where the banner would reach it, the picture of the game rises
// and shrinks where the banner would reach what play shows at its bottom, and the board shrinks
// into the room the menu leaves it while the menu is over it.
#pragma once

#include <tuple>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/Camera.hpp"
#include "engine/ui/Canvas.hpp"

namespace game {

class AspectCamera;

// How far a row whose bottom edge is at rowBottom (canvas units) must rise for that edge to lie
// gap above the banner's strip at the bottom of the screen; 0 where it is clear already. The
// strip is the largest banner the game asks for, reserved whether or not one has come, so that
// nothing jumps when it does.
float BannerLift(const engine::Canvas& canvas, float rowBottom, float gap);

// The viewport, as fractions of the screen, that shows `fitted` (a viewport of a canvas of
// `canvasHeight` units) with the canvas height `contentBottom` (units from the centre) at least
// `gap` units above a banner strip `bannerPixels` tall at the bottom of `screen`: the same
// viewport where it is clear already, else a smaller one of the same shape with the same top,
// centred across.
engine::Rect ViewportAboveBanner(engine::Rect fitted, engine::Vec2i screen, float bannerPixels,
                                 float canvasHeight, float contentBottom, float gap);

// On the main camera, beside its AspectCamera: each frame the fitted viewport, kept clear of the
// banner as ViewportAboveBanner says for what play shows lowest. The strip is reserved whether
// or not a banner has come, so that nothing moves when it does.
class BannerViewClearance : public engine::ComponentOf<BannerViewClearance> {
public:
    engine::Ref<engine::Camera> camera;
    engine::Ref<AspectCamera> aspectCamera;

    void Apply();

protected:
    void OnStart() override { Apply(); }
    void OnUpdate() override { Apply(); }

public:
    static constexpr auto references =
        std::make_tuple(&BannerViewClearance::camera, &BannerViewClearance::aspectCamera);
};

// On the board's root: at the canvas centre and unscaled while the game's own interface shows
// (the carry measures from there); else as large as fits, up to menuScale, between the menu's
// header and the room above its row of buttons, which rises with the banner. On a sideways
// screen the field and the tray stand side by side in play; under the menu they keep the upright
// arrangement, beside the menu's column.
class BoardPlacement : public engine::ComponentOf<BoardPlacement> {
public:
    engine::ObjectHandle gameStaticUI;
    engine::Ref<engine::Canvas> canvas;
    engine::ObjectHandle field;
    engine::ObjectHandle tray;
    float menuScale = 1.0F;

    void Apply();

protected:
    void OnStart() override { Apply(); }
    void OnUpdate() override { Apply(); }

public:
    static constexpr auto references =
        std::make_tuple(&BoardPlacement::gameStaticUI, &BoardPlacement::canvas,
                        &BoardPlacement::field, &BoardPlacement::tray);
};

// On a row's node: at its designed height, or higher by as much as it takes for the row's
// bottom edge to clear the banner at the bottom of the screen.
class BannerClearance : public engine::ComponentOf<BannerClearance> {
public:
    engine::Ref<engine::Canvas> canvas;
    engine::Vec3 designPosition;
    // From the node's centre down to the row's bottom edge, canvas units.
    float bottomExtent = 0.0F;
    // Canvas units between the banner and the row.
    float gap = 0.0F;

    void Apply();

protected:
    void OnStart() override { Apply(); }
    void OnUpdate() override { Apply(); }

public:
    static constexpr auto references = std::make_tuple(&BannerClearance::canvas);
};

}  // namespace game
