// How large the desktop's drawable may grow: the GL driver's limits, our ceiling, and the
// window's size in points at its pixel density.
#include "platform/sdl/DrawableLimits.hpp"

#include <gtest/gtest.h>

namespace platform::sdl {
namespace {

TEST(DrawableLimits, TheSmallestOfTheDriversLimitsAndOurCeiling) {
    const struct {
        GlSizeLimits limits;
        engine::Vec2i most;
    } cases[] = {
        {{{16384, 16384}, 16384}, {16384, 16384}},  // llvmpipe
        {{{32768, 32768}, 32768}, {kMaxDrawableSide, kMaxDrawableSide}},
        {{{8192, 4096}, 16384}, {8192, 4096}},                // the viewport per axis
        {{{16384, 16384}, 2048}, {2048, 2048}},               // the renderbuffer for both
        {{{0, 0}, 0}, {kMaxDrawableSide, kMaxDrawableSide}},  // a driver that did not say
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MaxDrawableSize(c.limits), c.most)
            << c.limits.viewport.x << " " << c.limits.viewport.y << " " << c.limits.renderbuffer;
    }
    EXPECT_EQ(ClampSize({32767, 200}, {16384, 16384}), (engine::Vec2i{16384, 200}));
    EXPECT_EQ(ClampSize({-5, 23000}, {8192, 4096}), (engine::Vec2i{0, 4096}));
}

TEST(DrawableLimits, TheWindowsMaximumInPointsKeepsItsPixelsWithin) {
    // One pixel a point, and a high-DPI window of two pixels a point (rounded down).
    EXPECT_EQ(MaxWindowSize({16384, 16384}, {540, 960}, {540, 960}), (engine::Vec2i{16384, 16384}));
    EXPECT_EQ(MaxWindowSize({16384, 16383}, {540, 960}, {1080, 1920}), (engine::Vec2i{8192, 8191}));
    // Before the window has a size the limit stands as it is.
    EXPECT_EQ(MaxWindowSize({4096, 4096}, {0, 0}, {0, 0}), (engine::Vec2i{4096, 4096}));
}

}  // namespace
}  // namespace platform::sdl
