// A menu switch beside the sound button: vibration or motion, its label saying how it is set.
#pragma once

#include <cstdint>
#include <tuple>

#include "engine/core/Component.hpp"
#include "engine/ui/Text.hpp"

namespace game {

enum class FeelSwitch : std::uint8_t { Vibration, Motion };

class SwitchButton : public engine::ComponentOf<SwitchButton> {
public:
    // Set in the scene.
    FeelSwitch which = FeelSwitch::Vibration;
    engine::Ref<engine::Text> label;

    void OnClick();
    void OnEnable() override { ShowState(); }

private:
    bool IsOn();
    void ShowState();

public:
    static constexpr auto references = std::make_tuple(&SwitchButton::label);
};

}  // namespace game
