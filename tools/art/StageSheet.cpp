// Drawing the stage sheet: pictures and glyphs are shrunk by averaging their pixels, and laid
// over a dark background with straight-alpha blending.
#include "tools/art/StageSheet.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/render/GlyphAtlas.hpp"
#include "game/rules/GameDefines.hpp"

namespace art {
namespace {

using PANEL_TYPE = game::GameDefines::PANEL_TYPE;

// Ten tiles to a row, so one row holds stages 0-9, the next 10-19. Every position below follows
// from these sizes; changing one moves the whole sheet consistently.
constexpr int kColumns = 10;
constexpr int kCellPixels = 18;
// Used as both width and height of a drawn field, so it relies on a field having as many rows as
// columns.
constexpr int kFieldPixels = kCellPixels * game::GameDefines::FieldColummCount;
constexpr int kLabelPixels = 24;
constexpr int kGap = 16;
constexpr int kMargin = 24;
constexpr int kTitlePixels = 44;
// The distance from one tile's corner to the next, trailing gap included: with six columns of 18
// pixels a field is 108 wide, so tiles repeat every 124 pixels across and 148 down.
constexpr int kTilePitchX = kFieldPixels + kGap;
constexpr int kTilePitchY = kLabelPixels + kFieldPixels + kGap;

// Straight alpha with channels in 0..1; the 8-bit conversion happens only when a pixel is stored.
struct Colour {
    float r = 0.0F;
    float g = 0.0F;
    float b = 0.0F;
    float a = 1.0F;
};

constexpr Colour kBackground{0.09F, 0.11F, 0.17F, 1.0F};
constexpr Colour kFieldBack{0.16F, 0.20F, 0.30F, 1.0F};
constexpr Colour kFixed{0.02F, 0.02F, 0.04F, 1.0F};
constexpr Colour kFixedHatch{0.45F, 0.48F, 0.56F, 1.0F};
constexpr Colour kNumberText{0.95F, 0.95F, 0.97F, 1.0F};
// The title writes its words "number" and "target" in the same two colours as the labels, which
// makes it the legend.
constexpr Colour kTargetText{0.98F, 0.80F, 0.35F, 1.0F};

// An opaque canvas that owns its texture. All drawing ends in Over, which does the clipping and
// blending, so callers may pass boxes that reach past the edge.
class Sheet {
public:
    Sheet(int width, int height) : texture_{width, height, {}} {
        texture_.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                               4);
        // Resizing leaves every byte zero, alpha included. The opaque fill replaces that, and
        // later blending counts on an opaque pixel underneath.
        Fill(0, 0, width, height, kBackground);
    }

    // Lays `c` over the pixel with straight-alpha blending.
    void Over(int x, int y, Colour c) {
        // Clipping has to come before the index is computed, since a negative coordinate would
        // wrap when cast to size_t.
        if (x < 0 || y < 0 || x >= texture_.width || y >= texture_.height || c.a <= 0.0F) {
            return;
        }
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(texture_.width) +
             static_cast<std::size_t>(x)) *
            4;
        const std::array<float, 3> over{c.r, c.g, c.b};
        for (std::size_t k = 0; k < 3; ++k) {
            const float under = texture_.pixels[i + k] / 255.0F;
            // Plain interpolation is enough because the pixel below is opaque. White at alpha 0.5
            // over a stored 51 (0.2) gives 0.6, stored as 153.
            const float mixed = under + (over[k] - under) * std::clamp(c.a, 0.0F, 1.0F);
            texture_.pixels[i + k] = static_cast<std::uint8_t>(std::lround(mixed * 255.0F));
        }
        texture_.pixels[i + 3] = 255;
    }

    void Fill(int x, int y, int width, int height, Colour c) {
        for (int py = y; py < y + height; ++py) {
            for (int px = x; px < x + width; ++px) {
                Over(px, py, c);
            }
        }
    }

