// The look of the game. Cells are Okabe-Ito colours that stay apart for colour-blind players,
// each with its own white glyph so that colour is never the only cue; everything around them
// is dim and blue so that the cells stand out. Pictures the game tints (frame, dot, slot,
// buttons, panel) are drawn white or nearly so.
#include "game/art/Pictures.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/art/Raster.hpp"
#include "game/art/Shapes.hpp"

namespace game::art {
namespace {

// Every picture draws the rows it is asked for, so that one that waits can be drawn a band at a
// time between frames.
using Rows = engine::PictureRows;

constexpr Rgb kWhite{1.0F, 1.0F, 1.0F};
constexpr Rgb kBlack{0.0F, 0.0F, 0.0F};

// Cells are drawn at 128 and shown from 150 (the field) down to 28 (the menu's preview); the
// power of two keeps mipmapping possible on WebGL 1.
constexpr int kCell = 128;
constexpr Vec kCellCentre{64.0F, 64.0F};
// The margin leaves a gap between neighbouring cells and room for the shadow.
constexpr Vec kTileHalf{59.0F, 59.0F};
constexpr float kTileRadius = 20.0F;

float Tile(Vec p) {
    return RoundedBox(p, kCellCentre, kTileHalf, kTileRadius);
}

// Inside this box the tile's distance is below -kTileRadius: no edge effect reaches it.
constexpr Box kTileMiddle{25, 25, 103, 103};
// The glyphs and their halos lie inside this box.
constexpr Box kGlyphBox{24, 24, 104, 104};

enum class Glyph { kCircle, kTriangle, kSquare, kDiamond };

// About the same weight each, and large enough to read at 28 pixels.
float GlyphShape(Glyph glyph, Vec p) {
    switch (glyph) {
        case Glyph::kCircle:
            // Open, or it reads as the square once shrunk.
            return Outline(Circle(p, kCellCentre, 21.0F), 6.0F);
        case Glyph::kTriangle:
            return Triangle(p, {kCellCentre.x, kCellCentre.y + 1.0F}, 32.0F, 3.0F);
        case Glyph::kSquare:
            return RoundedBox(p, kCellCentre, {22.0F, 22.0F}, 5.0F);
        case Glyph::kDiamond:
            return RoundedBox(Turn45(p, kCellCentre), kCellCentre, {22.0F, 22.0F}, 4.0F);
    }
    return 1.0F;
}

// A soft dark shadow under a tile, offset down, inside the cell's margin. The tile is opaque
// over its middle, so no shadow is laid there.
void PaintTileShadow(Raster& raster, float alpha) {
    raster.Paint(raster.Whole(), kTileMiddle, [alpha](Vec p) {
        const float d = RoundedBox({p.x, p.y - 2.0F}, kCellCentre, kTileHalf, kTileRadius);
        return Rgba{kBlack, alpha * (1.0F - SmoothStep(-1.0F, 4.0F, d))};
    });
}

engine::Texture Cell(unsigned hex, Glyph glyph, Rows rows) {
    const Rgb colour = Hex(hex);
    Raster raster(kCell, kCell, {colour, 0.0F}, rows);
    PaintTileShadow(raster, 0.35F);

    const Rgb top = Mix(colour, kWhite, 0.12F);
    const Rgb bottom = Mix(colour, kBlack, 0.14F);
    raster.Paint([&](Vec p) {
        return Rgba{Mix(top, bottom, p.y / static_cast<float>(kCell)), Coverage(Tile(p))};
    });
    // A dark rim keeps the tile's edge crisp on any background, and a light band inside its
    // upper edge gives it some relief.
    raster.Fill(
        raster.Whole(), kTileMiddle, [](Vec p) { return Outline(Tile(p) + 1.5F, 1.5F); },
        Mix(colour, kBlack, 0.3F), 0.9F);
    raster.Paint({0, 0, kCell, 48}, kTileMiddle, [](Vec p) {
        const float upper = Clamp01(1.0F - p.y / 48.0F);
        return Rgba{kWhite, 0.35F * upper * Coverage(Outline(Tile(p) + 4.0F, 1.0F))};
    });

    // The dark halo lets the white glyph read on the light colours too.
    raster.Fill(
        kGlyphBox, [glyph](Vec p) { return GlyphShape(glyph, p) - 3.5F; },
        Mix(colour, kBlack, 0.55F), 0.6F);
    raster.Fill(
        kGlyphBox, [glyph](Vec p) { return GlyphShape(glyph, p); }, kWhite);
    return raster.ToTexture();
}

// A recess rather than a tile: darker at the top, no shadow, far darker than any colour.
engine::Texture Blank(Rows rows) {
    const Rgb fill = Hex(0x1E2438);
    Raster raster(kCell, kCell, {fill, 0.0F}, rows);
    raster.Paint([&](Vec p) {
        const Rgb shade = Mix(Hex(0x191E2F), Hex(0x222940), p.y / static_cast<float>(kCell));
        return Rgba{shade, Coverage(Tile(p))};
    });
    raster.Paint({0, 0, kCell, 40}, kTileMiddle, [](Vec p) {
        const float upper = Clamp01(1.0F - p.y / 40.0F);
        const float d = Tile(p);
        const float band = 1.0F - SmoothStep(0.0F, 8.0F, -d);
        return Rgba{kBlack, 0.3F * upper * band * Coverage(d)};
    });
    raster.Fill(
        raster.Whole(), kTileMiddle, [](Vec p) { return Outline(Tile(p) + 1.0F, 1.0F); },
        Hex(0x2E3753));
    return raster.ToTexture();
}

// A bright frame along the tile's edge with a glow that fades into the cell; the centre stays
// clear so that the fading cell shows through.
engine::Texture DeleteFrame(Rows rows) {
    Raster raster(kCell, kCell, {kWhite, 0.0F}, rows);
    raster.Paint(raster.Whole(), kTileMiddle, [](Vec p) {
        const float d = Tile(p);
        const float core = Coverage(Outline(d, 3.0F));
        const float inward = d < 0.0F ? 0.6F * (1.0F - SmoothStep(3.0F, 17.0F, -d)) : 0.0F;
        const float outward = d > 0.0F ? 0.6F * (1.0F - SmoothStep(3.0F, 4.5F, d)) : 0.0F;
        return Rgba{kWhite, std::max(core, std::max(inward, outward))};
    });
    return raster.ToTexture();
}

// White with a smooth radial fall-off to nothing at the rim. At the line ends it is drawn at
// a tenth of its size, about as wide as the line.
engine::Texture SoftPoint(Rows rows) {
    constexpr int kSize = 256;
    constexpr float kRadius = kSize * 0.5F;
    Raster raster(kSize, kSize, {kWhite, 0.0F}, rows);
    raster.Paint([](Vec p) {
        const float r = Clamp01(Length({p.x - kRadius, p.y - kRadius}) / kRadius);
        const float fall = 1.0F - r * r;
        return Rgba{kWhite, fall * fall};
    });
    return raster.ToTexture();
}

// The tray slot: a faint glassy rounded square under the piece.
engine::Texture SlotBackGround(Rows rows) {
    constexpr int kSize = 256;
    static constexpr Vec kCentre{kSize * 0.5F, kSize * 0.5F};
    const auto shape = [](Vec p) { return RoundedBox(p, kCentre, {124.0F, 124.0F}, 34.0F); };
    const Rgb tint = Hex(0xA8B8F0);
    Raster raster(kSize, kSize, {tint, 0.0F}, rows);
    raster.Paint([&](Vec p) {
        const float alpha = 0.13F - 0.05F * p.y / static_cast<float>(kSize);
        return Rgba{tint, alpha * Coverage(shape(p))};
    });
    // Inside 34 pixels (the corner radius) from the edge the outline is nothing.
    raster.Fill(
        raster.Whole(), {38, 38, kSize - 38, kSize - 38},
        [&](Vec p) { return Outline(shape(p) + 1.25F, 1.25F); }, Hex(0xB8C6F5), 0.32F);
    return raster.ToTexture();
}

// A calm night-blue portrait gradient, a little lighter behind the field, darker at the
// corners, with a few very faint large blurs. Laid out in 720 x 1280 design pixels and stored
// at `stored` times that: it is all soft, it is stretched to the screen anyway, and the ordered
// dither it needs against banding makes a full-size PNG several times larger. The desktop's
// copy is stored at half size; the browser's, drawn at start-up, at a sixteenth.
engine::Texture BackGround(float stored, bool dither, Rows rows) {
    constexpr float kDesignWidth = 720.0F;
    constexpr float kDesignHeight = 1280.0F;
    const float kStored = stored;
    const auto design = [kStored](Vec p) { return Vec{p.x / kStored, p.y / kStored}; };

    const Rgb top = Hex(0x1A2140);
    const Rgb bottom = Hex(0x0A0C18);
    Raster raster(static_cast<int>(kDesignWidth * kStored),
                  static_cast<int>(kDesignHeight * kStored), {top, 1.0F}, rows);
    raster.Paint([&](Vec p) {
        const float t = design(p).y / kDesignHeight;
        return Rgba{Mix(top, bottom, SmoothStep(0.0F, 1.0F, t)), 1.0F};
    });

    // Behind the field, which sits a little above the middle.
    constexpr Vec kFieldCentre{360.0F, 575.0F};
    raster.Paint([&](Vec p) {
        const Vec q = design(p);
        const float r = Clamp01(Length({q.x - kFieldCentre.x, q.y - kFieldCentre.y}) / 560.0F);
        const float fall = 1.0F - r * r;
        return Rgba{Hex(0x3A4C8E), 0.22F * fall * fall};
    });

    struct Blur {
        Vec centre;
        float radius;
    };
    constexpr std::array<Blur, 5> kBlurs{{
        {{110.0F, 170.0F}, 150.0F},
        {{640.0F, 300.0F}, 110.0F},
        {{70.0F, 980.0F}, 130.0F},
        {{600.0F, 1130.0F}, 170.0F},
        {{420.0F, 1240.0F}, 90.0F},
    }};
    for (const Blur& blur : kBlurs) {
        raster.Paint([&](Vec p) {
            const float d = Circle(design(p), blur.centre, blur.radius);
            return Rgba{Hex(0x7084D8), 0.05F * (1.0F - SmoothStep(-blur.radius * 0.6F, 8.0F, d))};
        });
    }

    raster.Darken([&](Vec p) {
        const Vec q = design(p);
        const float u = (q.x - kDesignWidth * 0.5F) / (kDesignWidth * 0.5F);
        const float v = (q.y - kDesignHeight * 0.5F) / (kDesignHeight * 0.5F);
        return 1.0F - 0.35F * SmoothStep(0.6F, 1.45F, Length({u * 0.9F, v}));
    });
    return raster.ToTexture(dither);
}

// The web app's icon, full bleed so that a launcher may cut it to any shape (a "maskable"
// icon keeps what matters inside the middle 80 %): a 3 x 3 block of cells on the night-blue
// ground, its middle row a line of one colour, as a clear would take it.
engine::Texture Icon(int size, Rows rows) {
    const float s = static_cast<float>(size);
    const Rgb ground = Hex(0x141A33);
    // Flat colours only: the page fetches the icon, and gradients cost bytes.
    Raster raster(size, size, {ground, 1.0F}, rows);
    constexpr std::array<unsigned, 9> kColours{0x56B4E9, 0x0072B2, 0xF0E442,  //
                                               0xD55E00, 0xD55E00, 0xD55E00,  //
                                               0x0072B2, 0xF0E442, 0x56B4E9};
    const float pitch = s * 0.19F;
    const float half = pitch * 0.44F;
    for (int i = 0; i < 9; ++i) {
        const Vec centre{s * 0.5F + pitch * static_cast<float>(i % 3 - 1),
                         s * 0.5F + pitch * static_cast<float>(i / 3 - 1)};
        raster.Fill(
            [&](Vec p) {
                return RoundedBox(p, centre, {half, half}, half * 0.33F);
            },
            Hex(kColours[static_cast<std::size_t>(i)]));
    }
    return raster.ToTexture();
}

// A push button at its own aspect (the engine stretches pictures, it does not 9-slice): a
// white face over a grey lip, so that the tint colours both and the lip reads as its side.
engine::Texture Button(int width, int height, Rows rows) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    constexpr float kInset = 4.0F;
    constexpr float kLip = 8.0F;
    const float radius = std::min(40.0F, h * 0.3F);
    const Vec half{w * 0.5F - kInset, h * 0.5F - kInset};
    const Vec faceHalf{half.x, half.y - kLip * 0.5F};
    const Vec faceCentre{w * 0.5F, h * 0.5F - kLip * 0.5F};

