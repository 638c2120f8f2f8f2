// Where the desktop window opens on the displays a player has: the largest portrait window on a
// fresh start, the remembered one where it still fits, brought back onto a display where not.
#include "platform/sdl/WindowPlacement.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::sdl {
namespace {

constexpr Decorations kNone{0, 0, 0, 0};
constexpr Decorations kFrame = kAssumedDecorations;  // 40 above, 8 on the other sides

std::string Text(const std::optional<ScreenRect>& r) {
    if (!r) {
        return "none";
    }
    return std::to_string(r->x) + "," + std::to_string(r->y) + " " + std::to_string(r->width) +
           "x" + std::to_string(r->height);
}

TEST(WindowPlacement, OpensWhereTheDisplaysAndTheRememberedWindowAllow) {
    const std::vector<ScreenRect> laptop{{0, 0, 1280, 800}};
    const std::vector<ScreenRect> fullHd{{0, 0, 1920, 1080}};
    const struct {
        const char* what;
        std::vector<ScreenRect> displays;
        Decorations decorations;
        std::optional<ScreenRect> remembered;
        std::optional<ScreenRect> placed;
    } cases[] = {
        // A fresh start: the tallest portrait window, centred, its title bar on the screen.
        {"1280x800", laptop, kFrame, std::nullopt, ScreenRect{428, 40, 423, 752}},
        {"1920x1080", fullHd, kFrame, std::nullopt, ScreenRect{670, 40, 580, 1032}},
        {"4K", {{0, 0, 3840, 2160}}, kFrame, std::nullopt, ScreenRect{1326, 40, 1188, 2112}},
        {"a panel at the top",
         {{0, 27, 1280, 773}},
         kFrame,
         std::nullopt,
         ScreenRect{436, 67, 407, 725}},
        {"1366x768", {{0, 0, 1366, 768}}, kFrame, std::nullopt, ScreenRect{480, 40, 405, 720}},
        {"odd size, no frame",
         {{0, 0, 1023, 767}},
         kNone,
         std::nullopt,
         ScreenRect{296, 0, 431, 767}},
        {"a portrait phone",
         {{0, 0, 1080, 1920}},
         kNone,
         std::nullopt,
         ScreenRect{0, 0, 1080, 1920}},
        // Narrower than portrait: the width sets the size.
        {"a narrow portrait screen",
         {{0, 0, 480, 1000}},
         kFrame,
         std::nullopt,
         ScreenRect{8, 104, 464, 824}},
        {"smaller than its frame", {{0, 0, 10, 20}}, kFrame, std::nullopt, ScreenRect{8, 40, 1, 1}},
        {"a primary display right of another",
         {{1280, 0, 1920, 1080}, {0, 0, 1280, 800}},
         kFrame,
         std::nullopt,
         ScreenRect{1950, 40, 580, 1032}},
        {"no display", {}, kFrame, std::nullopt, std::nullopt},
        {"no display, remembered", {}, kFrame, ScreenRect{0, 0, 300, 500}, std::nullopt},

        // A remembered window that fits stays as it was, whatever its shape.
        {"fits", fullHd, kFrame, ScreenRect{300, 200, 450, 800}, ScreenRect{300, 200, 450, 800}},
        {"fits, landscape", fullHd, kFrame, ScreenRect{10, 45, 1200, 700},
         ScreenRect{10, 45, 1200, 700}},
        {"on the second display",
         {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}},
         kFrame,
         ScreenRect{2300, 200, 500, 700},
         ScreenRect{2300, 200, 500, 700}},
        {"a remembered size of nothing", laptop, kFrame, ScreenRect{100, 100, 0, 500},
         ScreenRect{428, 40, 423, 752}},

        // The second display was unplugged: centred on the primary.
        {"on an unplugged display", fullHd, kFrame, ScreenRect{2300, 200, 500, 800},
         ScreenRect{710, 156, 500, 800}},
        {"from a 4K display that is gone", laptop, kFrame, ScreenRect{2000, 40, 1188, 2112},
         ScreenRect{428, 40, 423, 752}},
        {"far off, absurdly large", laptop, kFrame,
         ScreenRect{INT_MAX - 10, INT_MAX - 10, INT_MAX, INT_MAX}, ScreenRect{264, 40, 752, 752}},

        // Larger than its display now: shrunk at its own shape, moved the least.
        {"taller than the display", laptop, kFrame, ScreenRect{100, 50, 1080, 1920},
         ScreenRect{100, 40, 423, 752}},
        {"wider than the display", laptop, kFrame, ScreenRect{0, 0, 3000, 500},
         ScreenRect{8, 40, 1264, 240}},
        {"too tall on a display left of the primary",
         {{0, 0, 1920, 1080}, {-1280, 0, 1280, 800}},
         kFrame,
         ScreenRect{-1000, 100, 450, 800},
         ScreenRect{-1000, 40, 423, 752}},

        // Half off the screen: moved back in, its size kept.
        {"half off the right edge", fullHd, kFrame, ScreenRect{1600, 300, 580, 900},
         ScreenRect{1332, 172, 580, 900}},
        {"title bar above the top", fullHd, kFrame, ScreenRect{500, -300, 580, 900},
         ScreenRect{500, 40, 580, 900}},
        {"below the bottom edge", laptop, kFrame, ScreenRect{-200, 700, 400, 600},
         ScreenRect{8, 192, 400, 600}},
        {"across two displays, mostly the second",
         {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}},
         kFrame,
         ScreenRect{1800, 100, 500, 800},
         ScreenRect{1928, 100, 500, 800}},