    // Draws the part (u0, v0)-(u1, v1) of `picture` (texture coordinates, v down) shrunk or
    // grown into the box, each pixel the average of the picture pixels it covers.
    void Picture(const engine::Texture& picture, float u0, float v0, float u1, float v1, float x,
                 float y, float width, float height, Colour tint) {
        // Rounding outwards takes in partly covered pixels. A box at x 10.5 and 2 wide visits
        // pixels 10, 11 and 12, which it covers by 0.5, 1 and 0.5.
        const int left = static_cast<int>(std::floor(x));
        const int top = static_cast<int>(std::floor(y));
        const int right = static_cast<int>(std::ceil(x + width));
        const int bottom = static_cast<int>(std::ceil(y + height));
        for (int py = top; py < bottom; ++py) {
            for (int px = left; px < right; ++px) {
                // The covered part of the destination pixel, in the box's 0..1 coordinates.
                const float fx0 = std::max((px - x) / width, 0.0F);
                const float fx1 = std::min((px + 1 - x) / width, 1.0F);
                const float fy0 = std::max((py - y) / height, 0.0F);
                const float fy1 = std::min((py + 1 - y) / height, 1.0F);
                if (fx1 <= fx0 || fy1 <= fy0) {
                    continue;
                }
                // The fractions times the box size give the covered area in destination pixels. It
                // scales the alpha below, so glyphs at fractional positions keep soft edges; the
                // cap at 1 absorbs float rounding.
                const float cover = (fx1 - fx0) * (fy1 - fy0) * width * height;
                Colour c = Average(picture, u0 + (u1 - u0) * fx0, v0 + (v1 - v0) * fy0,
                                   u0 + (u1 - u0) * fx1, v0 + (v1 - v0) * fy1);
                c.r *= tint.r;
                c.g *= tint.g;
                c.b *= tint.b;
                c.a *= tint.a * std::min(cover, 1.0F);
                Over(px, py, c);
            }
        }
    }

    // Moves the pixels out, so this must be the last use of the sheet.
    engine::Texture Take() { return std::move(texture_); }

private:
    // The alpha-weighted mean colour of the picture over a rectangle of texture coordinates.
    static Colour Average(const engine::Texture& picture, float u0, float v0, float u1, float v1) {
        const int x0 = std::clamp(static_cast<int>(u0 * picture.width), 0, picture.width - 1);
        // The end is exclusive and at least one past the start, so even when enlarging, one texel
        // is read and the count is never zero. For a picture 64 wide shrunk to 18 pixels, the
        // first pixel spans 0 to 3.56 and reads texels 0-3.
        const int x1 =
            std::clamp(static_cast<int>(std::ceil(u1 * picture.width)), x0 + 1, picture.width);
        const int y0 = std::clamp(static_cast<int>(v0 * picture.height), 0, picture.height - 1);
        const int y1 =
            std::clamp(static_cast<int>(std::ceil(v1 * picture.height)), y0 + 1, picture.height);
        double r = 0.0;
        double g = 0.0;
        double b = 0.0;
        double a = 0.0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const std::size_t i =
                    (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                     static_cast<std::size_t>(x)) *
                    4;
                const double alpha = picture.pixels[i + 3] / 255.0;
                // Weighting by alpha keeps the hidden colour of transparent texels out of the
                // mean: one opaque white and one clear black texel average to white at alpha 0.5,
                // not to grey.
                r += picture.pixels[i] / 255.0 * alpha;
                g += picture.pixels[i + 1] / 255.0 * alpha;
                b += picture.pixels[i + 2] / 255.0 * alpha;
                a += alpha;
            }
        }
        const double count = static_cast<double>((x1 - x0) * (y1 - y0));
        // A fully transparent area has no mean colour, and dividing by its alpha sum would be a
        // division by zero. Over drops the result.
        if (a <= 0.0) {
            return {0.0F, 0.0F, 0.0F, 0.0F};
        }
        // Colour is divided by the alpha sum to make it straight again, alpha by the number of
        // texels.
        return {static_cast<float>(r / a), static_cast<float>(g / a), static_cast<float>(b / a),
                static_cast<float>(a / count)};
    }

    engine::Texture texture_;
};