    // The face is opaque over its middle (a radius in from its edge): no lip is laid there.
    const auto faceInset = static_cast<int>(std::ceil(kInset + radius));
    const Box faceMiddle{faceInset, faceInset, width - faceInset,
                         height - faceInset - static_cast<int>(kLip)};

    Raster raster(width, height, {kWhite, 0.0F}, rows);
    raster.Fill(
        raster.Whole(), faceMiddle,
        [&](Vec p) {
            return RoundedBox(p, {w * 0.5F, h * 0.5F}, half, radius);
        },
        Scale(kWhite, 0.62F));
    raster.Paint([&](Vec p) {
        const float shade = 1.0F - 0.14F * Clamp01((p.y - kInset) / (h - 2.0F * kInset - kLip));
        return Rgba{Scale(kWhite, shade), Coverage(RoundedBox(p, faceCentre, faceHalf, radius))};
    });
    return raster.ToTexture();
}

// A plain rounded panel with a slightly lighter edge, for the result screen.
engine::Texture Panel(int width, int height, Rows rows) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const Vec centre{w * 0.5F, h * 0.5F};
    const Vec half{w * 0.5F - 2.0F, h * 0.5F - 2.0F};
    const auto shape = [&](Vec p) { return RoundedBox(p, centre, half, 36.0F); };

