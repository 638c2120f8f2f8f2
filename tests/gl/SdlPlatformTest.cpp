// The desktop back-end in the loop every main runs, on SDL's offscreen driver: the first frame is
// drawn, a frame whose picture did not change is not, and a quit event ends a booted game's loop
// before another frame runs; a packaged page opens as the file under the asset folder. The
// sdl_platform_test program.
#include "platform/sdl/SdlPlatform.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/boot/GameBoot.hpp"
#include "engine/core/Engine.hpp"
#include "game/shared/Translator.hpp"

namespace platform::sdl {
namespace {

class SdlPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        SdlOptions options;
        options.assetRoot = PUZZLE_ASSET_DIR;
        options.memoryPrefs = true;
        options.window.size = {180, 320};
        options.window.hidden = true;
        options.window.vsync = false;
        SdlPlatform::Opened opened = SdlPlatform::Open(options);
        ASSERT_NE(opened.platform, nullptr) << opened.error;
        platform_ = std::move(opened.platform);
    }

    std::unique_ptr<SdlPlatform> platform_;
};

TEST_F(SdlPlatformTest, DrawsTheFirstFrameAndNotAStillOne) {
    // An empty world: its picture never changes.
    engine::Engine engine(*platform_);
    ASSERT_TRUE(boot::RunLoopFrame(engine));
    EXPECT_TRUE(engine.FrameDrawn());
    ASSERT_TRUE(boot::RunLoopFrame(engine));
    EXPECT_FALSE(engine.FrameDrawn());
}

TEST_F(SdlPlatformTest, AQuitEventEndsTheLoopBeforeAnotherFrame) {
    boot::Booted booted = boot::Boot(*platform_, {});
    ASSERT_EQ(booted.error, "");
    engine::Engine& engine = *booted.engine;
    ASSERT_TRUE(boot::RunLoopFrame(engine));
    EXPECT_FALSE(platform_->ShouldStop());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    EXPECT_FALSE(boot::RunLoopFrame(engine));
    EXPECT_TRUE(platform_->ShouldStop());
    EXPECT_EQ(engine.GetTime().FrameCount(), 1);
}

TEST_F(SdlPlatformTest, APackagedPageResolvesToItsFileAndAnAddressStaysAsItIs) {
    const std::string page = platform_->ResolveUrl("en/privacy_policy.html");
    EXPECT_EQ(page.rfind("file://", 0), 0U) << page;
    EXPECT_NE(page.find("/assets/"), std::string::npos) << page;
    EXPECT_TRUE(page.ends_with("/en/privacy_policy.html")) << page;
    EXPECT_EQ(platform_->ResolveUrl("https://example.org/en/privacy_policy.html"),
              "https://example.org/en/privacy_policy.html");
}

// Each language draws with a font of its own, baked into a texture: after a switch the old one
// must leave the GPU once no drawn list holds it, so that switching back and forth many times
// keeps the renderer's textures at what one round of the languages needs.
TEST_F(SdlPlatformTest, SwitchingLanguagesBackAndForthKeepsTheLiveTexturesBounded) {
    boot::Booted booted = boot::Boot(*platform_, {});
    ASSERT_EQ(booted.error, "");
    engine::Engine& engine = *booted.engine;
    const std::vector<std::string> round{"de", "ja", "en", "ru"};
    std::vector<std::size_t> live;
    for (int pass = 0; pass < 6; ++pass) {
        for (const std::string& code : round) {
            ASSERT_TRUE(game::ChooseLanguage(engine, code)) << code;
            for (int frame = 0; frame < 3; ++frame) {
                ASSERT_TRUE(boot::RunLoopFrame(engine));
            }
            ASSERT_EQ(game::Tr(engine).Language(), code);
            live.push_back(platform_->LiveTextures());
        }
    }
    // The first two rounds settle what a round needs (the fonts' places in the pages); after
    // them no round holds more than the one before it did at the same language.
    const std::size_t settled = 2 * round.size();
    const std::size_t bound =
        *std::max_element(live.begin(), live.begin() + static_cast<std::ptrdiff_t>(settled));
    for (std::size_t i = settled; i < live.size(); ++i) {
        EXPECT_LE(live[i], live[i - round.size()])
            << "after switch " << i << ": " << ::testing::PrintToString(live);
        EXPECT_LE(live[i], bound);
    }
}

}  // namespace
}  // namespace platform::sdl