// Text with its baseline at `baseline`, starting at `x`; returns the pen's end.
float Text(Sheet& sheet, const engine::GlyphAtlas& font, std::string_view text, float x,
           float baseline, float pixelHeight, Colour colour) {
    const float scale = pixelHeight / font.PixelHeight();
    const engine::Texture& atlas = *font.AtlasTexture();
    char32_t previous = 0;
    for (const char c : text) {
        // Each char is taken as one code point, so the text must be plain ASCII.
        const auto codepoint = static_cast<char32_t>(c);
        if (previous != 0) {
            x += font.Kerning(previous, codepoint) * scale;
        }
        const auto& glyph = font.Find(codepoint);
        // A glyph without a box, as a space may be, only advances the pen; Picture would divide by
        // its zero size.
        if (glyph.box.width > 0.0F && glyph.box.height > 0.0F) {
            // Glyph boxes are measured upwards from the baseline while the sheet's y runs down, so
            // the top is the baseline minus the box's upper edge. With box y -2, height 10 and
            // scale 0.5, a baseline of 40 puts the glyph from 36 to 41.
            sheet.Picture(atlas, glyph.uvBottomLeft.x, glyph.uvTopRight.y, glyph.uvTopRight.x,
                          glyph.uvBottomLeft.y, x + glyph.box.x * scale,
                          baseline - (glyph.box.y + glyph.box.height) * scale,
                          glyph.box.width * scale, glyph.box.height * scale, colour);
        }
        x += glyph.advance * scale;
        previous = codepoint;
    }
    return x;
}

// Must add up kerning and advances just as Text does, or right-aligned targets would miss the
// field's edge.
float TextWidth(const engine::GlyphAtlas& font, std::string_view text, float pixelHeight) {
    float width = 0.0F;
    char32_t previous = 0;
    for (const char c : text) {
        const auto codepoint = static_cast<char32_t>(c);
        width += (previous != 0 ? font.Kerning(previous, codepoint) : 0.0F) +
                 font.Find(codepoint).advance;
        previous = codepoint;
    }
    return width * pixelHeight / font.PixelHeight();
}

// A fixed cell takes nothing and the game shows nothing there: a dark hole, hatched so that it
// does not read as an empty cell.
void FixedCell(Sheet& sheet, int x, int y) {
    sheet.Fill(x, y, kCellPixels, kCellPixels, kFixed);
    // Strokes two pixels wide, repeating every six, start on the bottom edge and climb to the
    // right. The inner bound stops them at the cell's right edge: d = 12 runs six pixels, from
    // column 12 to 17.
    for (int d = 0; d < kCellPixels; ++d) {
        if (d % 6 < 2) {
            for (int k = 0; k + d < kCellPixels; ++k) {
                sheet.Over(x + d + k, y + kCellPixels - 1 - k, kFixedHatch);
            }
        }
    }
}

}  // namespace

