// A main camera and a portrait canvas drawn through it, as the game's board sits on.
#pragma once

#include "engine/core/World.hpp"
#include "engine/ui/Camera.hpp"
#include "engine/ui/Canvas.hpp"

namespace testing_support {

inline engine::Canvas& MakeMainCanvas(engine::World& world) {
    auto& camera = world.CreateObject("Camera").AddComponent<engine::Camera>();
    camera.orthographicSize = 9.6F;
    camera.isMain = true;
    auto& canvas = world.CreateObject("Canvas").AddComponent<engine::Canvas>();
    canvas.camera = camera.RefAs<engine::Camera>();
    canvas.Refresh();
    return canvas;
}

}  // namespace testing_support
