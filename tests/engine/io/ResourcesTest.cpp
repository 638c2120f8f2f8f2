// Packaged resources: text and PNG textures by extension-less path, kept inside the root.
#include "engine/io/Resources.hpp"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/TempFolder.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Builds small asset trees in a temporary folder, or a table of files in memory, and checks what a
// Resources object over them returns for text, raw bytes and textures. Files are written first,
// Resources is made over them next, and the lookups come last. Later tests put drawing functions
// in front of the folder; those functions record their calls in namespace-level variables, so a
// test can tell when a picture was drawn and which rows were asked for. Tests that read these
// records reset them first.
class ResourcesTest : public testing::Test {
protected:
    // Tests that write a PNG straight into the root need the folder to be there already, because
    // stbi_write_png opens the file without creating its folders.
    void SetUp() override { fs::create_directories(root_); }

    // Creates the parent folders first, since ofstream will not. Binary mode keeps the bytes as
    // given on each platform, and the temporary stream closes at the end of the statement, so the
    // file is complete before a Resources reads it.
    static void Put(const fs::path& file, const std::string& bytes) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }

    // Must stay declared before root_, which is initialised from it: members are initialised in
    // declaration order.
    testing_support::TempFolder folder_{"resources"};
    // One level below the temporary folder, which leaves room beside the root for files that lie
    // outside it but are still part of the test's own folder.
    const fs::path root_ = folder_.Path() / "assets";
};

TEST_F(ResourcesTest, TextIsFoundByPathWithoutExtensionJsonFirst) {
    Put(root_ / "Stage" / "StageJson.json", R"({"stages":[]})");
    Put(root_ / "Notes" / "readme.txt", "plain");
    // Two files share the path "Both", so the lookup below has to choose; json wins over txt.
    Put(root_ / "Both.json", "json");
    Put(root_ / "Both.txt", "txt");
    const Resources resources(root_);

    EXPECT_EQ(resources.LoadText("Stage/StageJson"), R"({"stages":[]})");
    EXPECT_EQ(resources.LoadText("Notes/readme"), "plain");
    EXPECT_EQ(resources.LoadText("Both"), "json");
    EXPECT_TRUE(resources.HasText("Notes/readme"));

    EXPECT_EQ(resources.LoadText("Stage/Missing"), std::nullopt);
    // The extension is not part of the name: the file just found as Stage/StageJson is missing
    // when asked for with .json.
    EXPECT_EQ(resources.LoadText("Stage/StageJson.json"), std::nullopt);
    // Stage exists on disk, but as a folder, so existence alone does not make a text.
    EXPECT_EQ(resources.LoadText("Stage"), std::nullopt);
    EXPECT_FALSE(resources.HasText("Stage/Missing"));
}

TEST_F(ResourcesTest, PngIsDecodedToRgbaOnceAndShared) {
    constexpr int kWidth = 3;
    constexpr int kHeight = 2;
    std::vector<std::uint8_t> pixels;
    // Six pixels with v = 0, 40, ... 200, so each differs and a swapped row or channel shows.
    // Pixel 0 is {0, 255, 7, 0}: fully transparent yet coloured, which would come back as zeros if
    // the loader multiplied colour by alpha.
    for (int i = 0; i < kWidth * kHeight; ++i) {
        const auto v = static_cast<std::uint8_t>(i * 40);
        pixels.insert(pixels.end(), {v, static_cast<std::uint8_t>(255 - v), 7,
                                     static_cast<std::uint8_t>(i == 0 ? 0 : 255)});
    }
    const fs::path file = root_ / "PanelImage" / "_0" / "_1.png";
    fs::create_directories(file.parent_path());
    // The last argument is the row stride in bytes, here 3 * 4 = 12. The function returns 0 on
    // failure, and without the file the checks below would mean nothing.
    ASSERT_NE(stbi_write_png(file.c_str(), kWidth, kHeight, 4, pixels.data(), kWidth * 4), 0);
    // Three channels in the file: the loader must still hand out four.
    const std::uint8_t rgb[] = {1, 2, 3, 4, 5, 6};
    ASSERT_NE(stbi_write_png((root_ / "rgb.png").c_str(), 2, 1, 3, rgb, 6), 0);
    const Resources resources(root_);

    const auto texture = resources.LoadTexture("PanelImage/_0/_1");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, kWidth);
    EXPECT_EQ(texture->height, kHeight);
    EXPECT_EQ(texture->pixels, pixels);
    EXPECT_EQ(texture->gpuHandle, 0U);
    // Compares pointers, not contents: the second load must hand out the very same texture object.
    EXPECT_EQ(resources.LoadTexture("PanelImage/_0/_1"), texture);
    EXPECT_TRUE(resources.HasTexture("PanelImage/_0/_1"));

    const auto opaque = resources.LoadTexture("rgb");
    ASSERT_NE(opaque, nullptr);
    // The two RGB pixels 1,2,3 and 4,5,6 each gain an alpha of 255.
    EXPECT_EQ(opaque->pixels, (std::vector<std::uint8_t>{1, 2, 3, 255, 4, 5, 6, 255}));
}

