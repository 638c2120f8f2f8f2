// The browser's key names (KeyboardEvent.key) as the engine's key actions, the same keys as on
// the desktop: Tab and Shift-Tab step the focus, the arrows move, Enter and Space press, Escape
// backs out, 1 to 3 pick a tray piece.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Keys.hpp"

namespace platform::web {

std::optional<engine::KeyAction> KeyActionOfKey(std::string_view key, bool shift);

}  // namespace platform::web
