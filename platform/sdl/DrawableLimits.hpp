// How large the desktop's drawable may grow: within what the GL driver can draw into (its
// viewport and renderbuffer limits) and a ceiling of our own, since a software rasterizer spends
// seconds on each frame of a huge window. Pure functions, so they can be tested without a window.
#pragma once

#include <algorithm>

#include "engine/core/Math.hpp"

namespace platform::sdl {

// No screen has more pixels a side; puzzle-sim's --screen has the same limit.
inline constexpr int kMaxDrawableSide = 16384;

struct GlSizeLimits {
    engine::Vec2i viewport;  // GL_MAX_VIEWPORT_DIMS; 0 where the driver did not say
    int renderbuffer = 0;    // GL_MAX_RENDERBUFFER_SIZE; 0 where the driver did not say
};

// The largest drawable, in pixels, that the driver and our ceiling allow.
constexpr engine::Vec2i MaxDrawableSize(GlSizeLimits limits) {
    const auto side = [&](int viewport) {
        int limit = kMaxDrawableSide;
        if (viewport > 0) {
            limit = std::min(limit, viewport);
        }
        if (limits.renderbuffer > 0) {
            limit = std::min(limit, limits.renderbuffer);
        }
        return std::max(limit, 1);
    };
    return {side(limits.viewport.x), side(limits.viewport.y)};
}

constexpr engine::Vec2i ClampSize(engine::Vec2i size, engine::Vec2i limit) {
    return {std::clamp(size.x, 0, limit.x), std::clamp(size.y, 0, limit.y)};
}

// The window's largest size in points for that drawable, at the window's pixel density (more
// pixels than points on high-DPI screens); rounded down so the drawable stays within it.
constexpr engine::Vec2i MaxWindowSize(engine::Vec2i maxDrawable, engine::Vec2i windowPoints,
                                      engine::Vec2i drawablePixels) {
    const auto side = [](int limit, int points, int pixels) {
        if (points <= 0 || pixels <= points) {
            return limit;
        }
        return std::max(1, static_cast<int>(static_cast<long long>(limit) * points / pixels));
    };
    return {side(maxDrawable.x, windowPoints.x, drawablePixels.x),
            side(maxDrawable.y, windowPoints.y, drawablePixels.y)};
}

}  // namespace platform::sdl
