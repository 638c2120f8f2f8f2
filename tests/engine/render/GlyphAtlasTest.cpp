// The glyph atlas baked from the packaged font, UTF-8 decoding, and text layout over the atlas.
#include "engine/render/GlyphAtlas.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/io/Resources.hpp"
#include "engine/render/TextLayout.hpp"

namespace engine {
namespace {

// Checks an atlas built from real font bytes at three levels: the texture it bakes, the metrics
// and kerning it reports, and the lines laid out from them. The fixture's tests share one packaged
// atlas, loaded before the first of them and dropped after the last, and each asserts that it is
// not null before using it. The plain tests bake at their own sizes, feed in bytes that are no
// font, or decode UTF-8 without an atlas. Glyph boxes are measured from the pen on the baseline
// with y up, while texture rows run down, so vertical coordinates flip between the two.
class GlyphAtlasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { atlas = GlyphAtlas::LoadPackaged(Resources(PUZZLE_ASSET_DIR)); }
    static void TearDownTestSuite() { atlas.reset(); }

    // Static because the suite's setup runs before any fixture object exists; the pointee is
    // const, so no test can change what the next one sees.
    static std::shared_ptr<const GlyphAtlas> atlas;
};
std::shared_ptr<const GlyphAtlas> GlyphAtlasTest::atlas;

TEST_F(GlyphAtlasTest, ThePackagedFontBakesIntoWhitePixelsWithCoverageInAlpha) {
    ASSERT_NE(atlas, nullptr);
    const Texture& texture = *atlas->AtlasTexture();
    // A width of zero would pass the power-of-two check below, since 0 & -1 is 0.
    ASSERT_GT(texture.width, 0);
    // A power of two has one bit set, so 512 & 511 is 0 while 500 & 499 leaves 496.
    EXPECT_EQ(texture.width & (texture.width - 1), 0) << "power-of-two sides";
    EXPECT_EQ(texture.height & (texture.height - 1), 0);
    ASSERT_EQ(texture.pixels.size(), static_cast<std::size_t>(texture.width * texture.height * 4));
    bool allWhite = true;
    int covered = 0;
    // Four bytes a pixel: the first three must be 255 even where nothing is drawn, and only the
    // fourth, the coverage, varies. A pixel counts as covered above about half.
    for (std::size_t i = 0; i < texture.pixels.size(); i += 4) {
        allWhite = allWhite && texture.pixels[i] == 255 && texture.pixels[i + 1] == 255 &&
                   texture.pixels[i + 2] == 255;
        covered += texture.pixels[i + 3] > 128 ? 1 : 0;
    }
    EXPECT_TRUE(allWhite);
    EXPECT_GT(covered, 10000);

    EXPECT_FLOAT_EQ(atlas->PixelHeight(), GlyphAtlas::kBakedPixelHeight);
    EXPECT_GT(atlas->Ascent(), 0.0F);
    // Less than the full height, which leaves room under the baseline for descenders.
    EXPECT_LT(atlas->Ascent(), atlas->PixelHeight());
}

TEST_F(GlyphAtlasTest, GlyphsHaveMetricsAndUnknownCharactersFallBack) {
    ASSERT_NE(atlas, nullptr);
    // Beyond ASCII, the ellipsis, the em dash and the middle dot must have glyphs of their own and
    // not the fallback.
    for (const char32_t c : {U'A', U'g', U'0', U'~', U'\u2026', U'\u2014', U'\u00B7'}) {
        EXPECT_TRUE(atlas->Has(c)) << static_cast<int>(c);
        const GlyphAtlas::Glyph& glyph = atlas->Find(c);
        EXPECT_GT(glyph.advance, 0.0F);
        EXPECT_GT(glyph.box.width, 0.0F);
        EXPECT_LT(glyph.uvBottomLeft.x, glyph.uvTopRight.x);
        EXPECT_GT(glyph.uvBottomLeft.y, glyph.uvTopRight.y) << "v runs down the texture";
    }
    EXPECT_GT(atlas->Find(U'W').advance, atlas->Find(U'i').advance);
    EXPECT_LT(atlas->Find(U'g').box.y, 0.0F) << "a descender reaches below the baseline";
    EXPECT_GT(atlas->Find(U' ').advance, 0.0F);
    // A space moves the pen but has nothing to draw, so its box is exactly empty.
    EXPECT_EQ(atlas->Find(U' ').box.width, 0.0F);

    EXPECT_FALSE(atlas->Has(U'\u3042'));
    // Addresses are compared, not metrics: the fallback must be the very glyph of '?', which Find
    // returns by reference. A newline has no glyph either and ends up there too.
    EXPECT_EQ(&atlas->Find(U'\u3042'), &atlas->Find(U'?'));
    EXPECT_EQ(&atlas->Find(U'\n'), &atlas->Find(U'?'));
    EXPECT_LT(atlas->Kerning(U'A', U'V'), 0.0F) << "\"AV\" is kerned closer";
    EXPECT_EQ(atlas->Kerning(U'l', U'l'), 0.0F);
}

// The browser gets the font cut down to the glyphs the atlas bakes: a glyph missing from the cut
// leaves the browser without any font, and one of other metrics lays its texts out otherwise.
TEST_F(GlyphAtlasTest, TheWebBuildsCutOfTheFontBakesTheSameGlyphs) {
    ASSERT_NE(atlas, nullptr);
    std::ifstream file(PUZZLE_TEST_WEB_FONT, std::ios::binary);
    // A file that cannot be opened yields no bytes, which the next assertion reports with its
    // path.
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    ASSERT_FALSE(bytes.empty()) << PUZZLE_TEST_WEB_FONT;
    const auto cut = GlyphAtlas::Bake(bytes);
    ASSERT_TRUE(cut.has_value()) << "the web build's font does not bake";
    std::size_t baked = 0;
    // Goes through every code point up to 0xFFFF and compares Has both ways, so a glyph too many
    // in the cut fails like one too few. The assertion ends the test at the first difference.
    for (char32_t c = 0; c < 0x10000; ++c) {
        ASSERT_EQ(cut->Has(c), atlas->Has(c)) << static_cast<int>(c);
        if (!atlas->Has(c)) {
            continue;
        }
        ++baked;
        EXPECT_FLOAT_EQ(cut->Find(c).advance, atlas->Find(c).advance) << static_cast<int>(c);
        EXPECT_FLOAT_EQ(cut->Find(c).box.width, atlas->Find(c).box.width) << static_cast<int>(c);
    }
    // Printable ASCII, space to tilde, is 95 characters, so the comparison must have covered more
    // than that; a loop that skipped everything fails here.
    EXPECT_GT(baked, 95U);
    EXPECT_FLOAT_EQ(cut->PixelHeight(), atlas->PixelHeight());
    // Advances can agree while kerning pairs are lost, so a few pairs are compared separately.
    for (const char32_t c : {U'A', U'T', U'\u00B7'}) {
        EXPECT_FLOAT_EQ(cut->Kerning(c, U'V'), atlas->Kerning(c, U'V')) << static_cast<int>(c);
    }
}

// Sizes are tried by packing the glyph boxes alone: whatever size is chosen, every glyph must
// have its own place inside it and be rendered there.
TEST(GlyphAtlas, EveryGlyphIsRenderedInAPlaceOfItsOwnAtEachSize) {
    const auto font = Resources(PUZZLE_ASSET_DIR).LoadBytes(GlyphAtlas::kFontPath, ".ttf");
    ASSERT_TRUE(font.has_value());
    struct Texels {
        int x0, y0, x1, y1;
    };
    for (const float pixelHeight : {24.0F, 64.0F, 150.0F}) {
        SCOPED_TRACE(pixelHeight);
        const auto atlas = GlyphAtlas::Bake(*font, pixelHeight);
        ASSERT_TRUE(atlas.has_value());
        const Texture& texture = *atlas->AtlasTexture();
        const auto w = static_cast<float>(texture.width);
        const auto h = static_cast<float>(texture.height);
        std::vector<Texels> placed;
        // Starts after the space, whose empty box would fail the check for a positive width.
        for (char32_t c = U'!'; c <= U'~'; ++c) {
            const GlyphAtlas::Glyph& glyph = atlas->Find(c);
            // Turns texture coordinates back into texel edges, rounding away float error: u 0.25
            // in a texture 512 wide is x 128. The top right corner gives y0 because v runs down.
            const Texels box{static_cast<int>(std::lround(glyph.uvBottomLeft.x * w)),
                             static_cast<int>(std::lround(glyph.uvTopRight.y * h)),
                             static_cast<int>(std::lround(glyph.uvTopRight.x * w)),
                             static_cast<int>(std::lround(glyph.uvBottomLeft.y * h))};
            // Must be an assertion that stops the test: the loops below index the pixels with
            // these bounds.
            ASSERT_TRUE(box.x0 >= 0 && box.y0 >= 0 && box.x1 <= texture.width &&
                        box.y1 <= texture.height && box.x0 < box.x1 && box.y0 < box.y1)
                << static_cast<char>(c);
            // Boxes exclude their far edge, so x 0..10 and x 10..20 may touch. Two are apart if
            // one ends where the other starts, or before, on either axis; checking against the
            // earlier glyphs covers each pair once.
            for (const Texels& other : placed) {
                EXPECT_TRUE(box.x1 <= other.x0 || other.x1 <= box.x0 || box.y1 <= other.y0 ||
                            other.y1 <= box.y0)
                    << static_cast<char>(c) << " overlaps another glyph";
            }
            placed.push_back(box);
            int inked = 0;
            for (int y = box.y0; y < box.y1; ++y) {
                for (int x = box.x0; x < box.x1; ++x) {
                    // The + 3 picks alpha: at x 2, y 1 in a texture 512 wide the index is (512 +
                    // 2) * 4 + 3 = 2059.
                    inked +=
                        texture.pixels[(static_cast<std::size_t>(y) * texture.width + x) * 4 + 3] >
                                128
                            ? 1
                            : 0;
                }
            }
            EXPECT_GT(inked, 0) << static_cast<char>(c) << " was not rendered";
        }
    }
}

TEST(GlyphAtlas, BytesThatAreNotAFontBakeToNothing) {
    const std::vector<std::uint8_t> empty;
    const std::vector<std::uint8_t> text{'h', 'e', 'l', 'l', 'o', ' ',
                                         'w', 'o', 'r', 'l', 'd', '!'};
    // A TrueType header that claims a table directory longer than the file.
    const std::vector<std::uint8_t> truncated{0x00, 0x01, 0x00, 0x00, 0x00, 0x10, 0, 0, 0, 0, 0, 0};
    // The truncated header announces 16 tables; at 16 bytes a record they need 256 bytes after the
    // 12 that are there.
    for (const auto* bytes : {&empty, &text, &truncated}) {
        EXPECT_FALSE(GlyphAtlas::Bake(*bytes).has_value());
    }
    // A missing font gives a null pointer here, where Bake gives an empty optional.
    const Resources nowhere(std::filesystem::path(testing::TempDir()) / "no-assets-here");
    EXPECT_EQ(GlyphAtlas::LoadPackaged(nowhere), nullptr);
}

// Each malformed byte costs one U+FFFD and decoding resumes at the next byte, so a three-byte
// surrogate gives three replacements and the 'a' after a stray continuation survives.
TEST(NextCodepoint, DecodesUtf8AndReplacesMalformedBytesOneAtATime) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<char32_t> expected;
    };
    // The stray continuation is written as two literals because "\x80a" would be read as a single
    // hex escape.
    const Case cases[] = {
        {"ascii", "Ab", {U'A', U'b'}},
        {"two bytes", "\xC3\xA9!", {U'\u00E9', U'!'}},
        {"three bytes", "\xE2\x80\xA6", {U'\u2026'}},
        {"four bytes", "\xF0\x9F\x98\x80", {U'\U0001F600'}},
        {"cut short", "\xE2\x80", {U'\uFFFD', U'\uFFFD'}},
        {"overlong", "\xC0\x80", {U'\uFFFD', U'\uFFFD'}},
        {"a stray continuation",
         "\x80"
         "a",
         {U'\uFFFD', U'a'}},
        {"a surrogate", "\xED\xA0\x80", {U'\uFFFD', U'\uFFFD', U'\uFFFD'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<char32_t> decoded;
        // The loop has no step of its own: NextCodepoint moves `at` past what it read, 0 to 2 to 3
        // for "\xC3\xA9!". It must advance on bad input too, or the loop would not end.
        for (std::size_t at = 0; at < c.text.size();) {
            decoded.push_back(NextCodepoint(c.text, at));
        }
        EXPECT_EQ(decoded, c.expected);
    }
}

TEST_F(GlyphAtlasTest, LinesAlignInTheRectAndTheBlockIsCentredVertically) {
    ASSERT_NE(atlas, nullptr);
    const Rect rect{0.0F, 0.0F, 1000.0F, 400.0F};
    // Metrics are in baked pixels; this factor takes them to the font size of 100 used below.
    const float scale = 100.0F / atlas->PixelHeight();
    const float width = MeasureLine(*atlas, "HH") * scale;
    struct Case {
        Text::Align alignment;
        float left;  // where the pen starts
    };
    const Case cases[] = {
        {Text::Align::Left, 0.0F},
        {Text::Align::Center, (1000.0F - width) * 0.5F},
        {Text::Align::Right, 1000.0F - width},
    };
    const GlyphAtlas::Glyph& h = atlas->Find(U'H');
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        std::vector<PlacedGlyph> glyphs;
        const TextLayoutResult result =
            LayOutText(*atlas, "HH\nHH", 100.0F, rect, c.alignment, glyphs);
        EXPECT_EQ(result.lineCount, 2U);
        EXPECT_FLOAT_EQ(result.fontSize, 100.0F);
        // The newline places no glyph, so indices 0 and 2 are the first H of each line.
        ASSERT_EQ(glyphs.size(), 4U);
        EXPECT_NEAR(glyphs[0].box.x, c.left + h.box.x * scale, 1e-3F);
        EXPECT_NEAR(glyphs[2].box.x, glyphs[0].box.x, 1e-3F) << "both lines start alike";
        // Two 100-high lines centred in 400: the first baseline sits an ascent below 300.
        const float firstBaseline = 300.0F - atlas->Ascent() * scale;
        EXPECT_NEAR(glyphs[0].box.y, firstBaseline + h.box.y * scale, 1e-3F);
        // Lines are one font size apart, and y grows upwards, so the second lies 100 lower.
        EXPECT_NEAR(glyphs[2].box.y, glyphs[0].box.y - 100.0F, 1e-3F);
    }
}

TEST_F(GlyphAtlasTest, EmptyTextsAndEmptyLinesPlaceNothingButCountLines) {
    ASSERT_NE(atlas, nullptr);
    std::vector<PlacedGlyph> glyphs;
    EXPECT_EQ(
        LayOutText(*atlas, "", 64.0F, {0, 0, 100, 100}, Text::Align::Center, glyphs).lineCount, 0U);
    // Two breaks make three lines: an empty one, one with a space, and an empty one. The space
    // counts as text but places no glyph.
    EXPECT_EQ(
        LayOutText(*atlas, "\n \n", 64.0F, {0, 0, 100, 100}, Text::Align::Center, glyphs).lineCount,
        3U);
    EXPECT_TRUE(glyphs.empty());
    const TextLayoutResult zeroWide =
        LayOutText(*atlas, "W", 64.0F, {0, 0, 0, 100}, Text::Align::Center, glyphs);
    EXPECT_EQ(zeroWide.fontSize, 0.0F) << "no room: shrunk to nothing";
    EXPECT_TRUE(glyphs.empty());
}

}  // namespace
}  // namespace engine
