#include "game/sound/SoundButton.hpp"

#include <string>

#include "engine/audio/Audio.hpp"
#include "engine/core/Engine.hpp"
#include "game/shared/Translator.hpp"
#include "game/sound/GameSounds.hpp"
#include "game/sound/SoundSwitch.hpp"

namespace game {

void SoundButton::OnClick() {
    const bool on = !SoundSwitch::IsOn(GetEngine());
    SoundSwitch::Set(GetEngine(), on);
    // The tap's own click came while sound was still off: the player hears that it is back.
    if (on) {
        GetEngine().Sound().Play(sound::Button);
    }
    ShowState();
}

void SoundButton::ShowState() {
    if (engine::Text* text = label.Get()) {
        text->text =
            Tr(GetEngine())(SoundSwitch::IsOn(GetEngine()) ? texts::kSoundOn : texts::kSoundOff);
    }
}

}  // namespace game
