// Fits a camera's viewport to a fixed aspect ratio, with bars at the sides or above and below,
// so the picture keeps its proportions on any screen. Done once, at start-up.
#pragma once

#include <tuple>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/Camera.hpp"

namespace game {

class AspectCamera : public engine::ComponentOf<AspectCamera> {
public:
    // Target width (x) by height (y); the scene sets the value used.
    engine::Vec2 aspect{1136.0F, 640.0F};
    float aspectRate = 0.0F;
    engine::Ref<engine::Camera> thisCamera;

    void UpdateScreenRate();
    // The viewport, as fractions of the screen, that fits `aspect` centred in `screen`.
    static engine::Rect FitViewport(engine::Vec2 aspect, engine::Vec2i screen);

protected:
    void OnStart() override;

public:
    static constexpr auto references = std::make_tuple(&AspectCamera::thisCamera);
};

}  // namespace game
