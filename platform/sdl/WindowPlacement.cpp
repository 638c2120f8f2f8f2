/*
 * Works out window content rectangles in 64-bit arithmetic and narrows them to int only at the
 * end. Each placement first turns a display's usable bounds into the area left for content inside
 * the decorations, then sizes and positions the window in that area. A remembered rectangle goes
 * through a fixed order: pick the display, scale, clamp the size, then clamp the position, which
 * relies on the size already fitting.
 */
#include "platform/sdl/WindowPlacement.hpp"

#include <algorithm>
#include <cstdint>

namespace platform::sdl {
namespace {

// Wide enough that a remembered rectangle read from a file cannot overflow on the way.
struct Span {
    std::int64_t x;
    std::int64_t y;
    std::int64_t width;
    std::int64_t height;
};

// Where the content may go on a display: its usable area less the decorations, at least 1 × 1.
Span ContentArea(ScreenRect usable, Decorations d) {
    return {std::int64_t{usable.x} + d.left, std::int64_t{usable.y} + d.top,
            std::max<std::int64_t>(1, std::int64_t{usable.width} - d.left - d.right),
            std::max<std::int64_t>(1, std::int64_t{usable.height} - d.top - d.bottom)};
}

// Spans that lie apart or only touch give 0 rather than a negative length, so two negative lengths
// can't multiply into a false area.
std::int64_t Overlap(std::int64_t a, std::int64_t aLength, std::int64_t b, std::int64_t bLength) {
    return std::max<std::int64_t>(0, std::min(a + aLength, b + bLength) - std::max(a, b));
}

// The window with its decorations, against each display's whole usable area.
std::int64_t OverlapArea(ScreenRect content, Decorations d, ScreenRect usable) {
    const Span outer{std::int64_t{content.x} - d.left, std::int64_t{content.y} - d.top,
                     std::int64_t{content.width} + d.left + d.right,
                     std::int64_t{content.height} + d.top + d.bottom};
    // Neither factor exceeds the display's own side, so the product fits in 64 bits whatever the
    // remembered rectangle holds.
    return Overlap(outer.x, outer.width, usable.x, usable.width) *
           Overlap(outer.y, outer.height, usable.y, usable.height);
}

// A length larger than the room starts at `start` instead of before it, which keeps the top-left
// corner in view.
std::int64_t Centred(std::int64_t start, std::int64_t room, std::int64_t length) {
    return start + std::max<std::int64_t>(0, (room - length) / 2);
}

ScreenRect ToRect(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height) {
    return {static_cast<int>(x), static_cast<int>(y), static_cast<int>(width),
            static_cast<int>(height)};
}

}  // namespace

engine::Vec2i LargestPortrait(ScreenRect usable, Decorations decorations) {
    const Span area = ContentArea(usable, decorations);
    std::int64_t height = area.height;
    // Height leads and width follows; only when that is too wide does width lead. A usable area of
    // 1920 × 1080 with the assumed decorations leaves 1904 × 1032, which gives 580 × 1032.
    std::int64_t width = height * kPortraitShape.x / kPortraitShape.y;
    if (width > area.width) {
        width = area.width;
        height = width * kPortraitShape.y / kPortraitShape.x;
    }
    // Rounding down can reach 0: a height of 1 gives a width of 9 / 16 = 0.
    return {static_cast<int>(std::max<std::int64_t>(1, width)),
            static_cast<int>(std::max<std::int64_t>(1, height))};
}

std::optional<ScreenRect> PlaceWindow(std::span<const ScreenRect> displays, Decorations decorations,
                                      std::optional<ScreenRect> remembered) {
    if (displays.empty()) {
        return std::nullopt;
    }
    if (!remembered || remembered->width <= 0 || remembered->height <= 0) {
        const engine::Vec2i size = LargestPortrait(displays.front(), decorations);
        const Span area = ContentArea(displays.front(), decorations);
        return ToRect(Centred(area.x, area.width, size.x), Centred(area.y, area.height, size.y),
                      size.x, size.y);
    }

    const ScreenRect wanted = *remembered;
    const ScreenRect* home = &displays.front();
    // Staying at 0 means the rectangle touches no display, which the final placement tests. The
    // strict comparison below leaves ties with the earlier display.
    std::int64_t most = 0;
    for (const ScreenRect& display : displays) {
        const std::int64_t overlap = OverlapArea(wanted, decorations, display);
        if (overlap > most) {
            most = overlap;
            home = &display;
        }
    }
    const Span area = ContentArea(*home, decorations);

    std::int64_t width = wanted.width;
    std::int64_t height = wanted.height;
    // With 1904 × 1032 available, a remembered 900 × 1600 is too tall, so it becomes 580 × 1032.
    if (width > area.width || height > area.height) {
        // The tighter side sets the scale, so the player's shape is kept.
        if (area.width * height < area.height * width) {
            height = height * area.width / width;
            width = area.width;
        } else {
            width = width * area.height / height;
            height = area.height;
        }
    }
    // The lower limit is itself capped by the area, because std::clamp needs its low bound not to
    // exceed its high one. This can change the shape: 100 × 200 becomes 135 × 240.
    width = std::clamp<std::int64_t>(
        width, std::min<std::int64_t>(kSmallestRemembered.x, area.width), area.width);
    height = std::clamp<std::int64_t>(
        height, std::min<std::int64_t>(kSmallestRemembered.y, area.height), area.height);

    if (most == 0) {
        return ToRect(Centred(area.x, area.width, width), Centred(area.y, area.height, height),
                      width, height);
    }
    // The size is at most the area's by now, so these bounds are in order. With x from 8, 1904
    // wide, a 580-wide window may start between 8 and 1332; one left at 1500 moves to 1332.
    return ToRect(std::clamp<std::int64_t>(wanted.x, area.x, area.x + area.width - width),
                  std::clamp<std::int64_t>(wanted.y, area.y, area.y + area.height - height), width,
                  height);
}

std::optional<ScreenRect> PlaceFixedWindow(std::span<const ScreenRect> displays,
                                           Decorations decorations, engine::Vec2i size) {
    if (displays.empty()) {
        return std::nullopt;
    }
    // The size is passed through unshrunk. A 1080 × 1920 window in the 1904 × 1032 area at (8, 40)
    // lands at (420, 40) and runs off the bottom.
    const Span area = ContentArea(displays.front(), decorations);
    return ToRect(Centred(area.x, area.width, size.x), Centred(area.y, area.height, size.y), size.x,
                  size.y);
}

}  // namespace platform::sdl
