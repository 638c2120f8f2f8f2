/*
 * Insert gives a shelf the height of the first rectangle put on it and fills it from left to
 * right, so free space is found only at the right ends and below the last shelf.
 */
#include "engine/render/AtlasPacker.hpp"

namespace engine {

std::optional<IntRect> AtlasPacker::Insert(int width, int height) {
    if (width <= 0 || height <= 0 || width > width_ || height > height_) {
        return std::nullopt;
    }
    // The shelf that wastes the least height.
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_) {
        if (shelf.height >= height && width_ - shelf.used >= width &&
            (best == nullptr || shelf.height < best->height)) {
            best = &shelf;
        }
    }
    if (best == nullptr) {
        if (nextShelfY_ + height > height_) {
            return std::nullopt;
        }
        shelves_.push_back({nextShelfY_, height, 0});
        nextShelfY_ += height;
        best = &shelves_.back();
    }
    // On an empty page, 10 x 12 opens a shelf at y 0; 20 x 8 then joins it at x 10.
    const IntRect placed{best->used, best->y, width, height};
    best->used += width;
    return placed;
}

}  // namespace engine
