// The switches beside the sound switch, each kept under a key of its own and read like it:
// vibration, on until turned off, and motion, which follows the system's wish for reduced
// motion until the player chooses. Reduced motion swaps particles and glides for short fades;
// it never changes how long anything the game waits for takes.
#pragma once

#include <string_view>

namespace engine {
class Engine;
}

namespace game {

struct VibrationSwitch {
    VibrationSwitch() = delete;

    // 1 on, 0 off; anything else reads as on.
    static constexpr std::string_view KEY_VIBRATION = "key_vibration";

    static bool IsOn(engine::Engine& engine);
    // Saves the choice and applies it to the engine's vibrator at once.
    static void Set(engine::Engine& engine, bool on);
    // Applies the saved choice; the boot calls it.
    static void Apply(engine::Engine& engine);
};

struct MotionSwitch {
    MotionSwitch() = delete;

    // 1 full motion, 0 reduced; unset (or anything else) follows the system.
    static constexpr std::string_view KEY_MOTION = "key_motion";

    static bool IsReduced(engine::Engine& engine);
    static void SetReduced(engine::Engine& engine, bool reduced);
};

}  // namespace game
