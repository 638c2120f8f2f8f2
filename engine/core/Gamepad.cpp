/*
 * Compares each pad reading with the one before and pushes key actions for the changes. Buttons go
 * first, in index order, through the two lookups; the stick then adds at most one action. Both
 * share the capacity of KeyActions, so a burst of buttons can crowd out the stick's move.
 */
#include "engine/core/Gamepad.hpp"

#include <cmath>

namespace engine {

std::optional<PadButton> StandardPadButton(int index) {
    if (index < 0 || index >= kStandardPadButtons) {
        return std::nullopt;
    }
    return static_cast<PadButton>(index);
}

std::optional<KeyAction> KeyActionOfPadButton(PadButton button) {
    switch (button) {
        case PadButton::Up:
            return KeyAction::Up;
        case PadButton::Down:
            return KeyAction::Down;
        case PadButton::Left:
            return KeyAction::Left;
        case PadButton::Right:
            return KeyAction::Right;
        case PadButton::South:
            return KeyAction::Press;
        case PadButton::East:
            return KeyAction::Back;
        case PadButton::LeftShoulder:
            return KeyAction::Previous;
        case PadButton::RightShoulder:
            return KeyAction::Next;
        default:
            return std::nullopt;
    }
}

void PadEdges::Read(const PadReading& reading, KeyActions& into) {
    // Keeps bits set now but clear last time: held_ 0b0001 and a reading of 0b0011 give 0b0010.
    // held_ must be replaced only after this.
    const std::uint32_t pressed = reading.held & ~held_;
    held_ = reading.held;
    for (int index = 0; index < kStandardPadButtons; ++index) {
        if ((pressed & (std::uint32_t{1} << index)) == 0) {
            continue;
        }
        if (const std::optional<KeyAction> action =
                KeyActionOfPadButton(*StandardPadButton(index))) {
            into.Push(*action);
        }
    }

    // NaN, which a broken pad may report, reads as the centre.
    const float x = std::isfinite(reading.stickX) ? reading.stickX : 0.0F;
    const float y = std::isfinite(reading.stickY) ? reading.stickY : 0.0F;
    // A tie goes to the horizontal axis: x 0.6, y -0.6 gives Right.
    const bool across = std::fabs(x) >= std::fabs(y);
    const float along = across ? x : y;
    if (std::fabs(along) >= kStickPush) {
        const KeyAction direction = across ? (along < 0.0F ? KeyAction::Left : KeyAction::Right)
                                           : (along < 0.0F ? KeyAction::Up : KeyAction::Down);
        // Swinging from Right straight to Down counts without passing the centre.
        if (stick_ != direction) {
            stick_ = direction;
            into.Push(direction);
        }
    } else if (std::fabs(along) < kStickRest) {
        stick_.reset();
    }
}

}  // namespace engine
