/*
 * Keeps the sound setting in the preference store and hands it on to the engine's audio.
 */
#include "game/sound/SoundSwitch.hpp"

#include "engine/audio/Audio.hpp"
#include "engine/core/Engine.hpp"
#include "engine/io/PreferenceStore.hpp"

namespace game {

bool SoundSwitch::IsOn(engine::Engine& engine) {
    return engine.Prefs().GetInt(KEY_SOUND).value_or(1) != 0;
}

void SoundSwitch::Set(engine::Engine& engine, bool on) {
    engine.Prefs().SetInt(KEY_SOUND, on ? 1 : 0);
    // Apply reads the store again, so the save must come first.
    Apply(engine);
}

void SoundSwitch::Apply(engine::Engine& engine) {
    engine.Sound().SetEnabled(IsOn(engine));
}

}  // namespace game
