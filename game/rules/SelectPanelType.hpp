// The orientation of a tray piece: its bar of three coloured cells runs across or upright
// through the piece's centre.
#pragma once

#include <cstdint>

namespace game {

// Scoped, so that its MAX stays apart from the other enumerations' MAX.
enum class SELECT_PANEL_TYPE : std::int32_t { HORISONTAL = 0, VERTICAL = 1, MAX = 2 };

}  // namespace game
