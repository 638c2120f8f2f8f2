/*
 * Keeps the choice in the preference store and sets the audio from what is stored there, so Set
 * must save before it applies.
 */
#include "game/sound/SoundSwitch.hpp"

#include "engine/audio/Audio.hpp"
#include "engine/core/Engine.hpp"
#include "engine/io/PreferenceStore.hpp"

namespace game {

bool SoundSwitch::IsOn() {
    return engine::Engine::Current().Prefs().GetInt(KEY_SOUND).value_or(1) != 0;
}

void SoundSwitch::Set(bool on) {
    engine::Engine::Current().Prefs().SetInt(KEY_SOUND, on ? 1 : 0);
    Apply();
}

void SoundSwitch::Apply() {
    engine::Engine::Current().Sound().SetEnabled(IsOn());
}

}  // namespace game
