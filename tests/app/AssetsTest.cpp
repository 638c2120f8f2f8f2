// The packaged pictures: every one the game loads is there, decodes and has the aspect it is
// shown at; the four cell colours stay apart, also for colour-blind players, and from the empty
// cell; each colour carries its own glyph, still told apart at the menu preview's size; and the
// effect pictures keep the shapes their use depends on.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/io/Resources.hpp"
#include "engine/io/Texture.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ParticleEffect.hpp"
#include "engine/ui/SpriteRenderer.hpp"
#include "game/board/PanelPictures.hpp"
#include "game/board/StagePanel.hpp"
#include "game/layout/BoardLayout.hpp"
#include "game/play/DeleteLine.hpp"
#include "game/play/PanelDeleteBehaviour.hpp"
#include "game/rules/GameDefines.hpp"
#include "support/TestEngine.hpp"

namespace {

using Texture = std::shared_ptr<const engine::Texture>;

constexpr std::array<std::string_view, 4> kCellPaths{"PanelImage/_0/_0", "PanelImage/_0/_1",
                                                     "PanelImage/_0/_2", "PanelImage/_0/_3"};
constexpr std::string_view kBlankPath = "PanelImage/Blank";

Texture Load(std::string_view path) {
    const engine::Resources resources(PUZZLE_ASSET_DIR);
    return resources.LoadTexture(path);
}

struct Pixel {
    int r;
    int g;
    int b;
    int a;
};

Pixel At(const engine::Texture& texture, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(texture.width) +
                           static_cast<std::size_t>(x)) *
                          4;
    return {texture.pixels[i], texture.pixels[i + 1], texture.pixels[i + 2], texture.pixels[i + 3]};
}

struct Linear {
    double r;
    double g;
    double b;
};

double ToLinear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The picture's colour as seen from a distance: the alpha-weighted mean, in linear light.
Linear AverageColour(const engine::Texture& texture) {
    Linear sum{0.0, 0.0, 0.0};
    double weight = 0.0;
    for (int y = 0; y < texture.height; ++y) {
        for (int x = 0; x < texture.width; ++x) {
            const Pixel p = At(texture, x, y);
            const double a = p.a / 255.0;
            sum.r += ToLinear(p.r) * a;
            sum.g += ToLinear(p.g) * a;
            sum.b += ToLinear(p.b) * a;
            weight += a;
        }
    }
    return weight > 0.0 ? Linear{sum.r / weight, sum.g / weight, sum.b / weight} : sum;
}

using Matrix = std::array<std::array<double, 3>, 3>;

struct Vision {
    const char* name;
    Matrix matrix;  // on linear RGB (Machado, Oliveira and Fernandes 2009, full severity)
};

constexpr std::array<Vision, 4> kVisions{{
    {"normal", {{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
}};

Linear Simulate(const Vision& vision, Linear c) {
    const auto row = [&](std::size_t i) {
        const auto& m = vision.matrix[i];
        return std::clamp(m[0] * c.r + m[1] * c.g + m[2] * c.b, 0.0, 1.0);
    };
    return {row(0), row(1), row(2)};
}

struct Lab {
    double l;
    double a;
    double b;
};

Lab ToOkLab(Linear c) {
    const double l = std::cbrt(0.4122214708 * c.r + 0.5363325363 * c.g + 0.0514459929 * c.b);
    const double m = std::cbrt(0.2119034982 * c.r + 0.6806995451 * c.g + 0.1073969566 * c.b);
    const double s = std::cbrt(0.0883024619 * c.r + 0.2817188376 * c.g + 0.6299787005 * c.b);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

double Distance(Lab x, Lab y) {
    return std::sqrt((x.l - y.l) * (x.l - y.l) + (x.a - y.a) * (x.a - y.a) +
                     (x.b - y.b) * (x.b - y.b));
}

// About four times the smallest difference OKLab is built to notice (0.02).
constexpr double kClearlyDifferent = 0.08;

// Box-filters the picture down to size x size, as a preview of that size shows it.
std::vector<Pixel> Shrink(const engine::Texture& texture, int size) {
    std::vector<Pixel> out;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int x0 = x * texture.width / size;
            const int x1 = (x + 1) * texture.width / size;
            const int y0 = y * texture.height / size;
            const int y1 = (y + 1) * texture.height / size;
            Pixel sum{0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    const Pixel p = At(texture, sx, sy);
                    sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b, sum.a + p.a};
                }
            }
            const int n = (x1 - x0) * (y1 - y0);
            out.push_back({sum.r / n, sum.g / n, sum.b / n, sum.a / n});
        }
    }
    return out;
}

// The glyph's pixels: white, or nearly so, and opaque. No cell colour has all three channels
// that high, so this picks the glyph alone.
std::vector<bool> GlyphMask(const std::vector<Pixel>& pixels) {
    std::vector<bool> mask;
    for (const Pixel& p : pixels) {
        mask.push_back(std::min({p.r, p.g, p.b}) >= 200 && p.a >= 200);
    }
    return mask;
}

struct Overlap {
    int both = 0;
    int either = 0;
};

