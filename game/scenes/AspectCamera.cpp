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
    const engine::Screen& screen = GetEngine().GetScreen();
    const float target = aspect.y / aspect.x;
    const float screenRate =
        static_cast<float>(screen.Height()) / static_cast<float>(screen.Width());
    engine::Rect viewport{0.0F, 0.0F, 1.0F, 1.0F};
    if (target > screenRate) {
        // The screen is wider than the target: a centred column.
        const float width = screenRate / target;
        viewport = {(1.0F - width) * 0.5F, 0.0F, width, 1.0F};
    } else {
        const float height = target / screenRate;
        viewport = {0.0F, (1.0F - height) * 0.5F, 1.0F, height};
    }
    if (thisCamera) {
        thisCamera->viewport = viewport;
    }
}

}  // namespace game
