// Where texts break into lines (a table over a fixed-advance font: each character one unit
// wide), and that a text laid out over a real atlas stays inside its rect.
#include "engine/render/TextLayout.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Resources.hpp"

namespace engine {
namespace {

// Tests line breaking first by itself, then as part of a full layout. Broken gives each character
// a width of one, so a line's width is its number of characters and the expected breaks can be
// counted by hand; it copies the returned views into strings to compare them. The fixture then
// lays texts out over the packaged atlas and reduces the placed glyphs to a line count, a font
// size and the box around them. Those show when a text is broken, when it is shrunk, and when it
// keeps its size.
std::vector<std::string> Broken(std::string_view text, float width) {
    const auto unit = [](char32_t) { return 1.0F; };
    std::vector<std::string> out;
    for (const std::string_view line : BreakLines(text, width, unit)) {
        out.emplace_back(line);
    }
    return out;
}

// Widths count characters, not bytes. "No ads for" takes 10 of 11, and " 3" would make 12, so the
// break falls before the 3. A forbidden break moves back: 手詰まり fills 4, but 。 may not start a
// line, so り goes down with it. Where there is no earlier place to break, the line overflows, as
// ちょっ does at width 1.
TEST(TextLayoutTest, LinesBreakWhereTheirScriptAllows) {
    struct Case {
        const char* what;
        std::string text;
        float width;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases{
        {"a line that fits stays whole", "Stage 1", 10.0F, {"Stage 1"}},
        {"written breaks stay", "Your high score\nis\n12", 40.0F, {"Your high score", "is", "12"}},
        {"a written break at the end leaves an empty line", "a\n", 10.0F, {"a", ""}},
        {"Latin breaks at its last space that fits",
         "No ads for 3 minutes",
         11.0F,
         {"No ads for", "3 minutes"}},
        {"the spaces at a break go", "one  two", 4.0F, {"one", "two"}},
        {"a word wider than the line stays whole",
         "Unterbrechung ok",
         5.0F,
         {"Unterbrechung", "ok"}},
        {"Japanese breaks between any two characters",
         "動画を再生できませんでした",
         6.0F,
         {"動画を再生で", "きませんでし", "た"}},
        {"never before closing punctuation",
         "手詰まり。スコア",
         4.0F,
         {"手詰ま", "り。スコ", "ア"}},
        {"never before a small kana", "ちょっと", 1.0F, {"ちょっ", "と"}},
        {"never after opening punctuation", "あ「かぎ」い", 2.0F, {"あ", "「か", "ぎ」", "い"}},
        {"nor before an ASCII mark after CJK", "クリア!", 3.0F, {"クリ", "ア!"}},
        {"Chinese with full-width commas",
         "此回放链接已损坏，或不完整。",
         6.0F,
         {"此回放链接已", "损坏，或不完", "整。"}},
        {"Korean breaks at spaces only",
         "이 리플레이 링크는 손상되었거나",
         8.0F,
         {"이 리플레이", "링크는", "손상되었거나"}},
        {"a CJK run beside Latin breaks at their seam",
         "ステージ1: 目標30",
         6.0F,
         {"ステージ1:", "目標30"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Broken(c.text, c.width), c.lines) << c.what;
    }
}

// Loads the atlas once for the suite, as baking a font for each test would repeat the same work;
// Lay dereferences it, so a test must assert it is not null first.
class TextLayoutOverAtlasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { atlas = GlyphAtlas::LoadPackaged(Resources(PUZZLE_ASSET_DIR)); }
    static void TearDownTestSuite() { atlas.reset(); }
    static std::shared_ptr<const GlyphAtlas> atlas;

    // What a layout came to. The ink is the box around the placed glyphs, and stays all zero when
    // none were placed.
    struct Block {
        std::size_t lines = 0;
        float fontSize = 0.0F;
        Rect ink;
    };
    static Block Lay(std::string_view text, float fontSize, Rect rect) {
        std::vector<PlacedGlyph> glyphs;
        const TextLayoutResult result =
            LayOutText(*atlas, text, fontSize, rect, Text::Align::Center, glyphs);
        Block block{result.lineCount, result.fontSize, {}};
        if (!glyphs.empty()) {
            // The bounds start at the first glyph, not at zero, which would stretch the box to the
            // origin. The right and top edges start at its near corner and grow in the loop, which
            // visits that glyph again.
            float left = glyphs[0].box.x;
            float right = left;
            float bottom = glyphs[0].box.y;
            float top = bottom;
            for (const PlacedGlyph& glyph : glyphs) {
                left = std::min(left, glyph.box.x);
                right = std::max(right, glyph.box.x + glyph.box.width);
                bottom = std::min(bottom, glyph.box.y);
                top = std::max(top, glyph.box.y + glyph.box.height);
            }
            block.ink = {left, bottom, right - left, top - bottom};
        }
        return block;
    }
};
std::shared_ptr<const GlyphAtlas> TextLayoutOverAtlasTest::atlas;

TEST_F(TextLayoutOverAtlasTest, ATextTooLongForItsBoxBreaksThenShrinksUntilItFits) {
    ASSERT_NE(atlas, nullptr);
    struct Case {
        const char* what;
        std::string text;
        Rect rect;
        // 0 stands for "more than one": how many lines a shrunk text takes depends on the font's
        // metrics.
        std::size_t lines;
        bool shrunk;
    };
    // At the designed size of 64 two lines need 128, so a height of 140 has room for them and a
    // height of 70 does not. A single long word has nowhere to break, so only shrinking can make
    // it fit 200.
    const Case cases[] = {
        {"fits as it is", "Retry", {0, 0, 400, 100}, 1, false},
        {"broken in two at the designed size", "Watch the video", {0, 0, 400, 140}, 2, false},
        {"no room for a second line: one line, shrunk",
         "Watch the video now",
         {0, 0, 300, 70},
         1,
         true},
        {"broken and shrunk",
         "Watch a short video to play without adverts",
         {0, 0, 300, 140},
         0,
         true},
        {"a word wider than the box shrinks", "Unterbrechungsfrei", {0, 0, 200, 200}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Block block = Lay(c.text, 64.0F, c.rect);
        if (c.lines > 0) {
            EXPECT_EQ(block.lines, c.lines);
        } else {
            EXPECT_GT(block.lines, 1U);
        }
        // Compares two truth values, so a text that shrinks without need fails like one that
        // should have shrunk and did not.
        EXPECT_EQ(block.fontSize < 64.0F, c.shrunk) << block.fontSize;
        // The 0.01 allows for float rounding at the edges of the box.
        EXPECT_GE(block.ink.x, c.rect.x - 0.01F);
        EXPECT_LE(block.ink.x + block.ink.width, c.rect.x + c.rect.width + 0.01F);
        // A line is as high as the font size, so the block's height is the product of the two.
        EXPECT_LE(static_cast<float>(block.lines) * block.fontSize, c.rect.height + 0.01F);
    }
}

// Two written lines at 64 need 128 in a box 80 high, yet the size holds: the height limits only
// the lines that wrapping adds, and the width of 1000 is enough for both.
TEST_F(TextLayoutOverAtlasTest, WrittenLinesTallerThanTheirBoxKeepTheirSize) {
    ASSERT_NE(atlas, nullptr);
    // A box designed shorter than the lines written for it: they are not shrunk for it.
    const Block block = Lay("High score.\nCongratulations!", 64.0F, {0, 0, 1000, 80});
    EXPECT_EQ(block.lines, 2U);
    EXPECT_FLOAT_EQ(block.fontSize, 64.0F);
}

}  // namespace
}  // namespace engine
