/*
 * Turns a font's bytes into one white texture with coverage in alpha, plus the metrics needed to
 * lay text out, and then answers lookups by codepoint. Baking checks the table directory, collects
 * the codepoints, finds an atlas size by trial packing, renders once and converts the packer's
 * results into glyph records. A single index ties the code list, the glyph records and the
 * packer's output together: ASCII first, then the extras, then a sorted tail. Lookups rely on that
 * order, and the kerning table covers only the fixed part before the tail. The UTF-8 decoder at
 * the end also reads the additional characters passed to baking.
 */
#include "engine/render/GlyphAtlas.hpp"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <utility>

#include "engine/io/Resources.hpp"

namespace engine {
namespace {

constexpr char32_t kFirstAscii = U' ';
constexpr char32_t kLastAscii = U'~';
// 126 - 32 + 1 = 95 characters, so the extras take indices 95 to 97 and the sorted tail starts at
// 98.
constexpr std::size_t kAsciiCount = kLastAscii - kFirstAscii + 1;
// The web build's font keeps only these glyphs: tools/web/pack_assets.py lists them too.
constexpr std::array<char32_t, 3> kExtras{U'\u2026', U'\u2014', U'\u00B7'};  // "…", "—", "·"
constexpr std::size_t kGlyphCount = kAsciiCount + kExtras.size();
// Room around each glyph so that filtering never picks up a neighbour.
constexpr int kPadding = 2;

// Shifts in one byte at a time, most significant first: 00 01 00 00 gives 0x00010000. The caller
// must have checked that at + count lies within bytes, and count may be at most 4, or the high
// bytes are shifted out.
std::uint32_t ReadBigEndian(std::span<const std::uint8_t> bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value = (value << 8U) | bytes[at + static_cast<std::size_t>(i)];
    }
    return value;
}

// stb_truetype trusts its input; check the table directory before handing the bytes over, so
// that a file that is not a font reads as "no font" instead of reading out of bounds.
bool LooksLikeTrueType(std::span<const std::uint8_t> bytes) {
    constexpr std::size_t kHeader = 12;
    constexpr std::size_t kEntry = 16;
    if (bytes.size() < kHeader) {
        return false;
    }
    const std::uint32_t tag = ReadBigEndian(bytes, 0, 4);
    if (tag != 0x00010000U && tag != 0x74727565U /* "true" */ && tag != 0x4F54544FU /* "OTTO" */) {
        return false;
    }
    const std::size_t tables = ReadBigEndian(bytes, 4, 2);
    // The whole directory must be present before its entries are read: 10 tables need 12 + 10 * 16
    // = 172 bytes.
    if (tables == 0 || kHeader + tables * kEntry > bytes.size()) {
        return false;
    }
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t entry = kHeader + i * kEntry;
        // Held in 64 bits so that the sum of two 32-bit fields cannot wrap round and pass the size
        // check.
        const std::uint64_t offset = ReadBigEndian(bytes, entry + 8, 4);
        const std::uint64_t length = ReadBigEndian(bytes, entry + 12, 4);
        if (offset + length > bytes.size()) {
            return false;
        }
    }
    return true;
}

struct Packed {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
    std::vector<stbtt_packedchar> chars;
};

// Whether every glyph's box fits a width x height atlas; with `pixels` (width x height bytes),
// the glyphs are also rendered there.
bool PackInto(const stbtt_fontinfo& info, stbtt_pack_range& range, int width, int height,
              std::uint8_t* pixels) {
    stbtt_pack_context context{};
    if (stbtt_PackBegin(&context, pixels, width, height, 0, kPadding, nullptr) == 0) {
        return false;
    }
    stbtt_PackSetOversampling(&context, 1, 1);
    std::vector<stbrp_rect> rects(static_cast<std::size_t>(range.num_chars));
    const int count = stbtt_PackFontRangesGatherRects(&context, &info, &range, 1, rects.data());
    stbtt_PackFontRangesPackRects(&context, rects.data(), count);
    bool fitted = std::all_of(rects.begin(), rects.begin() + count,
                              [](const stbrp_rect& rect) { return rect.was_packed != 0; });
    // A call without pixels stops here, having learned only whether the boxes fit. The entries of
    // range.chardata_for_range are filled in by the rendering step, so they hold nothing useful
    // until a call with pixels succeeds.
    if (fitted && pixels != nullptr) {
        fitted = stbtt_PackFontRangesRenderIntoRects(&context, &info, &range, 1, rects.data()) != 0;
    }
    stbtt_PackEnd(&context);
    return fitted;
}

