// Places rectangles in a fixed-size texture page with stb_rect_pack's skyline packer: each goes
// where its top edge is nearest the page's top, one at a time as the pictures are first drawn;
// nothing is ever taken out.
#pragma once

#include <memory>
#include <optional>

#include "engine/render/IntRect.hpp"

namespace engine {

class AtlasPacker {
public:
    AtlasPacker(int width, int height);
    ~AtlasPacker();
    AtlasPacker(AtlasPacker&&) noexcept;
    AtlasPacker& operator=(AtlasPacker&&) noexcept;

    // Where a width x height rectangle goes (origin top-left); none when it no longer fits.
    std::optional<IntRect> Insert(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    // The packer's context points into itself and its nodes: it stays where it was made.
    struct Skyline;

    int width_;
    int height_;
    std::unique_ptr<Skyline> skyline_;
};

}  // namespace engine
