// The pictures the browser build draws at start-up: each is, pixel for pixel, the committed PNG
// the desktop reads (so the two builds show the same game), drawn band by band it gives the same
// bytes, and a game on the browser's resources finds every picture it loads among them and never
// shows one still waiting for its pixels.
#include "engine/io/LocalDateTime.hpp"
#include "engine/io/PreferenceStorage.hpp"
#include "game/art/Pictures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/boot/GameBoot.hpp"
#include "app/inspect/GameSnapshot.hpp"
#include "engine/io/Resources.hpp"
#include "engine/render/DrawList.hpp"
#include "platform/headless/HeadlessPlatform.hpp"
#include "tests/support/HeadlessTestEngine.hpp"

namespace game::art {
namespace {

// The committed file each browser picture must equal, where it is not the file of its own path.
const std::map<std::string_view, std::string_view> kStandIns{
    {"BackGround/BackGround", "Web/BackGround"},
};

std::string_view CommittedFile(std::string_view path) {
    const auto standIn = kStandIns.find(path);
    return standIn == kStandIns.end() ? path : standIn->second;
}

// The first differing pixel, for a readable failure instead of a dump of two pixel arrays.
std::string FirstDifference(const engine::Texture& drawn, const engine::Texture& committed) {
    if (drawn.width != committed.width || drawn.height != committed.height) {
        return "size " + std::to_string(drawn.width) + "x" + std::to_string(drawn.height) +
               " drawn, " + std::to_string(committed.width) + "x" +
               std::to_string(committed.height) + " committed";
    }
    const auto at = std::mismatch(drawn.pixels.begin(), drawn.pixels.end(),
                                  committed.pixels.begin(), committed.pixels.end());
    if (at.first == drawn.pixels.end()) {
        return "";
    }
    const auto index = static_cast<std::size_t>(at.first - drawn.pixels.begin());
    const std::size_t pixel = index / 4;
    const auto width = static_cast<std::size_t>(drawn.width);
    return "pixel " + std::to_string(pixel % width) + "," + std::to_string(pixel / width) +
           " channel " + std::to_string(index % 4) + ": drawn " + std::to_string(*at.first) +
           ", committed " + std::to_string(*at.second);
}

TEST(BrowserPictures, EachIsThePngTheDesktopLoadsPixelForPixel) {
    const engine::Resources committed(PUZZLE_ASSET_DIR);
    ASSERT_FALSE(BrowserPictures().empty());
    for (const engine::DrawnPicture& picture : BrowserPictures()) {
        SCOPED_TRACE(std::string(picture.path));
        const auto file = committed.LoadTexture(CommittedFile(picture.path));
        ASSERT_NE(file, nullptr) << "no committed PNG for it";
        const engine::Texture drawn = picture.draw({});
        EXPECT_EQ(FirstDifference(drawn, *file), "");
        EXPECT_EQ(drawn.pixels.size(), file->pixels.size());
        if (picture.later) {
            EXPECT_EQ(picture.later->width, drawn.width) << "a waiting picture's announced size";
            EXPECT_EQ(picture.later->height, drawn.height) << "a waiting picture's announced size";
        }
    }
}

// The page draws the pictures that wait a band of rows at a time: the bands, one under the other,
// must be the whole picture, whatever their height (1 row, a few, more than a dither period),
// drawn directly or by the resources' slices.
TEST(BrowserPictures, EachDrawnABandOfRowsAtATimeGivesTheBytesOfTheWhole) {
    for (const engine::DrawnPicture& picture : BrowserPictures()) {
        SCOPED_TRACE(std::string(picture.path));
        const engine::Texture whole = picture.draw({});
        for (const int rows : {1, 7, 37}) {
            SCOPED_TRACE("bands of " + std::to_string(rows) + " rows");
            engine::Texture joined{.width = whole.width, .height = 0, .pixels = {}};
            for (int top = 0; top < whole.height; top += rows) {
                const engine::Texture band = picture.draw({top, top + rows});
                ASSERT_EQ(band.width, whole.width);
                ASSERT_EQ(band.height, std::min(rows, whole.height - top));
                joined.height += band.height;
                joined.pixels.insert(joined.pixels.end(), band.pixels.begin(), band.pixels.end());
            }
            EXPECT_EQ(FirstDifference(joined, whole), "");
        }
    }

    const engine::Resources resources(
        engine::DrawnResources(BrowserPictures(), engine::PackedResources({})));
    std::vector<std::pair<const engine::DrawnPicture*, std::shared_ptr<const engine::Texture>>>
        waiting;
    for (const engine::DrawnPicture& picture : BrowserPictures()) {
        if (picture.later) {
            waiting.emplace_back(&picture, resources.LoadTexture(picture.path));
            ASSERT_NE(waiting.back().second, nullptr);
        }
    }
    ASSERT_FALSE(waiting.empty());
    int slices = 0;
    while (resources.DrawPictureSlice()) {
        ++slices;
    }
    EXPECT_GT(slices, static_cast<int>(waiting.size())) << "some picture takes several slices";
    for (const auto& [picture, texture] : waiting) {
        SCOPED_TRACE(std::string(picture->path));
        EXPECT_EQ(FirstDifference(*texture, picture->draw({})), "");
    }
}

TEST(BrowserPictures, PathsAreUniqueAndTheDesktopBackgroundIsNotDrawn) {
    std::set<std::string_view> paths;
    for (const engine::DrawnPicture& picture : BrowserPictures()) {
        EXPECT_TRUE(paths.insert(picture.path).second) << picture.path;
    }
    // The desktop's background is stored at eight times the size: too slow to draw in a page.
    EXPECT_TRUE(paths.contains("BackGround/BackGround"));
    EXPECT_FALSE(paths.contains("Web/BackGround"));
}

// Notes every picture asked of `source`; with `answer` off it gives none, as the browser's
// built-in files hold none.
class NotedPictures final : public engine::ResourceSource {
public:
    NotedPictures(std::unique_ptr<engine::ResourceSource> source, std::vector<std::string>& asked,
                  bool answer)
        : source_(std::move(source)), asked_(asked), answer_(answer) {}

