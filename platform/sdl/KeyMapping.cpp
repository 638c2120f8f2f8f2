/*
 * Turns single SDL events into the engine's key actions, or into nothing when an event has no
 * meaning for the game. KeyActionOf keeps no state: keyboard presses are looked up directly, while
 * pad presses go through PadButtonOf to the engine's own table. Stick motion needs memory, so
 * StickMoves holds a state for each controller and axis, and its Take must see the motion events
 * in order. Releases yield no action.
 */
#include "platform/sdl/KeyMapping.hpp"

#include "engine/core/Gamepad.hpp"

namespace platform::sdl {
namespace {

// SDL numbers a controller's buttons its own way; the engine's table says what each does.
std::optional<engine::PadButton> PadButtonOf(Uint8 button) {
    using engine::PadButton;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::South;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::East;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::West;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::North;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Select;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return PadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return PadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::Right;
        case SDL_CONTROLLER_BUTTON_GUIDE:
            return PadButton::Home;
        // Buttons without an engine counterpart end up here, and KeyActionOf then reports no
        // action.
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<engine::KeyAction> KeyActionOf(const SDL_Event& event) {
    using engine::KeyAction;
    if (event.type == SDL_KEYDOWN) {
        const SDL_Keysym& key = event.key.keysym;
        // The symbol follows the keyboard layout, not the key's position, so the digits match
        // where the layout puts them.
        switch (key.sym) {
            case SDLK_TAB:
                // The mask covers both Shift keys, and other modifiers held with Tab make no
                // difference.
                return (key.mod & KMOD_SHIFT) != 0 ? KeyAction::Previous : KeyAction::Next;
            case SDLK_UP:
                return KeyAction::Up;
            case SDLK_DOWN:
                return KeyAction::Down;
            case SDLK_LEFT:
                return KeyAction::Left;
            case SDLK_RIGHT:
                return KeyAction::Right;
            case SDLK_RETURN:
            case SDLK_KP_ENTER:
            case SDLK_SPACE:
                return KeyAction::Press;
            case SDLK_ESCAPE:
            case SDLK_AC_BACK:
                return KeyAction::Back;
            case SDLK_1:
            case SDLK_KP_1:
                return KeyAction::Pick1;
            case SDLK_2:
            case SDLK_KP_2:
                return KeyAction::Pick2;
            case SDLK_3:
            case SDLK_KP_3:
                return KeyAction::Pick3;
            default:
                return std::nullopt;
        }
    }
    if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        const std::optional<engine::PadButton> button = PadButtonOf(event.cbutton.button);
        return button ? engine::KeyActionOfPadButton(*button) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<engine::KeyAction> StickMoves::Take(const SDL_Event& event) {
    using engine::KeyAction;
    if (event.type != SDL_CONTROLLERAXISMOTION) {
        return std::nullopt;
    }
    const SDL_ControllerAxisEvent& axis = event.caxis;
    const bool across = axis.axis == SDL_CONTROLLER_AXIS_LEFTX;
    if (!across && axis.axis != SDL_CONTROLLER_AXIS_LEFTY) {
        return std::nullopt;
    }
    // The first event of an axis creates its entry as 0, at rest. The controller's id is in the
    // key, so two pads do not hold each other's sticks back.
    int& pushed = pushed_[{axis.which, axis.axis}];
    const int value = axis.value;
    if (pushed != 0) {
        // Only a value inside the rest band re-arms the axis, and that event itself gives no move.
        // A stick thrown from right to left without an event near the middle therefore gives no
        // Left.
        if (value > -kBack && value < kBack) {
            pushed = 0;
        }
        return std::nullopt;
    }
    if (value > -kPush && value < kPush) {
        return std::nullopt;
    }
    // The sign is kept until the stick rests. From 0, a value of 32767 stores 1 and gives one
    // move; 32000 next finds 1 stored, lies outside the rest band and gives none.
    pushed = value > 0 ? 1 : -1;
    // SDL's stick axes grow to the right and downwards.
    if (across) {
        return pushed > 0 ? KeyAction::Right : KeyAction::Left;
    }
    return pushed > 0 ? KeyAction::Down : KeyAction::Up;
}

}  // namespace platform::sdl
