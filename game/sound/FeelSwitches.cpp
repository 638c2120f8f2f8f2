/*
 * Reads both settings from the preference store at each query and holds no copy, so a saved change
 * counts from the next call.
 */
#include "game/sound/FeelSwitches.hpp"

#include "engine/audio/Audio.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Platform.hpp"
#include "engine/io/PreferenceStore.hpp"

namespace game {

bool VibrationSwitch::IsOn(engine::Engine& engine) {
    return engine.Prefs().GetInt(KEY_VIBRATION).value_or(1) != 0;
}

void VibrationSwitch::Set(engine::Engine& engine, bool on) {
    engine.Prefs().SetInt(KEY_VIBRATION, on ? 1 : 0);
    Apply(engine);
}

void VibrationSwitch::Apply(engine::Engine& engine) {
    engine.Sound().SetVibrationEnabled(IsOn(engine));
}

bool MotionSwitch::IsReduced(engine::Engine& engine) {
    // An unset key becomes -1 and falls to the default with other stray numbers.
    switch (engine.Prefs().GetInt(KEY_MOTION).value_or(-1)) {
        case 0:
            return true;
        case 1:
            return false;
        default:
            return engine.GetPlatform().PrefersReducedMotion();
    }
}

void MotionSwitch::SetReduced(engine::Engine& engine, bool reduced) {
    // The key holds full motion, the inverse of the argument: true saves 0.
    engine.Prefs().SetInt(KEY_MOTION, reduced ? 0 : 1);
}

}  // namespace game
