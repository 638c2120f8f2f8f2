// SDL's key and game-controller events as the engine's key actions: Tab and Shift-Tab step the
// focus, the arrows, the d-pad and the left stick move, Enter, Space and A press, Escape and B
// back out, 1 to 3 pick a tray piece. Key repeats count, so that a held arrow keeps moving. The
// controller's buttons do what engine/core/Gamepad.hpp says, as in the browser.
#pragma once

#include <SDL.h>

#include <map>
#include <optional>
#include <utility>

#include "engine/core/Gamepad.hpp"
#include "engine/core/Keys.hpp"

namespace platform::sdl {

std::optional<engine::KeyAction> KeyActionOf(const SDL_Event& event);

// A controller's left stick as its d-pad: a push past half way is one move that way, and that
// axis moves again only once the stick has come back near the middle, so that a held push is
// one step and a wobble at the edge is none.
class StickMoves {
public:
    // The browser's pad reader's thresholds, on SDL's axis scale.
    static constexpr int kPush = static_cast<int>(engine::PadEdges::kStickPush * 32767.0F);
    static constexpr int kBack = static_cast<int>(engine::PadEdges::kStickRest * 32767.0F);

    std::optional<engine::KeyAction> Take(const SDL_Event& event);

private:
    // By controller and axis: -1 or 1 while pushed that way, else 0.
    std::map<std::pair<SDL_JoystickID, Uint8>, int> pushed_;
};

}  // namespace platform::sdl