TEST_F(ResourcesTest, MissingOrUndecodableTextureIsNull) {
    Put(root_ / "broken.png", "not a png at all");
    // The explicit length is needed because the literal holds zero bytes, where a plain string
    // conversion would stop after 8. The 16 bytes are the PNG signature (8), a chunk length (4)
    // and the chunk's type (4); the header data that should follow is absent.
    Put(root_ / "truncated.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    // A file with the right stem but a text extension must not be taken for a texture.
    Put(root_ / "textonly.json", "{}");
    const Resources resources(root_);
    EXPECT_EQ(resources.LoadTexture("missing"), nullptr);
    EXPECT_EQ(resources.LoadTexture("broken"), nullptr);
    EXPECT_EQ(resources.LoadTexture("truncated"), nullptr);
    EXPECT_EQ(resources.LoadTexture("textonly"), nullptr);
    EXPECT_FALSE(resources.HasTexture("missing"));
}

TEST_F(ResourcesTest, PathsLeavingTheRootReadAsMissing) {
    // The files outside the root really exist, so a miss below comes from the path being refused
    // and not from there being nothing to find.
    Put(folder_.Path() / "outside.json", "secret");
    Put(root_ / "inside" / "x.json", "x");
    Put(root_ / "x.json", "top");
    ASSERT_NE(stbi_write_png((folder_.Path() / "outside.png").c_str(), 1, 1, 4, "\1\2\3\4", 4), 0);
    const Resources resources(root_);
    const std::string absolute = (folder_.Path() / "outside").string();
    // The last relative path, inside/../x, would resolve to x.json within the root and is still
    // refused: a step upwards is enough, wherever it ends. The absolute path names the existing
    // outside files without their extension.
    const std::string rejected[] = {"", "../outside", "inside/../../outside", "inside/../x",
                                    absolute};
    for (const std::string& path : rejected) {
        SCOPED_TRACE(path);
        EXPECT_EQ(resources.LoadText(path), std::nullopt);
        EXPECT_FALSE(resources.HasText(path));
        EXPECT_EQ(resources.LoadTexture(path), nullptr);
        EXPECT_FALSE(resources.HasTexture(path));
    }
    EXPECT_EQ(resources.LoadText("inside/x"), "x");
    // A leading "./" does not climb, so it is accepted and names the same file.
    EXPECT_EQ(resources.LoadText("./inside/x"), "x");
}

// The browser build reads from bytes built into the program, through the same rules. They are
// data only: a PNG among them is bytes, never decoded, so that no image decoder is needed.
TEST_F(ResourcesTest, BuiltInFilesReadLikeFilesAndStayInside) {
    // Returns a view of the characters without copying them. That holds here because string
    // literals live as long as the program; a temporary string would leave the span dangling.
    const auto bytes = [](std::string_view text) {
        return std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    };
    const fs::path pngFile = root_ / "dot.png";
    ASSERT_NE(stbi_write_png(pngFile.c_str(), 2, 1, 4, "\1\2\3\4\5\6\7\x08", 8), 0);
    std::ifstream in(pngFile, std::ios::binary);
    // istreambuf_iterator hands over raw bytes, where istream_iterator would skip those that look
    // like white space and damage the PNG.
    const std::vector<std::uint8_t> png{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
    const std::array<PackedFile, 5> files{{
        {"Stage/StageJson.json", bytes(R"({"stages":[]})")},
        {"Notes/readme.txt", bytes("plain")},
        {"Font/Face.ttf", bytes("font")},
        {"UI/Dot.png", png},
        {"../outside.json", bytes("secret")},
    }};
    const Resources resources(PackedResources(files));

    EXPECT_EQ(resources.LoadText("Stage/StageJson"), R"({"stages":[]})");
    EXPECT_EQ(resources.LoadText("Notes/readme"), "plain");
    EXPECT_EQ(resources.LoadBytes("Font/Face", ".ttf"),
              (std::vector<std::uint8_t>{'f', 'o', 'n', 't'}));
    EXPECT_EQ(resources.LoadBytes("UI/Dot", ".png"), png);
    EXPECT_EQ(resources.LoadTexture("UI/Dot"), nullptr);
    EXPECT_FALSE(resources.HasTexture("UI/Dot"));

    EXPECT_EQ(resources.LoadText("Stage/Missing"), std::nullopt);
    EXPECT_EQ(resources.LoadText("Stage"), std::nullopt);
    // For raw bytes the caller names the extension, and a file with the same stem but another
    // extension does not match.
    EXPECT_EQ(resources.LoadBytes("Font/Face", ".otf"), std::nullopt);
    // A name that climbs out is refused before the source is asked, whatever it holds.
    EXPECT_EQ(resources.LoadText("../outside"), std::nullopt);
    EXPECT_FALSE(resources.HasText("../outside"));
    // The rest of this path names an entry of the table, but the leading slash makes it absolute,
    // so it is refused.
    EXPECT_EQ(resources.LoadText("/Stage/StageJson"), std::nullopt);
}

// Counts the runs of DrawDot across the whole program, so a test sets it to 0 before relying on
// it.
int drawnDots = 0;

// Can ignore the rows because the picture is a single row high: its one band is the whole picture.
Texture DrawDot(PictureRows /*rows*/) {
    ++drawnDots;
    return Texture{.width = 1, .height = 1, .pixels = {9, 8, 7, 6}};
}

Texture DrawBar(PictureRows /*rows*/) {
    return Texture{.width = 2, .height = 1, .pixels = {1, 1, 1, 1, 2, 2, 2, 2}};
}

// Drawn pictures stand in front of the files: drawn once at their first load and shared, the
// files' own pictures still found behind them, and the same rules on paths.
TEST_F(ResourcesTest, DrawnPicturesComeFirstAreDrawnOnceAndLeaveTheRestToTheFiles) {
    // The file's pixel is 1,2,3,4 and the drawing's is 9,8,7,6, so the bytes tell which of the two
    // was handed out.
    ASSERT_NE(stbi_write_png((root_ / "Dot.png").c_str(), 1, 1, 4, "\1\2\3\4", 4), 0);
    ASSERT_NE(stbi_write_png((root_ / "File.png").c_str(), 1, 1, 4, "\5\6\7\x08", 4), 0);
    Put(root_ / "Stage" / "StageJson.json", "{}");
    const std::array<DrawnPicture, 3> pictures{{
        {"Dot", DrawDot},
        {"UI/Bar", DrawBar},
        {"../Escape", DrawDot},
    }};
    const Resources resources(DrawnResources(pictures, FolderResources(root_)));
    drawnDots = 0;

    EXPECT_TRUE(resources.HasTexture("Dot"));
    EXPECT_EQ(drawnDots, 0) << "asking is not drawing";
    const auto dot = resources.LoadTexture("Dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->pixels, (std::vector<std::uint8_t>{9, 8, 7, 6})) << "the drawing, not Dot.png";
    EXPECT_EQ(resources.LoadTexture("Dot"), dot);
    EXPECT_EQ(drawnDots, 1);

    const auto bar = resources.LoadTexture("UI/Bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->width, 2);
    const auto file = resources.LoadTexture("File");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->pixels, (std::vector<std::uint8_t>{5, 6, 7, 8}));
    EXPECT_EQ(resources.LoadText("Stage/StageJson"), "{}");

    EXPECT_EQ(resources.LoadTexture("UI/Missing"), nullptr);
    EXPECT_FALSE(resources.HasTexture("UI/Missing"));
    EXPECT_EQ(resources.LoadTexture("../Escape"), nullptr);
    EXPECT_FALSE(resources.HasTexture("../Escape"));
    // Still 1 although ../Escape has DrawDot in the table: the path was refused before its drawing
    // function ran.
    EXPECT_EQ(drawnDots, 1);
}

// Two rows a slice, five rows high: drawn in three bands. Each pixel's bytes are its row, so a
// band put in the wrong place shows; every band asked for is noted.
constexpr int kRampWidth = Resources::kSlicePixels / 2;
constexpr int kRampHeight = 5;
std::vector<std::pair<int, int>> rampBands;

// Notes the rows as they were asked for, before clamping, so a request past the picture's end
// would show in rampBands.
Texture DrawRamp(PictureRows rows) {
    rampBands.emplace_back(rows.top, rows.bottom);
    const int top = std::clamp(rows.top, 0, kRampHeight);
    // Clamping from top upwards keeps the height from going negative. A request for rows 4 to 6
    // gives top 4 and bottom 5, a band one row high.
    const int bottom = std::clamp(rows.bottom, top, kRampHeight);
    Texture band{.width = kRampWidth, .height = bottom - top, .pixels = {}};
    for (int y = top; y < bottom; ++y) {
        band.pixels.insert(band.pixels.end(), static_cast<std::size_t>(kRampWidth) * 4,
                           static_cast<std::uint8_t>(y));
    }
    return band;
}

// Draws the ramp in one call with default rows, which also adds an entry to rampBands. Tests
// therefore compare rampBands before they call this.
std::vector<std::uint8_t> WholeRamp() {
    return DrawRamp({}).pixels;
}

// A picture marked as not on the first frame comes back at its size with no pixels. The slices
// draw the waiting ones in load order, a band of rows at a time, and a texture gets its pixels
// only with its last band: never part of them. One drawn at another size than announced stays
// without pixels rather than overrunning.
TEST_F(ResourcesTest, PicturesThatMayWaitAreDrawnABandOfRowsAtATimeInLoadOrder) {
    // An announced size is what lets a picture wait; Now has none. Wrong announces 1 x 1 while
    // DrawBar returns 2 x 1.
    const std::array<DrawnPicture, 5> pictures{{
        {"Dot", DrawDot, PictureSize{1, 1}},
        {"UI/Ramp", DrawRamp, PictureSize{kRampWidth, kRampHeight}},
        {"Wrong", DrawBar, PictureSize{1, 1}},
        {"UI/Bar", DrawBar, PictureSize{2, 1}},
        {"Now", DrawDot},
    }};
    const Resources resources(DrawnResources(pictures, FolderResources(root_)));
    drawnDots = 0;
    rampBands.clear();
    EXPECT_FALSE(resources.DrawPictureSlice()) << "nothing loaded, nothing waits";
    EXPECT_FALSE(resources.PicturesWait());

    // Loaded in another order than the table's, where Dot comes first, so slices that followed the
    // table would fail below.
    const auto ramp = resources.LoadTexture("UI/Ramp");
    const auto dot = resources.LoadTexture("Dot");
    const auto wrong = resources.LoadTexture("Wrong");
    ASSERT_NE(ramp, nullptr);
    ASSERT_NE(dot, nullptr);
    ASSERT_NE(wrong, nullptr);
    EXPECT_EQ(ramp->width, kRampWidth);
    EXPECT_EQ(ramp->height, kRampHeight);
    EXPECT_EQ(dot->width, 1);
    EXPECT_TRUE(ramp->pixels.empty());
    EXPECT_TRUE(dot->pixels.empty());
    EXPECT_EQ(drawnDots, 0) << "loading one that may wait draws nothing";
    EXPECT_TRUE(rampBands.empty());
    // Loading a waiting picture again returns the same texture and does not queue it twice: five
    // slices, three for the ramp and one each for Dot and Wrong, empty the queue.
    EXPECT_EQ(resources.LoadTexture("Dot"), dot);
    EXPECT_TRUE(resources.PicturesWait());

    EXPECT_TRUE(resources.DrawPictureSlice());
    EXPECT_TRUE(resources.DrawPictureSlice());
    EXPECT_TRUE(ramp->pixels.empty()) << "two bands of three drawn: none of them shows yet";
    EXPECT_TRUE(resources.DrawPictureSlice());
    EXPECT_EQ(rampBands, (std::vector<std::pair<int, int>>{{0, 2}, {2, 4}, {4, 5}}));
    EXPECT_EQ(ramp->pixels, WholeRamp()) << "the bands, in place, are the whole picture";
    EXPECT_EQ(drawnDots, 0) << "the first loaded first";

    EXPECT_TRUE(resources.DrawPictureSlice());
    EXPECT_EQ(dot->pixels, (std::vector<std::uint8_t>{9, 8, 7, 6}));
    EXPECT_EQ(drawnDots, 1);
    // The slice counts as work done and takes Wrong off the queue even though its drawing is not
    // used.
    EXPECT_TRUE(resources.DrawPictureSlice());
    EXPECT_TRUE(wrong->pixels.empty());
    EXPECT_EQ(wrong->width, 1);
    EXPECT_FALSE(resources.DrawPictureSlice());
    EXPECT_FALSE(resources.PicturesWait());

    const auto now = resources.LoadTexture("Now");
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->pixels.size(), 4U) << "one that may not wait is drawn at its load";
    EXPECT_FALSE(resources.DrawPictureSlice());
}

// A waiting picture about to be shown is finished at once, also one whose bands have begun;
// the slices then go on with the next one. A texture that does not wait is left alone.
TEST_F(ResourcesTest, FinishingAWaitingPictureDrawsTheRestOfItNowAndTakesItOffTheQueue) {
    const std::array<DrawnPicture, 3> pictures{{
        {"UI/Ramp", DrawRamp, PictureSize{kRampWidth, kRampHeight}},
        {"UI/Bar", DrawBar, PictureSize{2, 1}},
        {"Now", DrawDot},
    }};
    const Resources resources(DrawnResources(pictures, FolderResources(root_)));
    rampBands.clear();
    const auto ramp = resources.LoadTexture("UI/Ramp");
    const auto bar = resources.LoadTexture("UI/Bar");
    const auto now = resources.LoadTexture("Now");
    ASSERT_NE(ramp, nullptr);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(now, nullptr);

    // The bar was loaded second, so finishing it must leave the ramp, still first in the queue,
    // untouched.
    EXPECT_TRUE(resources.FinishPicture(*bar)) << "out of load order";
    EXPECT_EQ(bar->pixels, (std::vector<std::uint8_t>{1, 1, 1, 1, 2, 2, 2, 2}));
    EXPECT_FALSE(resources.FinishPicture(*bar)) << "done already";
    EXPECT_FALSE(resources.FinishPicture(*now)) << "never waited";

    EXPECT_TRUE(resources.DrawPictureSlice());
    EXPECT_TRUE(ramp->pixels.empty());
    EXPECT_TRUE(resources.FinishPicture(*ramp));
    EXPECT_EQ(rampBands, (std::vector<std::pair<int, int>>{{0, 2}, {2, 5}}))
        << "the rest in one go, from where the slices stopped";
    EXPECT_EQ(ramp->pixels, WholeRamp());
    EXPECT_FALSE(resources.PicturesWait());
    EXPECT_FALSE(resources.DrawPictureSlice());
}

// A picture about to be shown is wanted soon: one that waits jumps the queue of those not wanted
// (its bands drawn so far kept), and each wanted one is handed out once for upload as soon as it
// waits no more, in the order they were wanted; one drawn at its load is handed out at once.
// Pictures loaded the plain way are never handed out.
TEST_F(ResourcesTest, PicturesWantedSoonAreDrawnFirstAndHandedOutOnceEachWhenDrawn) {
    const std::array<DrawnPicture, 4> pictures{{
        {"UI/Ramp", DrawRamp, PictureSize{kRampWidth, kRampHeight}},
        {"UI/Bar", DrawBar, PictureSize{2, 1}},
        {"Dot", DrawDot, PictureSize{1, 1}},
        {"Now", DrawDot},
    }};
    const Resources resources(DrawnResources(pictures, FolderResources(root_)));
    rampBands.clear();
    const auto ramp = resources.LoadTexture("UI/Ramp");
    const auto dot = resources.LoadTexture("Dot");
    EXPECT_TRUE(resources.DrawPictureSlice());
    EXPECT_FALSE(resources.PictureWantedSoon()) << "none wanted yet";
    EXPECT_EQ(resources.TakeWantedPicture(), nullptr);

    EXPECT_EQ(resources.LoadTextureFirst("UI/Ramp"), ramp) << "the texture already handed out";
    const auto bar = resources.LoadTextureFirst("UI/Bar");
    const auto now = resources.LoadTextureFirst("Now");
    EXPECT_EQ(resources.LoadTextureFirst("UI/Missing"), nullptr);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(resources.TakeWantedPicture(), now) << "drawn at its load: ready at once";
    EXPECT_EQ(resources.TakeWantedPicture(), nullptr) << "the others still wait";

    EXPECT_EQ(resources.NextWaiting(), ramp) << "the earliest loaded of the wanted ones";
    EXPECT_TRUE(resources.PictureWantedSoon());
    EXPECT_TRUE(resources.DrawPictureSlice());
    EXPECT_TRUE(resources.DrawPictureSlice());
    EXPECT_EQ(rampBands, (std::vector<std::pair<int, int>>{{0, 2}, {2, 4}, {4, 5}}))
        << "on from the band drawn before it was wanted";
    EXPECT_EQ(ramp->pixels, WholeRamp());

    EXPECT_EQ(resources.NextWaiting(), bar) << "before Dot, loaded earlier but not wanted";
    EXPECT_TRUE(resources.PictureWantedSoon());
    EXPECT_TRUE(resources.DrawPictureSlice());
    EXPECT_EQ(bar->pixels.size(), 8U);
    EXPECT_EQ(resources.TakeWantedPicture(), ramp);
    EXPECT_EQ(resources.TakeWantedPicture(), bar);
    EXPECT_EQ(resources.TakeWantedPicture(), nullptr) << "each one once";

    EXPECT_EQ(resources.NextWaiting(), dot);
    EXPECT_FALSE(resources.PictureWantedSoon()) << "the one left was never wanted";
    EXPECT_TRUE(resources.DrawPictureSlice());
    EXPECT_EQ(resources.TakeWantedPicture(), nullptr);
    EXPECT_EQ(resources.NextWaiting(), nullptr);
}

// A folder that decodes its pictures when they are first drawn hands out each at its header's
// size with no pixels, and decodes it whole when it is finished, or a band at a time by the
// slices: the same pixels as decoding at load. A file whose header cannot be read is still no
// texture; one whose header reads but whose body does not stays without pixels.
TEST_F(ResourcesTest, AFolderDecodingWhenDrawnGivesTheSizeFirstAndThePixelsWhenFinished) {
    constexpr int kWidth = 3;
    constexpr int kHeight = 5;
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < kWidth * kHeight; ++i) {
        const auto v = static_cast<std::uint8_t>(i * 17);
        pixels.insert(pixels.end(), {v, static_cast<std::uint8_t>(255 - v), 3, 255});
    }
    ASSERT_NE(
        stbi_write_png((root_ / "Tall.png").c_str(), kWidth, kHeight, 4, pixels.data(), kWidth * 4),
        0);
    // Two rows a slice: three bands, each pixel's bytes its row.
    constexpr int kWide = Resources::kSlicePixels / 2;
    std::vector<std::uint8_t> rows;
    for (int y = 0; y < kHeight; ++y) {
        rows.insert(rows.end(), static_cast<std::size_t>(kWide) * 4,
                    static_cast<std::uint8_t>(40 * y + 1));
    }
    ASSERT_NE(
        stbi_write_png((root_ / "Sliced.png").c_str(), kWide, kHeight, 4, rows.data(), kWide * 4),
        0);
    std::ifstream in(root_ / "Tall.png", std::ios::binary);
    std::string png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Put(root_ / "Cut.png", png.substr(0, 40));
    Put(root_ / "broken.png", "not a png at all");
    const Resources resources(FolderResources(root_, PictureDecoding::WhenDrawn));

    const auto tall = resources.LoadTexture("Tall");
    ASSERT_NE(tall, nullptr);
    EXPECT_EQ(tall->width, kWidth);
    EXPECT_EQ(tall->height, kHeight);
    EXPECT_TRUE(tall->pixels.empty()) << "not decoded at its load";
    EXPECT_EQ(resources.LoadTexture("Tall"), tall);
    EXPECT_TRUE(resources.FinishPicture(*tall));
    EXPECT_EQ(tall->pixels, pixels);

    const auto sliced = resources.LoadTexture("Sliced");
    ASSERT_NE(sliced, nullptr);
    int slices = 0;
    while (resources.DrawPictureSlice()) {
        ++slices;
    }
    EXPECT_EQ(slices, 3);
    EXPECT_EQ(sliced->pixels, rows) << "the bands in place are the whole picture";

    const auto cut = resources.LoadTexture("Cut");
    ASSERT_NE(cut, nullptr) << "its header reads";
    EXPECT_TRUE(resources.FinishPicture(*cut));
    EXPECT_TRUE(cut->pixels.empty()) << "its body does not: drawn plain";
    EXPECT_EQ(resources.LoadTexture("broken"), nullptr);
    EXPECT_EQ(resources.LoadTexture("missing"), nullptr);
    EXPECT_FALSE(resources.PicturesWait());

    const Resources atLoad(FolderResources(root_));
    const auto now = atLoad.LoadTexture("Tall");
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->pixels, pixels) << "by default decoded at its load";
    EXPECT_FALSE(atLoad.PicturesWait());
}

}  // namespace
}  // namespace engine