// The smallest power-of-two atlas (up to 2048 square) that holds every glyph. Each size is
// tried with the glyph boxes alone, so that only the one that holds them all is rendered.
std::optional<Packed> Pack(const stbtt_fontinfo& info, std::vector<int>& codes, float pixelHeight) {
    Packed packed;
    packed.chars.resize(codes.size());
    stbtt_pack_range range{};
    range.font_size = pixelHeight;
    range.array_of_unicode_codepoints = codes.data();
    range.num_chars = static_cast<int>(codes.size());
    // The packer writes through this pointer, so chars must have its final size before this and
    // must not be resized while range is in use.
    range.chardata_for_range = packed.chars.data();
    // Doubles the width and the height in turn: 256x256, 512x256, 512x512, 1024x512 and so on up
    // to 2048x2048. After that the width becomes 4096 and the loop ends with no result.
    for (int width = 256, height = 256; width <= 2048;) {
        if (PackInto(info, range, width, height, nullptr)) {
            packed.width = width;
            packed.height = height;
            packed.coverage.resize(static_cast<std::size_t>(width) *
                                   static_cast<std::size_t>(height));
            if (!PackInto(info, range, width, height, packed.coverage.data())) {
                return std::nullopt;
            }
            return packed;
        }
        if (width == height) {
            width *= 2;
        } else {
            height *= 2;
        }
    }
    return std::nullopt;
}

}  // namespace

// The font bytes are read only during the call; the atlas keeps copies of all it needs. Any
// failure returns before an atlas is made, so a caller never gets one that lacks a required glyph.
std::optional<GlyphAtlas> GlyphAtlas::Bake(std::span<const std::uint8_t> font, float pixelHeight,
                                           std::string_view more) {
    stbtt_fontinfo info{};
    if (pixelHeight <= 0.0F || !LooksLikeTrueType(font) ||
        stbtt_InitFont(&info, font.data(), 0) == 0) {
        return std::nullopt;
    }
    std::vector<int> codes(kGlyphCount);
    std::array<int, kGlyphCount> glyphIndices{};
    for (std::size_t i = 0; i < kGlyphCount; ++i) {
        codes[i] = static_cast<int>(i < kAsciiCount ? kFirstAscii + i : kExtras[i - kAsciiCount]);
        glyphIndices[i] = stbtt_FindGlyphIndex(&info, codes[i]);
        // Glyph index 0 is the font's "missing glyph". Refusing the font here is what guarantees
        // that the fallback character has a glyph of its own later.
        if (glyphIndices[i] == 0) {
            return std::nullopt;
        }
    }
    // The extra characters the font has, past the first ones, in their (rising) order.
    for (std::size_t at = 0; at < more.size();) {
        const char32_t c = NextCodepoint(more, at);
        const bool first = (c >= kFirstAscii && c <= kLastAscii) ||
                           std::find(kExtras.begin(), kExtras.end(), c) != kExtras.end();
        const auto code = static_cast<int>(c);
        // The first addition is compared with nothing, since the last extra is U+00B7 and would
        // wrongly bar a lower letter such as U+00A1. Each later one must be strictly greater than
        // the one before, which drops duplicates and keeps the tail sorted for the binary search
        // in IndexOf.
        if (!first && (codes.size() == kGlyphCount || code > codes.back()) &&
            stbtt_FindGlyphIndex(&info, code) != 0) {
            codes.push_back(code);
        }
    }
    std::optional<Packed> packed = Pack(info, codes, pixelHeight);
    if (!packed) {
        return std::nullopt;
    }

    GlyphAtlas atlas;
    const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    atlas.ascent_ = static_cast<float>(ascent) * scale;
    // Descent is normally negative in font units, so subtracting it adds the depth below the
    // baseline.
    atlas.pixelHeight_ = static_cast<float>(ascent - descent) * scale;

    const auto width = static_cast<float>(packed->width);
    const auto height = static_cast<float>(packed->height);
    atlas.glyphs_.resize(packed->chars.size());
    for (std::size_t i = 0; i < packed->chars.size(); ++i) {
        const stbtt_packedchar& c = packed->chars[i];
        Glyph& glyph = atlas.glyphs_[i];
        // The packer's offsets run downwards from the baseline, so the lower edge yoff2 is negated
        // to become the box's bottom. With yoff = -40 and yoff2 = 10, the box starts at y = -10
        // and is 50 high.
        glyph.box = {c.xoff, -c.yoff2, c.xoff2 - c.xoff, c.yoff2 - c.yoff};
        glyph.uvBottomLeft = {static_cast<float>(c.x0) / width, static_cast<float>(c.y1) / height};
        glyph.uvTopRight = {static_cast<float>(c.x1) / width, static_cast<float>(c.y0) / height};
        glyph.advance = c.xadvance;
    }

    // Filled in advance for all 98 * 98 = 9604 pairs, so Kerning needs no font data once baking is
    // over.
    atlas.kerning_.resize(kGlyphCount * kGlyphCount);
    for (std::size_t left = 0; left < kGlyphCount; ++left) {
        for (std::size_t right = 0; right < kGlyphCount; ++right) {
            const int units =
                stbtt_GetGlyphKernAdvance(&info, glyphIndices[left], glyphIndices[right]);
            atlas.kerning_[left * kGlyphCount + right] = static_cast<float>(units) * scale;
        }
    }

    Texture texture;
    texture.width = packed->width;
    texture.height = packed->height;
    // White everywhere, the coverage in alpha.
    texture.pixels.assign(packed->coverage.size() * 4, 255);
    for (std::size_t i = 0; i < packed->coverage.size(); ++i) {
        texture.pixels[i * 4 + 3] = packed->coverage[i];
    }
    atlas.texture_ = std::make_shared<const Texture>(std::move(texture));
    atlas.codes_ = std::move(codes);
    return atlas;
}

