// Where the desktop window opens: the largest portrait window that fits the display's usable
// area, or the rectangle the player left it at, brought back onto a display when the displays
// changed since. Pure functions of the displays SDL reports, so they can be tested without one.
#pragma once

#include <optional>
#include <span>

#include "engine/core/Math.hpp"

namespace platform::sdl {

// In SDL's screen coordinates: origin at the top-left of the primary display, y down.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(ScreenRect, ScreenRect) = default;
};

// What the window manager adds around the window's content: title bar, borders.
struct Decorations {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    friend constexpr bool operator==(Decorations, Decorations) = default;
};

// Assumed until SDL can tell the window manager's frame (it may never): a title bar and thin
// borders.
inline constexpr Decorations kAssumedDecorations{40, 8, 8, 8};

// The game's portrait shape, width to height.
inline constexpr engine::Vec2i kPortraitShape{9, 16};

// No remembered window is kept smaller than this (unless the display is): a window dragged
// down to a sliver would otherwise be hard to find again.
inline constexpr engine::Vec2i kSmallestRemembered{135, 240};

// The largest portrait content size whose window, decorations included, fits in `usable`;
// at least 1 × 1.
engine::Vec2i LargestPortrait(ScreenRect usable, Decorations decorations);

// The window's content rectangle. `displays` holds each display's usable bounds, the primary
// first; none gives none (the caller then leaves the placement to SDL).
// - Nothing remembered: the largest portrait window, centred on the primary display.
// - A remembered rectangle: kept where it is when it fits; otherwise taken to the display it
//   overlaps most (the primary when it overlaps none, centred there), shrunk to fit at its
//   own shape, and moved the least that brings it inside.
std::optional<ScreenRect> PlaceWindow(std::span<const ScreenRect> displays, Decorations decorations,
                                      std::optional<ScreenRect> remembered);

// A window whose size may not change (a recorded session): centred on the primary display, and
// where it is larger than the display, its top-left corner kept on it so the top of the game
// shows.
std::optional<ScreenRect> PlaceFixedWindow(std::span<const ScreenRect> displays,
                                           Decorations decorations, engine::Vec2i size);

}  // namespace platform::sdl
