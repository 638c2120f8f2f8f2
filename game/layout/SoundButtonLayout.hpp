// The sound button as both scenes place it, and the menu's switches beside it: small boxes whose
// labels say how each is set.
#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/ObjectHandle.hpp"
#include "engine/core/World.hpp"
#include "game/sound/SwitchButton.hpp"

namespace game {

inline constexpr engine::Vec2 kSoundButtonSize{240.0F, 132.0F};

// Narrower than the sound button, so that they fit beside the menu's other controls.
inline constexpr engine::Vec2 kSwitchButtonSize{220.0F, 132.0F};

engine::GameObject& BuildSoundButton(engine::World& world, engine::ObjectHandle parent,
                                     engine::Vec3 position);
// Named "VibrationButton" or "MotionButton", its label that name with "Text".
engine::GameObject& BuildSwitchButton(engine::World& world, engine::ObjectHandle parent,
                                      engine::Vec3 position, FeelSwitch which);

}  // namespace game
