#include "platform/sdl/KeyMapping.hpp"

namespace platform::sdl {

std::optional<engine::KeyAction> KeyActionOf(const SDL_Event& event) {
    using engine::KeyAction;
    if (event.type == SDL_KEYDOWN) {
        const SDL_Keysym& key = event.key.keysym;
        switch (key.sym) {
            case SDLK_TAB:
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
        switch (event.cbutton.button) {
            case SDL_CONTROLLER_BUTTON_DPAD_UP:
                return KeyAction::Up;
            case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                return KeyAction::Down;
            case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                return KeyAction::Left;
            case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                return KeyAction::Right;
            case SDL_CONTROLLER_BUTTON_A:
                return KeyAction::Press;
            case SDL_CONTROLLER_BUTTON_B:
                return KeyAction::Back;
            case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
                return KeyAction::Previous;
            case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
                return KeyAction::Next;
            default:
                return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace platform::sdl
