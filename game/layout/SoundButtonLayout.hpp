// The sound button as both scenes place it: a small box whose label says whether sound is on.
#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/ObjectHandle.hpp"
#include "engine/core/World.hpp"

namespace game {

inline constexpr engine::Vec2 kSoundButtonSize{240.0F, 132.0F};

engine::GameObject& BuildSoundButton(engine::World& world, engine::ObjectHandle parent,
                                     engine::Vec3 position);

}  // namespace game