Overlap Compare(const std::vector<bool>& x, const std::vector<bool>& y) {
    Overlap overlap;
    for (std::size_t i = 0; i < x.size(); ++i) {
        overlap.both += (x[i] && y[i]) ? 1 : 0;
        overlap.either += (x[i] || y[i]) ? 1 : 0;
    }
    return overlap;
}

int Count(const std::vector<bool>& mask) {
    return static_cast<int>(std::count(mask.begin(), mask.end(), true));
}

struct Shown {
    std::string_view path;
    float width;  // canvas units, as the layout shows it
    float height;
};

// Every picture the game loads, and those offered for its buttons and panels.
constexpr std::array<Shown, 13> kShown{{
    {"PanelImage/_0/_0", 150.0F, 150.0F},
    {"PanelImage/_0/_1", 150.0F, 150.0F},
    {"PanelImage/_0/_2", 150.0F, 150.0F},
    {"PanelImage/_0/_3", 150.0F, 150.0F},
    {"PanelImage/Blank", 150.0F, 150.0F},
    {"UI/SlotBackGround", 300.0F, 300.0F},
    {"Effect/DeleteFrame", 150.0F, 150.0F},  // laid over a cell at the cell's size
    {"Effect/SoftPoint", 1.0F, 1.0F},
    {"BackGround/BackGround", 1080.0F, 1920.0F},  // scaled to cover: portrait like the canvas
    {"UI/Button", 460.0F, 150.0F},
    {"UI/ButtonWide", 560.0F, 150.0F},
    {"UI/ButtonLow", 560.0F, 120.0F},
    {"UI/Panel", 900.0F, 1100.0F},
}};

TEST(Assets, EveryPictureDecodesAtTheAspectItIsShownAt) {
    for (const Shown& shown : kShown) {
        SCOPED_TRACE(std::string(shown.path));
        const Texture texture = Load(shown.path);
        ASSERT_NE(texture, nullptr) << "missing or not a PNG";
        ASSERT_GT(texture->width, 0);
        ASSERT_GT(texture->height, 0);
        EXPECT_EQ(texture->pixels.size(), static_cast<std::size_t>(texture->width) *
                                              static_cast<std::size_t>(texture->height) * 4);
        // The engine stretches pictures: a different aspect would distort the art.
        const float aspect =
            static_cast<float>(texture->width) / static_cast<float>(texture->height);
        EXPECT_NEAR(aspect, shown.width / shown.height, 0.01F * shown.width / shown.height);
    }
}

TEST(Assets, TheBuiltBoardFindsEveryPictureItLoads) {
    TestEngine test;
    const game::BoardObjects board = game::BuildBoard(test.World());

    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NE(game::PanelPictures::GetPanelSpriteResources("_0")[i], nullptr) << kCellPaths[i];
    }
    EXPECT_NE(board.stagePanel->defaultSprite, nullptr) << kBlankPath;
    for (const engine::ObjectHandle& slot : board.slots) {
        EXPECT_NE(slot->GetComponent<engine::Image>()->sprite, nullptr) << "UI/SlotBackGround";
    }
    EXPECT_NE(board.panelDeleteBehaviour->deleteFrame, nullptr) << "Effect/DeleteFrame";
    EXPECT_NE(board.deleteLine->softPointSprite, nullptr) << "Effect/SoftPoint";
    const engine::ObjectHandle particles = test.World().Find("DeleteParticle", true);
    ASSERT_TRUE(particles);
    EXPECT_NE(particles->GetComponent<engine::ParticleEffect>()->sprite, nullptr)
        << "Effect/SoftPoint";
    const engine::ObjectHandle background = test.World().Find("BackGround", true);
    ASSERT_TRUE(background);
    EXPECT_NE(background->GetComponent<engine::SpriteRenderer>()->sprite, nullptr)
        << "BackGround/BackGround";
}

class CellColours : public testing::Test {
protected:
    void SetUp() override {
        for (std::size_t i = 0; i < kCellPaths.size(); ++i) {
            const Texture texture = Load(kCellPaths[i]);
            ASSERT_NE(texture, nullptr) << kCellPaths[i];
            cells_[i] = AverageColour(*texture);
        }
        const Texture blank = Load(kBlankPath);
        ASSERT_NE(blank, nullptr);
        blank_ = AverageColour(*blank);
        const Texture background = Load("BackGround/BackGround");
        ASSERT_NE(background, nullptr);
        background_ = AverageColour(*background);
    }

    std::array<Linear, 4> cells_{};
    Linear blank_{};
    Linear background_{};
};

TEST_F(CellColours, EveryPairStaysApartUnderEachKindOfColourVision) {
    for (const Vision& vision : kVisions) {
        for (std::size_t i = 0; i < cells_.size(); ++i) {
            for (std::size_t j = i + 1; j < cells_.size(); ++j) {
                const double d = Distance(ToOkLab(Simulate(vision, cells_[i])),
                                          ToOkLab(Simulate(vision, cells_[j])));
                EXPECT_GE(d, kClearlyDifferent)
                    << vision.name << ": " << kCellPaths[i] << " vs " << kCellPaths[j];
            }
        }
    }
}

