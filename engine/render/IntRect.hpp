// A rectangle of whole pixels, origin at its bottom-left (screen) or top-left (texture) corner,
// as the user of it says.
#pragma once

namespace engine {

struct IntRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(IntRect, IntRect) = default;
};

}  // namespace engine
