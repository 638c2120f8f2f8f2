// The desktop back-end in the loop every main runs, on SDL's offscreen driver: the first frame is
// drawn, a frame whose picture did not change is not, and a quit event ends a booted game's loop
// before another frame runs. The sdl_platform_test program.
#include "platform/sdl/SdlPlatform.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "app/boot/GameBoot.hpp"
#include "engine/core/Engine.hpp"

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

}  // namespace
}  // namespace platform::sdl