// Lightness survives every colour-vision deficiency, so the empty cell is told apart by it.
TEST_F(CellColours, TheEmptyCellIsFarDarkerThanAnyColourUnderEachKindOfColourVision) {
    for (const Vision& vision : kVisions) {
        const Lab blank = ToOkLab(Simulate(vision, blank_));
        for (std::size_t i = 0; i < cells_.size(); ++i) {
            const Lab cell = ToOkLab(Simulate(vision, cells_[i]));
            EXPECT_GE(cell.l - blank.l, 2.0 * kClearlyDifferent)
                << vision.name << ": " << kCellPaths[i];
            EXPECT_GE(Distance(cell, blank), 2.0 * kClearlyDifferent)
                << vision.name << ": " << kCellPaths[i];
        }
    }
}

TEST_F(CellColours, TheBackgroundIsDarkerThanTheEmptyCellAndEveryColour) {
    const double background = ToOkLab(background_).l;
    EXPECT_LT(background, ToOkLab(blank_).l);
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        EXPECT_GE(ToOkLab(cells_[i]).l - background, 3.0 * kClearlyDifferent) << kCellPaths[i];
    }
}

// Colour is never the only cue: each colour has a white glyph of its own shape, and the shapes
// stay different where the cells are smallest (28 units in the menu's stage preview).
TEST(CellGlyphs, EachColourHasItsOwnGlyphAlsoWhenShownSmall) {
    // Two glyphs may share at most this part of the pixels either of them covers.
    constexpr double kMaxShared = 0.8;
    for (const int size : {128, 28}) {
        std::array<std::vector<bool>, 4> masks;
        for (std::size_t i = 0; i < kCellPaths.size(); ++i) {
            const Texture texture = Load(kCellPaths[i]);
            ASSERT_NE(texture, nullptr) << kCellPaths[i];
            masks[i] = GlyphMask(Shrink(*texture, size));
            const double area = static_cast<double>(Count(masks[i])) / (size * size);
            // Big enough to see, small enough to leave the colour the larger part of the cell.
            EXPECT_GE(area, 0.05) << kCellPaths[i] << " at " << size;
            EXPECT_LE(area, 0.3) << kCellPaths[i] << " at " << size;
        }
        for (std::size_t i = 0; i < masks.size(); ++i) {
            for (std::size_t j = i + 1; j < masks.size(); ++j) {
                const Overlap overlap = Compare(masks[i], masks[j]);
                ASSERT_GT(overlap.either, 0);
                EXPECT_LE(static_cast<double>(overlap.both) / overlap.either, kMaxShared)
                    << kCellPaths[i] << " vs " << kCellPaths[j] << " at " << size;
            }
        }
    }
}

// The frame lies over a fading cell: it must show the cell through its middle.
TEST(EffectPictures, TheDeleteFrameIsBrightAtItsEdgeAndClearInTheMiddle) {
    const Texture frame = Load("Effect/DeleteFrame");
    ASSERT_NE(frame, nullptr);
    const int w = frame->width;
    const int h = frame->height;
    for (int y = h / 4; y < h * 3 / 4; ++y) {
        for (int x = w / 4; x < w * 3 / 4; ++x) {
            ASSERT_EQ(At(*frame, x, y).a, 0) << x << "," << y;
        }
    }
    int brightest = 0;
    for (int x = 0; x < w / 4; ++x) {
        brightest = std::max(brightest, At(*frame, x, h / 2).a);
    }
    EXPECT_GE(brightest, 250);
}

// White everywhere so that the tint alone colours it, solid in the middle, fading with the
// distance from it, and gone at the rim so that no square edge shows.
TEST(EffectPictures, TheSoftPointIsAWhiteDotFadingToNothing) {
    const Texture dot = Load("Effect/SoftPoint");
    ASSERT_NE(dot, nullptr);
    const int w = dot->width;
    const int h = dot->height;
    EXPECT_GE(At(*dot, w / 2, h / 2).a, 250);
    for (const auto& [x, y] :
         std::array<std::array<int, 2>, 4>{{{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}}) {
        EXPECT_EQ(At(*dot, x, y).a, 0) << x << "," << y;
    }
    int previous = 256;
    for (int x = w / 2; x < w; ++x) {
        const Pixel p = At(*dot, x, h / 2);
        EXPECT_LE(p.a, previous) << x;
        previous = p.a;
    }
    EXPECT_EQ(At(*dot, w - 1, h / 2).a, 0);
    for (int y = 0; y < h; y += 7) {
        for (int x = 0; x < w; x += 7) {
            const Pixel p = At(*dot, x, y);
            ASSERT_EQ(std::min({p.r, p.g, p.b}), 255) << x << "," << y;
        }
    }
}

TEST(Assets, TheBackgroundIsOpaqueEverywhere) {
    const Texture background = Load("BackGround/BackGround");
    ASSERT_NE(background, nullptr);
    for (int y = 0; y < background->height; ++y) {
        for (int x = 0; x < background->width; ++x) {
            ASSERT_EQ(At(*background, x, y).a, 255) << x << "," << y;
        }
    }
}

}  // namespace