    Raster raster(width, height, {kWhite, 0.0F}, rows);
    raster.Paint([&](Vec p) {
        const float shade = 0.96F - 0.08F * p.y / h;
        return Rgba{Scale(kWhite, shade), Coverage(shape(p))};
    });
    // Inside 36 pixels (the corner radius) from the edge the outline is nothing.
    raster.Fill(
        raster.Whole(), {38, 38, width - 38, height - 38},
        [&](Vec p) { return Outline(shape(p) + 1.5F, 1.5F); }, kWhite);
    return raster.ToTexture();
}

// The distance to a stroke from a to b with round ends.
float Stroke(Vec p, Vec a, Vec b, float halfWidth) {
    const Vec ab{b.x - a.x, b.y - a.y};
    const Vec ap{p.x - a.x, p.y - a.y};
    const float t = Clamp01((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y));
    return Length({ap.x - ab.x * t, ap.y - ab.y * t}) - halfWidth;
}

// The mark beside a stage result's title, in a ring: a tick for a clear, a cross for a failure,
// so that the two differ in shape as well as in the colour the game tints them with.
enum class ResultMark { kClear, kFail };

constexpr float kMarkHalfWidth = 7.0F;

engine::Texture ResultTitleMark(ResultMark mark, Rows rows) {
    const auto shape = [mark](Vec p) {
        constexpr float kHalfWidth = kMarkHalfWidth;
        const float ring = Outline(Circle(p, kCellCentre, 54.0F), 5.0F);
        const float sign = mark == ResultMark::kClear
                               ? std::min(Stroke(p, {38.0F, 66.0F}, {56.0F, 84.0F}, kHalfWidth),
                                          Stroke(p, {56.0F, 84.0F}, {90.0F, 46.0F}, kHalfWidth))
                               : std::min(Stroke(p, {44.0F, 44.0F}, {84.0F, 84.0F}, kHalfWidth),
                                          Stroke(p, {84.0F, 44.0F}, {44.0F, 84.0F}, kHalfWidth));
        return std::min(ring, sign);
    };
    Raster raster(kCell, kCell, {kWhite, 0.0F}, rows);
    raster.Paint([&](Vec p) { return Rgba{kWhite, Coverage(shape(p))}; });
    return raster.ToTexture();
}