std::optional<engine::Texture> DrawStageSheet(const game::StageTable& table,
                                              const engine::Resources& resources,
                                              std::string& error) {
    const auto font = engine::GlyphAtlas::LoadPackaged(resources);
    std::array<std::shared_ptr<const engine::Texture>, 5> cells{};
    // The order matters: the colours sit at the position GameDefines::Index gives them, and the
    // blank picture comes last, at 4.
    constexpr std::array<std::string_view, 5> kCellPaths{"PanelImage/_0/_0", "PanelImage/_0/_1",
                                                         "PanelImage/_0/_2", "PanelImage/_0/_3",
                                                         "PanelImage/Blank"};
    for (std::size_t k = 0; k < cells.size(); ++k) {
        cells[k] = resources.LoadTexture(kCellPaths[k]);
        if (!cells[k]) {
            error = std::string(kCellPaths[k]) + ": missing or not a picture";
            return std::nullopt;
        }
    }
    // Checked before the first dereference of the font; a missing cell picture is reported ahead
    // of a missing font.
    if (!font) {
        error = std::string(engine::GlyphAtlas::kFontPath) + ": missing or not a font";
        return std::nullopt;
    }

    const int count = static_cast<int>(table.stages.size());
    // Rounds up so that a part-filled last row gets its space: 25 stages need 3 rows.
    const int rows = (count + kColumns - 1) / kColumns;
    // The last tile needs no gap after it, hence the subtraction. Three rows give a sheet of 1272
    // by 520.
    Sheet sheet(2 * kMargin + kColumns * kTilePitchX - kGap,
                kTitlePixels + 2 * kMargin + rows * kTilePitchY - kGap);
    float x = static_cast<float>(kMargin);
    // Each call continues at the pen position the last one returned; the spaces inside the strings
    // separate the parts.
    x = Text(sheet, *font, "Stages ", x, kMargin + 22.0F, 24.0F, kNumberText);
    x = Text(sheet, *font, "0-" + std::to_string(count - 1), x, kMargin + 22.0F, 24.0F,
             kNumberText);
    x = Text(sheet, *font, "  number", x, kMargin + 22.0F, 24.0F, kNumberText);
    Text(sheet, *font, "  target", x, kMargin + 22.0F, 24.0F, kTargetText);

    for (int s = 0; s < count; ++s) {
        // Stage 23 lands in column 3 of row 2, at left 396 and top 364.
        const int left = kMargin + (s % kColumns) * kTilePitchX;
        const int top = kTitlePixels + kMargin + (s / kColumns) * kTilePitchY;
        const float baseline = static_cast<float>(top + kLabelPixels - 7);
        Text(sheet, *font, std::to_string(s), static_cast<float>(left), baseline, 18.0F,
             kNumberText);
        const std::string target = std::to_string(game::GameDefines::GetTargetScore(s));
        // Starting one text width before the field's right edge aligns the target with it.
        Text(sheet, *font, target,
             static_cast<float>(left + kFieldPixels) - TextWidth(*font, target, 18.0F), baseline,
             18.0F, kTargetText);

        const int fieldTop = top + kLabelPixels;
        sheet.Fill(left, fieldTop, kFieldPixels, kFieldPixels, kFieldBack);
        const auto& panels = table.stages[static_cast<std::size_t>(s)].panels;
        for (int i = 0; i < game::GameDefines::FieldSize; ++i) {
            const int cx = left + (i % game::GameDefines::FieldColummCount) * kCellPixels;
            const int cy = fieldTop + (i / game::GameDefines::FieldColummCount) * kCellPixels;
            // A stage listing fewer panels than the field has cells is drawn with blanks for the
            // rest.
            const PANEL_TYPE type = static_cast<std::size_t>(i) < panels.size()
                                        ? panels[static_cast<std::size_t>(i)]
                                        : PANEL_TYPE::_BLANK;
            if (type == PANEL_TYPE::_CANTDELETE) {
                FixedCell(sheet, cx, cy);
                continue;
            }
            const std::size_t picture =
                type == PANEL_TYPE::_BLANK ? 4 : game::GameDefines::Index(type);
            // A type with no picture of its own leaves the field's background showing.
            if (picture >= cells.size()) {
                continue;
            }
            sheet.Picture(*cells[picture], 0.0F, 0.0F, 1.0F, 1.0F, static_cast<float>(cx),
                          static_cast<float>(cy), kCellPixels, kCellPixels,
                          {1.0F, 1.0F, 1.0F, 1.0F});
        }
    }
    return sheet.Take();
}

}  // namespace art
