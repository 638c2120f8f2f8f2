#include "game/sound/SoundButton.hpp"

#include <string>

#include "game/sound/SoundSwitch.hpp"

namespace game {

void SoundButton::OnClick() {
    SoundSwitch::Set(GetEngine(), !SoundSwitch::IsOn(GetEngine()));
    ShowState();
}

void SoundButton::ShowState() {
    if (engine::Text* text = label.Get()) {
        text->text = std::string(SoundSwitch::IsOn(GetEngine()) ? kOnLabel : kOffLabel);
    }
}

}  // namespace game
