/*
 * Flips whichever saved setting the button stands for, then rewrites its label from what the store
 * holds.
 */
#include "game/sound/SwitchButton.hpp"

#include <string>

#include "engine/core/Engine.hpp"
#include "game/shared/Texts.hpp"
#include "game/shared/Translator.hpp"
#include "game/sound/FeelSwitches.hpp"

namespace game {

bool SwitchButton::IsOn() {
    // On means full motion here, so the reduced flag is negated, and OnClick negates it back when
    // saving.
    return which == FeelSwitch::Vibration ? VibrationSwitch::IsOn(GetEngine())
                                          : !MotionSwitch::IsReduced(GetEngine());
}

void SwitchButton::OnClick() {
    const bool on = !IsOn();
    if (which == FeelSwitch::Vibration) {
        VibrationSwitch::Set(GetEngine(), on);
    } else {
        MotionSwitch::SetReduced(GetEngine(), !on);
    }
    // Must follow the save, because the label's state is read back through IsOn.
    ShowState();
}

void SwitchButton::ShowState() {
    if (engine::Text* text = label.Get()) {
        const bool on = IsOn();
        text->text = Tr(GetEngine())(which == FeelSwitch::Vibration
                                         ? (on ? texts::kVibrationOn : texts::kVibrationOff)
                                         : (on ? texts::kMotionOn : texts::kMotionOff));
    }
}

}  // namespace game