    std::optional<std::vector<std::uint8_t>> Read(std::string_view file) const override {
        return source_->Read(file);
    }
    bool Has(std::string_view file) const override { return source_->Has(file); }
    std::optional<engine::Texture> LoadPicture(std::string_view path) const override {
        asked_.emplace_back(path);
        return answer_ ? source_->LoadPicture(path) : std::nullopt;
    }
    bool HasPicture(std::string_view path) const override {
        return answer_ && source_->HasPicture(path);
    }
    std::optional<engine::PictureSize> LaterPictureSize(std::string_view path) const override {
        return answer_ ? source_->LaterPictureSize(path) : std::nullopt;
    }
    std::optional<engine::Texture> LoadPictureRows(std::string_view path,
                                                   engine::PictureRows rows) const override {
        asked_.emplace_back(path);
        return answer_ ? source_->LoadPictureRows(path, rows) : std::nullopt;
    }

private:
    std::unique_ptr<engine::ResourceSource> source_;
    std::vector<std::string>& asked_;
    bool answer_;
};

// The headless back-end with the browser's resources: the drawn pictures in front of files
// that hold none.
class BrowserResourcesPlatform final : public engine::Platform {
public:
    BrowserResourcesPlatform() : headless_(testing_support::DefaultTestOptions()) {}

    platform::headless::HeadlessPlatform& Headless() { return headless_; }

    engine::Vec2i ScreenSize() const override { return headless_.ScreenSize(); }
    float ScreenDensity() const override { return headless_.ScreenDensity(); }
    double NextFrameDuration() override { return headless_.NextFrameDuration(); }
    engine::PointerState SamplePointer() override { return headless_.SamplePointer(); }
    std::unique_ptr<engine::PreferenceStorage> OpenPreferenceStorage(
        engine::DebugLog& log) override {
        return headless_.OpenPreferenceStorage(log);
    }
    std::unique_ptr<engine::ResourceSource> OpenResources() const override {
        auto files = std::make_unique<NotedPictures>(headless_.OpenResources(), missing_, false);
        return std::make_unique<NotedPictures>(
            engine::DrawnResources(BrowserPictures(), std::move(files)), loaded_, true);
    }
    engine::LocalDateTime LocalNow() const override { return headless_.LocalNow(); }
    std::string ResolveUrl(std::string_view url) const override {
        return headless_.ResolveUrl(url);
    }
    std::optional<std::string> OpenUrl(std::string_view url) override {
        return headless_.OpenUrl(url);
    }
    bool IsDevelopmentBuild() const override { return headless_.IsDevelopmentBuild(); }
    std::unique_ptr<engine::AudioPort> OpenAudio(engine::DebugLog& log) override {
        return headless_.OpenAudio(log);
    }
    void PollEvents() override {}
    bool PresentFrame(engine::Engine& engine) override { return headless_.PresentFrame(engine); }
    bool ShouldStop() const override { return false; }
    void Inspect(engine::Inspection& into) const override { headless_.Inspect(into); }

