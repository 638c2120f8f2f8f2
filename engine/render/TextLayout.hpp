// Text layout over the glyph atlas: lines broken at "\n", each aligned horizontally in the
// rect, the block of lines centred vertically. A text whose widest line would overflow the rect
// is shrunk until it fits, so texts are never clipped.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/GlyphAtlas.hpp"
#include "engine/ui/Text.hpp"

namespace engine {

struct PlacedGlyph {
    const GlyphAtlas::Glyph* glyph = nullptr;
    // In the units of the rect the text was laid out in.
    Rect box;
};

struct TextLayoutResult {
    // The line height used: the font size, or less when the text had to shrink.
    float fontSize = 0.0F;
    std::size_t lineCount = 0;
};

// Appends the visible glyphs of text to out. fontSize is the height of a line, rect the area in
// the same units (origin bottom-left).
TextLayoutResult LayOutText(const GlyphAtlas& atlas, std::string_view text, float fontSize,
                            Rect rect, Text::Align alignment, std::vector<PlacedGlyph>& out);

// The advance width of one line (no "\n") at the baked size.
float MeasureLine(const GlyphAtlas& atlas, std::string_view line);

}  // namespace engine
