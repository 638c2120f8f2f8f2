// The sound switch, kept between launches under a key of its own beside the three saved values.
// On until the player turns it off. Vibration has a switch of its own (FeelSwitches).
#pragma once

#include <string_view>

namespace engine {
class Engine;
}

namespace game {

struct SoundSwitch {
    SoundSwitch() = delete;

    // 1 on, 0 off; anything else reads as on.
    static constexpr std::string_view KEY_SOUND = "key_sound";

    static bool IsOn(engine::Engine& engine);
    // Saves the choice and applies it to the engine's sound at once.
    static void Set(engine::Engine& engine, bool on);
    // Applies the saved choice; the boot calls it.
    static void Apply(engine::Engine& engine);
};

}  // namespace game
