/*
 * Hands rectangles one at a time to a stb_rect_pack context that lives as long as the packer, so
 * each Insert works around all earlier ones.
 */
#include "engine/render/AtlasPacker.hpp"

#include <stb_rect_pack.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

struct AtlasPacker::Skyline {
    stbrp_context context{};
    std::vector<stbrp_node> nodes;
};

AtlasPacker::AtlasPacker(int width, int height)
    : width_(width), height_(height), skyline_(std::make_unique<Skyline>()) {
    // A node per column: the packer never runs out of them and never rounds a width up.
    skyline_->nodes.resize(static_cast<std::size_t>(std::max(width, 1)));
    // The context keeps a pointer to the nodes, so they have their final size before this call and
    // are not resized afterwards.
    stbrp_init_target(&skyline_->context, width, height, skyline_->nodes.data(),
                      static_cast<int>(skyline_->nodes.size()));
}

AtlasPacker::~AtlasPacker() = default;
AtlasPacker::AtlasPacker(AtlasPacker&&) noexcept = default;
AtlasPacker& AtlasPacker::operator=(AtlasPacker&&) noexcept = default;

std::optional<IntRect> AtlasPacker::Insert(int width, int height) {
    // An empty rectangle is refused here because stb_rect_pack would count it as packed.
    if (width <= 0 || height <= 0 || width > width_ || height > height_) {
        return std::nullopt;
    }
    stbrp_rect rect{};
    rect.w = width;
    rect.h = height;
    if (stbrp_pack_rects(&skyline_->context, &rect, 1) == 0) {
        return std::nullopt;
    }
    return IntRect{rect.x, rect.y, width, height};
}

}  // namespace engine
