// A gamepad's buttons and left stick as the engine's key actions, one table for every back-end:
// the d-pad and the stick move, the bottom face button presses, the right one backs out, the
// shoulders step between pieces. A back-end maps its own button numbers to PadButton; one that
// reads the whole pad each frame (the browser's Gamepad API) hands the readings to PadEdges.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Keys.hpp"

namespace engine {

// The buttons by their place on the pad, in the order of the browser's "standard" mapping, so
// that a standard button's index is its value.
enum class PadButton {
    South,  // A on most pads, cross on some
    East,
    West,
    North,
    LeftShoulder,
    RightShoulder,
    LeftTrigger,
    RightTrigger,
    Select,
    Start,
    LeftStick,
    RightStick,
    Up,
    Down,
    Left,
    Right,
    Home,
};
inline constexpr int kStandardPadButtons = 17;

// The standard mapping's button at `index`; none past its last button.
std::optional<PadButton> StandardPadButton(int index);
std::optional<KeyAction> KeyActionOfPadButton(PadButton button);

// One frame's look at a pad: the standard buttons held (bit i for index i) and the left stick,
// each axis from -1 to 1 with y growing downwards.
struct PadReading {
    std::uint32_t held = 0;
    float stickX = 0.0F;
    float stickY = 0.0F;
};

// Turns a pad's readings, one a frame, into the actions of what changed: a button held now and
// not before, and the stick pushed past half-way in a direction it was not already pushed in.
// The stick counts again only once let back near the centre, so that a push resting about the
// half-way mark does not flicker into a run of moves; along a diagonal the larger axis wins.
class PadEdges {
public:
    static constexpr float kStickPush = 0.5F;
    static constexpr float kStickRest = 0.3F;

    // A pad that went away is read as one with nothing held.
    void Read(const PadReading& reading, KeyActions& into);

private:
    std::uint32_t held_ = 0;
    std::optional<KeyAction> stick_;
};

}  // namespace engine
