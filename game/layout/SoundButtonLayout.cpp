/*
 * Builds the small toggle boxes: a tinted picture, a label as large as the box, a component that
 * holds the setting's behaviour, and a button that passes clicks to it. The toggle and the button
 * sit on the same node, and the toggle gets a reference to the label.
 */
#include "game/layout/SoundButtonLayout.hpp"

#include <string>

#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/layout/UiKit.hpp"
#include "game/shared/Translator.hpp"
#include "game/sound/SoundButton.hpp"

namespace game {

engine::GameObject& BuildSoundButton(engine::World& world, engine::ObjectHandle parent,
                                     engine::Vec3 position) {
    engine::GameObject& box = ui::MakePicture(world, "SoundButton", parent, position,
                                              kSoundButtonSize, ui::kSecondary, "UI/ButtonLow")
                                  .Object();
    // The label starts with the words for sound on.
    engine::Text& label = ui::MakeText(world, "SoundButtonText", box.Handle(), {}, kSoundButtonSize,
                                       Tr(world.GetEngine())(texts::kSoundOn), 44.0F);
    auto& toggle = box.AddComponent<SoundButton>();
    toggle.label = label.RefAs<engine::Text>();
    // The click handler outlives this function, so it keeps a reference and looks the component up
    // at each click; if it is gone, the click does nothing.
    const engine::Ref<SoundButton> target = toggle.RefAs<SoundButton>();
    box.AddComponent<engine::Button>([target] {
        if (SoundButton* button = target.Get()) {
            button->OnClick();
        }
    });
    return box;
}

engine::GameObject& BuildSwitchButton(engine::World& world, engine::ObjectHandle parent,
                                      engine::Vec3 position, FeelSwitch which) {
    // Any value other than Vibration takes the motion name.
    const std::string name = which == FeelSwitch::Vibration ? "VibrationButton" : "MotionButton";
    engine::GameObject& box = ui::MakePicture(world, name, parent, position, kSwitchButtonSize,
                                              ui::kSecondary, "UI/ButtonLow")
                                  .Object();
    // The label is left empty here, since its words depend on the switch's state.
    engine::Text& label =
        ui::MakeText(world, name + "Text", box.Handle(), {}, kSwitchButtonSize, "", 38.0F);
    auto& toggle = box.AddComponent<SwitchButton>();
    // One component type serves both switches, so it must be told which setting it stands for.
    toggle.which = which;
    toggle.label = label.RefAs<engine::Text>();
    const engine::Ref<SwitchButton> target = toggle.RefAs<SwitchButton>();
    box.AddComponent<engine::Button>([target] {
        if (SwitchButton* button = target.Get()) {
            button->OnClick();
        }
    });
    return box;
}

}  // namespace game
