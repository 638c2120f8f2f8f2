// The sound button: shows whether sound is on and turns it off and on.
#pragma once

#include <string_view>
#include <tuple>

#include "engine/core/Component.hpp"
#include "engine/ui/Text.hpp"

namespace game {

class SoundButton : public engine::ComponentOf<SoundButton> {
public:
    // Set in the scene.
    engine::Ref<engine::Text> label;

    void OnClick();
    void OnEnable() override { ShowState(); }

private:
    void ShowState();

public:
    static constexpr auto references = std::make_tuple(&SoundButton::label);
};

}  // namespace game
