// A rectangle of whole pixels, origin at its bottom-left (screen) or top-left (texture) corner,
// as the user of it says.
#pragma once

#include <algorithm>

namespace engine {

struct IntRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr bool Empty() const { return width <= 0 || height <= 0; }
    friend constexpr bool operator==(IntRect, IntRect) = default;
};

// The smallest rectangle holding both; an empty one adds nothing.
constexpr IntRect Union(IntRect a, IntRect b) {
    if (a.Empty()) {
        return b;
    }
    if (b.Empty()) {
        return a;
    }
    const int x0 = std::min(a.x, b.x);
    const int y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.width, b.x + b.width) - x0,
            std::max(a.y + a.height, b.y + b.height) - y0};
}

// What both cover; {} when they do not meet.
constexpr IntRect Intersection(IntRect a, IntRect b) {
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width);
    const int y1 = std::min(a.y + a.height, b.y + b.height);
    if (x1 <= x0 || y1 <= y0) {
        return {};
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
