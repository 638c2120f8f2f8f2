#include "engine/render/TextLayout.hpp"

#include <algorithm>

namespace engine {
namespace {

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

// No line starts with these: closing marks, and the small kana and marks that lean on the
// character before them.
bool IsClosing(char32_t c) {
    constexpr std::u32string_view kClosing =
        U"、。，．）」』】〉》］｝！？"
        U"：；ー・っゃゅょッャュョぁぃ"
        U"ぅぇぉァィゥェォ),.!?:;%…";
    return kClosing.find(c) != std::u32string_view::npos;
}

// No line ends with these.
bool IsOpening(char32_t c) {
    constexpr std::u32string_view kOpening = U"（「『【〈《［｛(";
    return kOpening.find(c) != std::u32string_view::npos;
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

std::vector<std::string_view> BreakLines(std::string_view text, float maxWidth,
                                         FunctionRef<float(char32_t)> advance) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0;;) {
        // The latest place the line may end, where the next one would start, and whether it
        // ended at a "\n" or was cut past maxWidth.
        std::size_t end = std::string_view::npos;
        std::size_t next = 0;
        bool newline = false;
        bool cut = false;
        float width = 0.0F;
        char32_t previous = 0;
        for (std::size_t at = start; at < text.size();) {
            const std::size_t here = at;
            const char32_t c = NextCodepoint(text, at);
            if (c == U'\n') {
                end = here;
                next = at;
                newline = true;
                break;
            }
            if (c == U' ') {
                end = here;
                next = at;
            } else if (previous != 0 && previous != U' ' && (IsCjk(previous) || IsCjk(c)) &&
                       !IsClosing(c) && !IsOpening(previous)) {
                end = here;
                next = here;
            }
            width += advance(c);
            if (width > maxWidth && end != std::string_view::npos && end > start) {
                cut = true;
                break;
            }
            previous = c;
        }
        if (!newline && !cut) {
            lines.push_back(text.substr(start));
            return lines;
        }
        std::size_t last = end;
        while (cut && last > start && text[last - 1] == ' ') {
            --last;
        }
        lines.push_back(text.substr(start, last - start));
        start = next;
        while (cut && start < text.size() && text[start] == ' ') {
            ++start;
        }
    }
}

TextLayoutResult LayOutText(const GlyphAtlas& atlas, std::string_view text, float fontSize,
                            Rect rect, Text::Align alignment, std::vector<PlacedGlyph>& out) {
    TextLayoutResult result;
    if (text.empty() || fontSize <= 0.0F || atlas.PixelHeight() <= 0.0F) {
        return result;
    }
    const auto advance = [&atlas](char32_t c) { return atlas.Find(c).advance; };
    // The text's own lines, as written: a box may be designed shorter than they are, and they
    // keep their size there.
    const std::vector<std::string_view> written = BreakLines(text, 1e30F, advance);
    const float room = std::max(rect.height, static_cast<float>(written.size()) * fontSize);
    // Each size from the designed one down: the lines broken for its width, taken once they fit
    // across and down; past the smallest tried, the written lines shrunk to the width.
    const float designed = fontSize / atlas.PixelHeight();
    const auto widestOf = [&atlas](const std::vector<std::string_view>& of) {
        float widest = 0.0F;
        for (const std::string_view line : of) {
            widest = std::max(widest, MeasureLine(atlas, line));
        }
        return widest;
    };
    const auto fits = [&](const std::vector<std::string_view>& of, float widest, float scale) {
        return widest * scale <= rect.width &&
               static_cast<float>(of.size()) * atlas.PixelHeight() * scale <= room + 0.01F;
    };
    float scale = designed;
    std::vector<std::string_view> lines;
    bool fitted = false;
    for (int step = 0; step < 24 && !fitted; ++step, scale *= 0.92F) {
        lines = BreakLines(text, std::max(rect.width, 0.0F) / scale, advance);
        fitted = fits(lines, widestOf(lines), scale);
    }
    if (fitted) {
        scale /= 0.92F;
    } else {
        lines = written;
        const float widest = widestOf(lines);
        scale = widest * designed > rect.width ? std::max(rect.width, 0.0F) / widest : designed;
    }
    result.lineCount = lines.size();
    const float lineHeight = atlas.PixelHeight() * scale;
    result.fontSize = lineHeight;
    if (scale <= 0.0F) {
        return result;
    }

    const float blockTop =
        rect.y + rect.height * 0.5F + static_cast<float>(result.lineCount) * lineHeight * 0.5F;
    float baseline = blockTop - atlas.Ascent() * scale;
    for (const std::string_view line : lines) {
        const float width = MeasureLine(atlas, line) * scale;
        float left = rect.x;
        if (alignment == Text::Align::Center) {
            left += (rect.width - width) * 0.5F;
        } else if (alignment == Text::Align::Right) {
            left += rect.width - width;
        }
        WalkLine(atlas, line, [&](const GlyphAtlas::Glyph& glyph, float pen) {
            if (glyph.box.width <= 0.0F || glyph.box.height <= 0.0F) {
                return;
            }
            out.push_back({&glyph,
                           {left + (pen + glyph.box.x) * scale, baseline + glyph.box.y * scale,
                            glyph.box.width * scale, glyph.box.height * scale}});
        });
        baseline -= lineHeight;
    }
    return result;
}

}  // namespace engine
