// Scales a background sprite to cover a camera's view.
#include "game/scenes/GameBackGround.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"

namespace game {

void GameBackGround::OnStart() {
    bgSpriteRenderer = Object().GetRef<engine::SpriteRenderer>();
    bgSpriteRendererTransform = Handle();
    backgroundCameraTransform = backgroundCamera.Object();
    FillScreen();
}

void GameBackGround::FillScreen() {
    const engine::SpriteRenderer* renderer = bgSpriteRenderer.Get();
    engine::GameObject* node = bgSpriteRendererTransform.Get();
    const engine::GameObject* cameraNode = backgroundCameraTransform.Get();
    if (renderer == nullptr || node == nullptr || !backgroundCamera || cameraNode == nullptr) {
        return;
    }
    // Until the background art is set there is no sprite (or an empty one): nothing to fit,
    // and its zero bounds must not be divided by.
    const engine::Vec2 bounds = renderer->sprite ? renderer->sprite->BoundsSize() : engine::Vec2{};
    if (bounds.x <= 0.0F || bounds.y <= 0.0F) {
        return;
    }
    const engine::Screen& screen = GetEngine().GetScreen();
    const float visibleHeight = backgroundCamera->orthographicSize * 2.0F;
    const float horizontal = visibleHeight / static_cast<float>(screen.Height()) *
                             static_cast<float>(screen.Width()) / bounds.x;
    const float vertical = visibleHeight / bounds.y;
    const float scale = std::max(horizontal, vertical);
    node->SetLocalScale({scale, scale, scale});
    const engine::Vec3 cameraPosition = cameraNode->WorldPosition();
    node->SetWorldPosition({cameraPosition.x, cameraPosition.y, 0.0F});
}

}  // namespace game
