// Fits a camera's viewport to a fixed aspect ratio.
#include "game/scenes/AspectCamera.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"

namespace game {

void AspectCamera::OnStart() {
    aspectRate = aspect.x / aspect.y;
    thisCamera = Object().GetRef<engine::Camera>();
    UpdateScreenRate();
}

void AspectCamera::UpdateScreenRate() {
    if (thisCamera) {
        thisCamera->viewport = FitViewport(aspect, GetEngine().GetScreen().Size());
    }
}

engine::Rect AspectCamera::FitViewport(engine::Vec2 aspect, engine::Vec2i screen) {
    const float target = aspect.y / aspect.x;
    const float screenRate = static_cast<float>(screen.y) / static_cast<float>(screen.x);
    if (target > screenRate) {
        // The screen is wider than the target: a centred column.
        const float width = screenRate / target;
        return {(1.0F - width) * 0.5F, 0.0F, width, 1.0F};
    }
    const float height = target / screenRate;
    return {0.0F, (1.0F - height) * 0.5F, 1.0F, height};
}

}  // namespace game
