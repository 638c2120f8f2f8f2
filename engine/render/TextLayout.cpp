/*
 * Turns a string into placed boxes for its visible glyphs, in two passes over its lines. The first
 * pass finds the widest line and the line count, from which one scale for the whole text follows;
 * the second aligns each line and appends its glyphs. Measuring and placing share one pen walk, so
 * a line is aligned by the same width its glyphs are stepped through. The walk works in baked
 * pixels, and the scale is applied only when a box is written.
 */
#include "engine/render/TextLayout.hpp"

#include <algorithm>

namespace engine {
namespace {

// A trailing break yields a last empty line: "a\n" visits "a" and then "", so it counts as two
// lines.
template <class Visit>
void ForEachLine(std::string_view text, Visit&& visit) {
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        visit(text.substr(start,
                          end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            return;
        }
        start = end + 1;
    }
}

// Pen steps along a line: kerning with the previous character, then the glyph's advance.
template <class Visit>
float WalkLine(const GlyphAtlas& atlas, std::string_view line, Visit&& visit) {
    float pen = 0.0F;
    char32_t previous = 0;
    for (std::size_t at = 0; at < line.size();) {
        const char32_t codepoint = NextCodepoint(line, at);
        // Skipped before previous is updated, so "\r\n" breaks draw no fallback glyph and do not
        // disturb kerning.
        if (codepoint == U'\r') {
            continue;
        }
        if (previous != 0) {
            pen += atlas.Kerning(previous, codepoint);
        }
        const GlyphAtlas::Glyph& glyph = atlas.Find(codepoint);
        visit(glyph, pen);
        pen += glyph.advance;
        previous = codepoint;
    }
    return pen;
}

}  // namespace

float MeasureLine(const GlyphAtlas& atlas, std::string_view line) {
    return WalkLine(atlas, line, [](const GlyphAtlas::Glyph&, float) {});
}

TextLayoutResult LayOutText(const GlyphAtlas& atlas, std::string_view text, float fontSize,
                            Rect rect, Text::Align alignment, std::vector<PlacedGlyph>& out) {
    TextLayoutResult result;
    if (text.empty() || fontSize <= 0.0F || atlas.PixelHeight() <= 0.0F) {
        return result;
    }
    float widest = 0.0F;
    ForEachLine(text, [&](std::string_view line) {
        widest = std::max(widest, MeasureLine(atlas, line));
        ++result.lineCount;
    });
    float scale = fontSize / atlas.PixelHeight();
    // With 64 baked pixels and fontSize 32 the scale is 0.5; a widest line of 400 would take 200,
    // so a rect 100 wide lowers the scale to 0.25 and the line height to 16.
    if (widest * scale > rect.width) {
        scale = std::max(rect.width, 0.0F) / widest;
    }
    const float lineHeight = atlas.PixelHeight() * scale;
    result.fontSize = lineHeight;
    if (scale <= 0.0F) {
        return result;
    }

    const float blockTop =
        rect.y + rect.height * 0.5F + static_cast<float>(result.lineCount) * lineHeight * 0.5F;
    float baseline = blockTop - atlas.Ascent() * scale;
    ForEachLine(text, [&](std::string_view line) {
        const float width = MeasureLine(atlas, line) * scale;
        float left = rect.x;
        if (alignment == Text::Align::Center) {
            left += (rect.width - width) * 0.5F;
        } else if (alignment == Text::Align::Right) {
            left += rect.width - width;
        }
        WalkLine(atlas, line, [&](const GlyphAtlas::Glyph& glyph, float pen) {
            // A glyph without an area, such as a space, is not stored, but WalkLine still adds its
            // advance.
            if (glyph.box.width <= 0.0F || glyph.box.height <= 0.0F) {
                return;
            }
            out.push_back({&glyph,
                           {left + (pen + glyph.box.x) * scale, baseline + glyph.box.y * scale,
                            glyph.box.width * scale, glyph.box.height * scale}});
        });
        baseline -= lineHeight;
    });
    return result;
}

}  // namespace engine
