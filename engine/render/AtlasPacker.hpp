// Places rectangles in a fixed-size texture page, shelf by shelf: each rectangle goes on the
// lowest shelf it fits, or opens a new shelf below the last. Good enough for a few dozen
// pictures put in as they are first drawn; nothing is ever taken out.
#pragma once

#include <optional>
#include <vector>

#include "engine/render/IntRect.hpp"

namespace engine {

class AtlasPacker {
public:
    AtlasPacker(int width, int height) : width_(width), height_(height) {}

    // Where a width x height rectangle goes (origin top-left); none when it no longer fits.
    std::optional<IntRect> Insert(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int used = 0;
    };

    int width_;
    int height_;
    int nextShelfY_ = 0;
    std::vector<Shelf> shelves_;
};

}  // namespace engine