// The pictures the game shows, the same on every target.
constexpr std::array<engine::DrawnPicture, 14> kShown{{
    {"PanelImage/_0/_0", [](Rows rows) { return Cell(0xD55E00, Glyph::kCircle, rows); }},
    {"PanelImage/_0/_1", [](Rows rows) { return Cell(0x56B4E9, Glyph::kTriangle, rows); }},
    {"PanelImage/_0/_2", [](Rows rows) { return Cell(0xF0E442, Glyph::kSquare, rows); }},
    {"PanelImage/_0/_3", [](Rows rows) { return Cell(0x0072B2, Glyph::kDiamond, rows); }},
    {"PanelImage/Blank", Blank},
    {"UI/SlotBackGround", SlotBackGround},
    {"UI/ButtonLow", [](Rows rows) { return Button(560, 120, rows); }},
    // Not on the first frame (the menu's buttons, which come a few frames after it, result and
    // video windows and their buttons, clear effects): drawn after it.
    {"UI/Button", [](Rows rows) { return Button(460, 150, rows); }, engine::PictureSize{460, 150}},
    {"UI/ButtonWide", [](Rows rows) { return Button(560, 150, rows); },
     engine::PictureSize{560, 150}},
    {"UI/Panel", [](Rows rows) { return Panel(450, 550, rows); }, engine::PictureSize{450, 550}},
    {"Effect/DeleteFrame", DeleteFrame, engine::PictureSize{128, 128}},
    {"UI/ResultClear", [](Rows rows) { return ResultTitleMark(ResultMark::kClear, rows); },
     engine::PictureSize{128, 128}},
    {"UI/ResultFail", [](Rows rows) { return ResultTitleMark(ResultMark::kFail, rows); },
     engine::PictureSize{128, 128}},
    {"Effect/SoftPoint", SoftPoint, engine::PictureSize{256, 256}},
}};

