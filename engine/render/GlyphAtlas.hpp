// The glyph atlas texts are drawn from: the packaged font's glyphs baked once, at one large
// size, into a single texture, with the metrics that text layout needs. Coverage is kept in the
// alpha of white pixels, so a glyph tints like any other textured quad and one shader serves all.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/io/Texture.hpp"

namespace engine {

class Resources;

class GlyphAtlas {
public:
    static constexpr std::string_view kFontPath = "Font/DejaVuSans";
    static constexpr float kBakedPixelHeight = 64.0F;
    // Drawn for every character the atlas lacks.
    static constexpr char32_t kFallback = U'?';

    struct Glyph {
        // The glyph's box relative to the pen on the baseline, in baked pixels, y up.
        Rect box;
        // Texture coordinates of the box's bottom-left and top-right corners (v = 0 is the
        // texture's top row).
        Vec2 uvBottomLeft;
        Vec2 uvTopRight;
        float advance = 0.0F;
    };

    // ASCII 32-126, "…", "—" and "·" baked from a TrueType or OpenType (CFF) font, and the
    // characters of `more` (UTF-8: a language's letters, in rising order, one out of order
    // passed over) the font has; none when the bytes are not a font that has the first ones, or
    // the glyphs do not fit one 2048 x 2048 texture.
    static std::optional<GlyphAtlas> Bake(std::span<const std::uint8_t> font,
                                          float pixelHeight = kBakedPixelHeight,
                                          std::string_view more = {});
    // The packaged font; nullptr when it is missing or unreadable.
    static std::shared_ptr<const GlyphAtlas> LoadPackaged(const Resources& resources);

    // Ascent minus descent, in baked pixels: the height a line is laid out for.
    float PixelHeight() const { return pixelHeight_; }
    // Baked pixels above the baseline.
    float Ascent() const { return ascent_; }

    bool Has(char32_t codepoint) const { return IndexOf(codepoint).has_value(); }
    std::size_t GlyphCount() const { return glyphs_.size(); }
    // The glyph of the codepoint, or of kFallback.
    const Glyph& Find(char32_t codepoint) const;
    // Extra advance between two characters, in baked pixels (usually negative or zero).
    float Kerning(char32_t left, char32_t right) const;

    const std::shared_ptr<const Texture>& AtlasTexture() const { return texture_; }

private:
    GlyphAtlas() = default;
    std::optional<std::size_t> IndexOf(char32_t codepoint) const;
    std::size_t IndexOrFallback(char32_t codepoint) const;

    float pixelHeight_ = 0.0F;
    float ascent_ = 0.0F;
    // ASCII and the extras first, then the rest in the order of codes_.
    std::vector<Glyph> glyphs_;
    // The codepoint of each glyph: the first ones, then the rest sorted.
    std::vector<int> codes_;
    // Among the first glyphs only, squared, row = left character: a language's own letters
    // are not kerned.
    std::vector<float> kerning_;
    std::shared_ptr<const Texture> texture_;
};

// The next codepoint of UTF-8 text from position, which moves past it; malformed bytes read as
// U+FFFD one byte at a time.
char32_t NextCodepoint(std::string_view text, std::size_t& position);

}  // namespace engine
