// Scales a background sprite to cover the whole view of an orthographic camera, keeping its
// proportions, and centres it on that camera. Done once, at start-up.
#pragma once

#include <tuple>

#include "engine/core/Component.hpp"
#include "engine/core/ObjectHandle.hpp"
#include "engine/ui/Camera.hpp"
#include "engine/ui/SpriteRenderer.hpp"

namespace game {

class GameBackGround : public engine::ComponentOf<GameBackGround> {
public:
    engine::Ref<engine::SpriteRenderer> bgSpriteRenderer;
    engine::ObjectHandle bgSpriteRendererTransform;
    // Set in the scene.
    engine::Ref<engine::Camera> backgroundCamera;
    engine::ObjectHandle backgroundCameraTransform;

    void FillScreen();

protected:
    void OnStart() override;

public:
    static constexpr auto references = std::make_tuple(
        &GameBackGround::bgSpriteRenderer, &GameBackGround::bgSpriteRendererTransform,
        &GameBackGround::backgroundCamera, &GameBackGround::backgroundCameraTransform);
};

}  // namespace game