engine::Texture DesktopBackGround(Rows rows) {
    return BackGround(0.5F, true, rows);
}

engine::Texture WebBackGround(Rows rows) {
    return BackGround(0.0625F, false, rows);
}

template <std::size_t N, std::size_t M>
constexpr std::array<engine::DrawnPicture, N + M> Join(
    const std::array<engine::DrawnPicture, N>& first,
    const std::array<engine::DrawnPicture, M>& second) {
    std::array<engine::DrawnPicture, N + M> both{};
    std::copy(first.begin(), first.end(), both.begin());
    std::copy(second.begin(), second.end(), both.begin() + N);
    return both;
}

// Beside the shown pictures, the desktop's background and the web version's own pictures: its
// background and the app icons its manifest names (served beside the page, never loaded).
constexpr auto kAll = Join(kShown, std::array<engine::DrawnPicture, 4>{{
                                       {"BackGround/BackGround", DesktopBackGround},
                                       {"Web/BackGround", WebBackGround},
                                       {"Web/Icon192", [](Rows rows) { return Icon(192, rows); }},
                                       {"Web/Icon512", [](Rows rows) { return Icon(512, rows); }},
                                   }});

constexpr auto kBrowser =
    Join(kShown, std::array<engine::DrawnPicture, 1>{{{"BackGround/BackGround", WebBackGround}}});

}  // namespace

std::span<const engine::DrawnPicture> AllPictures() {
    return kAll;
}

std::span<const engine::DrawnPicture> BrowserPictures() {
    return kBrowser;
}

}  // namespace game::art
