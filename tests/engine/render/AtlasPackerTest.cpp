// Packing pictures into a texture page: inside the page, never overlapping, each as high up as
// it fits, the same after the packer is moved, and a clear "no" once the page is full.
#include "engine/render/AtlasPacker.hpp"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Edges that only touch don't count as overlap: {0, 0, 60, 100} and {60, 0, 40, 40} share x = 60,
// and 60 < 60 is false.
bool Overlap(const IntRect& a, const IntRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST(AtlasPacker, PlacesRectanglesInsideThePageWithoutOverlap) {
    AtlasPacker packer(256, 256);
    // Together these cover 35489 of the page's 65536 pixels, in mixed shapes and no sorted order,
    // so each one has to find a place.
    const std::array<std::array<int, 2>, 9> sizes{{{128, 128},
                                                   {64, 32},
                                                   {100, 20},
                                                   {30, 128},
                                                   {256, 10},
                                                   {16, 16},
                                                   {50, 60},
                                                   {90, 60},
                                                   {1, 1}}};
    std::vector<IntRect> placed;
    for (const auto& [w, h] : sizes) {
        const auto spot = packer.Insert(w, h);
        ASSERT_TRUE(spot.has_value()) << w << " x " << h;
        EXPECT_EQ(spot->width, w);
        EXPECT_EQ(spot->height, h);
        EXPECT_GE(spot->x, 0);
        EXPECT_GE(spot->y, 0);
        EXPECT_LE(spot->x + w, 256);
        EXPECT_LE(spot->y + h, 256);
        // The new spot is checked before it joins the list, so it is never compared with itself.
        for (const IntRect& other : placed) {
            EXPECT_FALSE(Overlap(*spot, other));
        }
        placed.push_back(*spot);
    }
}

TEST(AtlasPacker, ARectangleGoesWhereItsTopIsNearestThePageTop) {
    // The first rectangle leaves 40 columns free on its right. A width of 60 must go below it,
    // while a width of 40 still fits at the top.
    AtlasPacker packer(100, 1000);
    EXPECT_EQ(packer.Insert(60, 100), (IntRect{0, 0, 60, 100}));
    EXPECT_EQ(packer.Insert(60, 50), (IntRect{0, 100, 60, 50})) << "no room beside the first";
    EXPECT_EQ(packer.Insert(40, 40), (IntRect{60, 0, 40, 40})) << "beside the first, at the top";
    EXPECT_EQ(packer.Insert(40, 90), (IntRect{60, 40, 40, 90})) << "under the last";
    EXPECT_EQ(packer.Insert(100, 10), (IntRect{0, 150, 100, 10})) << "the whole width, under all";
}

TEST(AtlasPacker, AMovedPackerGoesOnWhereItStopped) {
    // The renderer keeps its pages' packers in a vector that grows.
    std::vector<AtlasPacker> pages;
    pages.emplace_back(64, 64);
    ASSERT_EQ(pages[0].Insert(64, 40), (IntRect{0, 0, 64, 40}));
    // Growing the vector can reallocate it and so move the first packer, before the explicit move
    // below does so again.
    for (int i = 0; i < 8; ++i) {
        pages.emplace_back(64, 64);
    }
    AtlasPacker moved = std::move(pages[0]);
    // The 64 x 40 rectangle left a strip 24 rows high. Two of 32 x 24 fill it exactly, so not even
    // one pixel is left.
    EXPECT_EQ(moved.Insert(32, 24), (IntRect{0, 40, 32, 24}));
    EXPECT_EQ(moved.Insert(32, 24), (IntRect{32, 40, 32, 24}));
    EXPECT_FALSE(moved.Insert(1, 1).has_value()) << "full";
    EXPECT_EQ(pages[1].Insert(64, 64), (IntRect{0, 0, 64, 64})) << "the others start empty";
}

TEST(AtlasPacker, RefusesWhatCanNeverFitAndWhatNoLongerFits) {
    AtlasPacker packer(64, 64);
    EXPECT_FALSE(packer.Insert(65, 1).has_value());
    EXPECT_FALSE(packer.Insert(1, 65).has_value());
    EXPECT_FALSE(packer.Insert(0, 10).has_value());
    EXPECT_FALSE(packer.Insert(10, -1).has_value());

    ASSERT_TRUE(packer.Insert(64, 40).has_value());
    ASSERT_TRUE(packer.Insert(32, 24).has_value());
    // 40 + 25 is 65, one row past the page. The refusal takes no space: the same gap still accepts
    // 24 rows on the next line.
    EXPECT_FALSE(packer.Insert(32, 25).has_value()) << "taller than the space left";
    EXPECT_EQ(packer.Insert(32, 24), (IntRect{32, 40, 32, 24})) << "beside the second";
    EXPECT_FALSE(packer.Insert(1, 1).has_value()) << "full";
}

}  // namespace
}  // namespace engine
