// SDL's key and game-controller events as the engine's key actions: Tab and Shift-Tab step the
// focus, the arrows and the d-pad move, Enter, Space and A press, Escape and B back out, 1 to 3
// pick a tray piece. Key repeats count, so that a held arrow keeps moving.
#pragma once

#include <SDL.h>

#include <optional>

#include "engine/core/Keys.hpp"

namespace platform::sdl {

std::optional<engine::KeyAction> KeyActionOf(const SDL_Event& event);

}  // namespace platform::sdl