        // Dragged down to a sliver: given a findable size back.
        {"a sliver", laptop, kFrame, ScreenRect{100, 100, 20, 30}, ScreenRect{100, 100, 135, 240}},
        {"a sliver on a tiny display",
         {{0, 0, 100, 100}},
         kNone,
         ScreenRect{0, 0, 20, 30},
         ScreenRect{0, 0, 100, 100}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text(PlaceWindow(c.displays, c.decorations, c.remembered)), Text(c.placed))
            << c.what;
    }
}

// Over many display sizes, the fresh window is portrait (to the pixel), fits with its frame,
// and one more pixel of height would not.
TEST(WindowPlacement, TheFreshWindowIsTheLargestPortraitThatFits) {
    for (int width = 200; width <= 4000; width += 37) {
        for (int height = 200; height <= 4000; height += 41) {
            const ScreenRect display{-50, 30, width, height};
            const std::optional<ScreenRect> placed = PlaceWindow({&display, 1}, kFrame, {});
            ASSERT_TRUE(placed);
            const std::string where = std::to_string(width) + "x" + std::to_string(height);
            EXPECT_GE(placed->x - kFrame.left, display.x) << where;
            EXPECT_GE(placed->y - kFrame.top, display.y) << where;
            EXPECT_LE(placed->x + placed->width + kFrame.right, display.x + display.width) << where;
            EXPECT_LE(placed->y + placed->height + kFrame.bottom, display.y + display.height)
                << where;
            // Within a pixel of 9:16.
            const std::int64_t skew = std::int64_t{placed->width} * kPortraitShape.y -
                                      std::int64_t{placed->height} * kPortraitShape.x;
            EXPECT_LE(std::abs(skew), kPortraitShape.y) << where;
            const int roomAbove = height - kFrame.top - kFrame.bottom - placed->height;
            const int roomBeside = width - kFrame.left - kFrame.right - placed->width;
            // One side is used up: no larger portrait window would fit.
            EXPECT_TRUE(roomAbove == 0 || roomBeside == 0)
                << where << " leaves " << roomBeside << " x " << roomAbove;
        }
    }
}

TEST(WindowPlacement, AFixedSizeKeepsItsTopLeftOnTheDisplay) {
    const struct {
        std::vector<ScreenRect> displays;
        engine::Vec2i size;
        std::optional<ScreenRect> placed;
    } cases[] = {
        {{{0, 0, 1920, 1080}}, {540, 960}, ScreenRect{690, 76, 540, 960}},
        // Taller than the screen: its title and top row stay reachable.
        {{{0, 0, 1280, 800}}, {540, 960}, ScreenRect{370, 40, 540, 960}},
        {{{0, 0, 400, 600}}, {540, 960}, ScreenRect{8, 40, 540, 960}},
        {{}, {540, 960}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text(PlaceFixedWindow(c.displays, kFrame, c.size)), Text(c.placed))
            << c.size.x << "x" << c.size.y;
    }
}

}  // namespace
}  // namespace platform::sdl