std::shared_ptr<const GlyphAtlas> GlyphAtlas::LoadPackaged(const Resources& resources) {
    const auto bytes = resources.LoadBytes(kFontPath, ".ttf");
    if (!bytes) {
        return nullptr;
    }
    auto atlas = Bake(*bytes);
    if (!atlas) {
        return nullptr;
    }
    return std::make_shared<const GlyphAtlas>(std::move(*atlas));
}

std::optional<std::size_t> GlyphAtlas::IndexOf(char32_t codepoint) const {
    if (codepoint >= kFirstAscii && codepoint <= kLastAscii) {
        return static_cast<std::size_t>(codepoint - kFirstAscii);
    }
    for (std::size_t i = 0; i < kExtras.size(); ++i) {
        if (kExtras[i] == codepoint) {
            return kAsciiCount + i;
        }
    }
    // The search skips the first 98 codes because the extras among them are not in rising order.
    // The position found, counted from the start of codes_, is also the index into glyphs_.
    if (codes_.size() > kGlyphCount) {
        const auto code = static_cast<int>(codepoint);
        const auto found = std::lower_bound(codes_.begin() + kGlyphCount, codes_.end(), code);
        if (found != codes_.end() && *found == code) {
            return static_cast<std::size_t>(found - codes_.begin());
        }
    }
    return std::nullopt;
}

std::size_t GlyphAtlas::IndexOrFallback(char32_t codepoint) const {
    // '?' is 63, so the fallback index is 63 - 32 = 31.
    return IndexOf(codepoint).value_or(static_cast<std::size_t>(kFallback - kFirstAscii));
}

// The reference points into the atlas's own storage, so whoever keeps it must keep the atlas
// alive; laid-out text holds such pointers.
const GlyphAtlas::Glyph& GlyphAtlas::Find(char32_t codepoint) const {
    return glyphs_[IndexOrFallback(codepoint)];
}

float GlyphAtlas::Kerning(char32_t left, char32_t right) const {
    const std::size_t a = IndexOrFallback(left);
    const std::size_t b = IndexOrFallback(right);
    return a < kGlyphCount && b < kGlyphCount ? kerning_[a * kGlyphCount + b] : 0.0F;
}

// position must be less than text.size() on entry. It moves on by at least one byte whatever is
// found, so loops that run to the end of the text finish.
char32_t NextCodepoint(std::string_view text, std::size_t& position) {
    constexpr char32_t kReplacement = U'\uFFFD';
    const auto lead = static_cast<unsigned char>(text[position]);
    ++position;
    if (lead < 0x80U) {
        return lead;
    }
    int continuation = 0;
    char32_t value = 0;
    // The smallest value that needs this many bytes. A longer encoding than necessary is refused
    // below: C0 80 decodes to 0, which is less than 0x80.
    char32_t minimum = 0;
    if ((lead & 0xE0U) == 0xC0U) {
        continuation = 1;
        value = lead & 0x1FU;
        minimum = 0x80;
    } else if ((lead & 0xF0U) == 0xE0U) {
        continuation = 2;
        value = lead & 0x0FU;
        minimum = 0x800;
    } else if ((lead & 0xF8U) == 0xF0U) {
        continuation = 3;
        value = lead & 0x07U;
        minimum = 0x10000;
    } else {
        return kReplacement;
    }
    // Reads ahead on a copy, so that a broken sequence leaves position just past its lead byte and
    // decoding resumes with the very next byte.
    std::size_t at = position;
    for (int i = 0; i < continuation; ++i, ++at) {
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0U) != 0x80U) {
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 80 A6 goes from 0x2 to 0x80 to 0x2026, the
        // ellipsis.
        value = (value << 6U) | (static_cast<unsigned char>(text[at]) & 0x3FU);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return kReplacement;
    }
    position = at;
    return value;
}

}  // namespace engine
