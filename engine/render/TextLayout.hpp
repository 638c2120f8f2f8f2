// Text layout over the glyph atlas: lines broken at "\n" and, where a line is wider than the
// rect, at the places BreakLines allows; each line aligned horizontally in the rect, the block of
// lines centred vertically. A text that still overflows the rect (a word wider than it, more
// lines than it holds) shrinks until it fits, so texts are never clipped.
#pragma once

#include <string_view>

#include <vector>
#include "engine/core/FunctionRef.hpp"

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

// The lines of text, each no wider than maxWidth where a break allows it, given each
// character's advance: a line always ends at "\n"; past maxWidth it ends at its last space (the
// space dropped) or between two characters of which one is CJK (Han, kana, their punctuation,
// full-width forms), never before closing punctuation ("、。」）!" and the like) nor after opening
// punctuation ("「（"). Korean and Latin words break only at spaces. A run with no break in it
// stays whole, wider than maxWidth.
std::vector<std::string_view> BreakLines(std::string_view text, float maxWidth,
                                         FunctionRef<float(char32_t)> advance);

}  // namespace engine