    // The pictures the game loaded, and those of them the drawn ones did not have.
    const std::vector<std::string>& Loaded() const { return loaded_; }
    const std::vector<std::string>& Missing() const { return missing_; }

private:
    platform::headless::HeadlessPlatform headless_;
    mutable std::vector<std::string> loaded_;
    mutable std::vector<std::string> missing_;
};

TEST(BrowserPictures, AGameOnTheBrowsersResourcesFindsEveryPictureItLoads) {
    BrowserResourcesPlatform platform;
    boot::BootOptions options;
    options.seed = 5;
    boot::Booted booted = boot::Boot(platform, options);
    ASSERT_EQ(booted.error, "");
    // As the page does: the pictures that may wait are drawn a slice at a time between the
    // frames after the first, and no frame, the first above all, shows one still waiting.
    for (int frame = 0; frame < 120; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        if (frame > 0) {
            booted.engine->GetResources().DrawPictureSlice();
        }
        ASSERT_TRUE(boot::RunLoopFrame(*booted.engine));
        const engine::DrawList list = engine::BuildDrawList(*booted.engine);
        for (const engine::DrawQuad& quad : list.Quads()) {
            if (quad.texture != nullptr) {
                ASSERT_FALSE(quad.texture->pixels.empty())
                    << "a shown picture has no pixels yet (object " << quad.objectId << ")";
            }
        }
    }
    EXPECT_FALSE(booted.engine->GetResources().PicturesWait()) << "every waiting one drawn";
    EXPECT_EQ(platform.Missing(), std::vector<std::string>{});
    // Every drawn picture is one the game loads: none is drawn for nothing.
    const std::set<std::string> loaded(platform.Loaded().begin(), platform.Loaded().end());
    std::set<std::string> drawable;
    for (const engine::DrawnPicture& picture : BrowserPictures()) {
        drawable.emplace(picture.path);
    }
    EXPECT_EQ(loaded, drawable);
}

engine::Texture DrawnWhole(std::string_view path) {
    const auto pictures = BrowserPictures();
    const auto at = std::find_if(pictures.begin(), pictures.end(),
                                 [path](const engine::DrawnPicture& p) { return p.path == path; });
    return at == pictures.end() ? engine::Texture{} : at->draw({});
}

// Every shown quad's texture has its pixels; the textures shown, by address.
std::set<const engine::Texture*> ExpectEveryShownPictureDrawn(engine::Engine& engine) {
    std::set<const engine::Texture*> shown;
    const engine::DrawList list = engine::BuildDrawList(engine);
    for (const engine::DrawQuad& quad : list.Quads()) {
        if (quad.texture != nullptr) {
            EXPECT_FALSE(quad.texture->pixels.empty())
                << "a shown picture has no pixels (object " << quad.objectId << ")";
            shown.insert(quad.texture);
        }
    }
    return shown;
}

// A player who opens the watch-video window as soon as its button shows, before any slice has
// run: the window's panel picture still waits when the tap comes, and the frame that first shows
// it draws it whole first.
TEST(BrowserPictures, AWaitingPictureShownBeforeItsSlicesRanIsDrawnWholeFirst) {
    BrowserResourcesPlatform platform;
    boot::BootOptions options;
    options.seed = 5;
    options.ads.fillRate = 1.0;
    options.ads.delaySeconds = 0.0;
    boot::Booted booted = boot::Boot(platform, options);
    ASSERT_EQ(booted.error, "");
    engine::Engine& engine = *booted.engine;
    const auto panel = engine.GetResources().LoadTexture("UI/Panel");
    ASSERT_NE(panel, nullptr);

    int frame = 0;
    std::optional<engine::Vec2> button;
    for (; frame < 30 && !button; ++frame) {
        ASSERT_TRUE(boot::RunLoopFrame(engine));
        EXPECT_FALSE(ExpectEveryShownPictureDrawn(engine).contains(panel.get()));
        button = inspect::Locate(engine, "MovieButton");
    }
    ASSERT_TRUE(button) << "the video offer shows within the first frames";
    ASSERT_TRUE(panel->pixels.empty()) << "the panel still waits when the window is asked for";

    platform.Headless().PointerDown(*button);
    ASSERT_TRUE(boot::RunLoopFrame(engine));
    platform.Headless().PointerUp(*button);
    ASSERT_TRUE(boot::RunLoopFrame(engine));
    for (int more = 0; more < 5 && !inspect::Locate(engine, "WatchMovieConfirmPanel"); ++more) {
        EXPECT_TRUE(panel->pixels.empty()) << "drawn only once it shows";
        ASSERT_TRUE(boot::RunLoopFrame(engine));
    }
    ASSERT_TRUE(inspect::Locate(engine, "WatchMovieConfirmPanel")) << "the window opened";
    EXPECT_TRUE(ExpectEveryShownPictureDrawn(engine).contains(panel.get()));
    EXPECT_EQ(FirstDifference(*panel, DrawnWhole("UI/Panel")), "");
}

}  // namespace
}  // namespace game::art
