// The one start-up and the loop turn every main uses, on the headless back-end: what a booted
// game holds, that the seed decides both the game and the ad network, and that a bad stage table
// stops the start with its message.
#include "app/boot/GameBoot.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/sim/SimSession.hpp"
#include "engine/core/Random.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/layout/GameScenes.hpp"
#include "tests/support/TempFolder.hpp"
#include "tests/support/TestEngine.hpp"

namespace boot {
namespace {

namespace fs = std::filesystem;

// What a seeded boot gives after some seconds of the menu's demonstration, with an ad network
// that fills half of its requests: the log (which adverts loaded and which failed), the snapshot
// and the generator's next draws.
struct SeededRun {
    std::vector<std::string> log;
    std::string state;
    std::vector<int> draws;
};

SeededRun BootAndRun(std::uint32_t seed) {
    platform::headless::HeadlessPlatform platform(testing_support::DefaultTestOptions());
    BootOptions options;
    options.seed = seed;
    options.ads.fillRate = 0.3;
    options.ads.delaySeconds = 0.2;
    Booted booted = Boot(platform, options);
    EXPECT_EQ(booted.error, "");
    for (int frame = 0; frame < 600; ++frame) {
        EXPECT_TRUE(RunLoopFrame(*booted.engine));
    }
    SeededRun run;
    for (const engine::LogLine& line : booted.engine->Log().TakeLines()) {
        run.log.push_back(line.text);
    }
    run.state = sim::StateJson(*booted.engine);
    for (int i = 0; i < 8; ++i) {
        run.draws.push_back(booted.engine->Rand().Range(0, 1000000));
    }
    return run;
}

TEST(Boot, LoadsTheFirstSceneWithTheShippedSdksAndTheLoopRunsItsFrames) {
    platform::headless::HeadlessPlatform platform(testing_support::DefaultTestOptions());
    BootOptions options;
    options.seed = 21;
    options.ads.fillRate = 0.25;
    options.ads.playFailRate = 0.5;
    Booted booted = Boot(platform, options);
    ASSERT_EQ(booted.error, "");
    engine::Engine& engine = *booted.engine;
    EXPECT_EQ(engine.Scenes().LoadedSceneNames(),
              std::vector<std::string>{std::string(game::kFirstScene)});
    EXPECT_TRUE(engine.Scenes().IsRegistered("Main"));
    EXPECT_NE(engine.Social(), nullptr);
    // The network draws from its own generator, seeded like the game's.
    const auto* network = dynamic_cast<const engine::SimulatedAdNetwork*>(engine.Ads());
    ASSERT_NE(network, nullptr);
    EXPECT_EQ(network->GetSettings().seed, 21U);
    EXPECT_EQ(network->GetSettings().fillRate, 0.25);
    EXPECT_EQ(network->GetSettings().playFailRate, 0.5);

    for (int frame = 1; frame <= 3; ++frame) {
        EXPECT_TRUE(RunLoopFrame(engine));
        EXPECT_EQ(engine.GetTime().FrameCount(), frame);
        EXPECT_FALSE(engine.FrameDrawn()) << "the headless back-end draws nothing";
    }
}

TEST(Boot, TheSeedDecidesTheGameAndTheAdNetwork) {
    const SeededRun first = BootAndRun(11);
    const SeededRun again = BootAndRun(11);
    EXPECT_EQ(first.log, again.log);
    EXPECT_EQ(first.state, again.state);
    EXPECT_EQ(first.draws, again.draws);
    EXPECT_NE(BootAndRun(12).draws, first.draws);
}

// The stage tables are read once per engine, from its back-end's files: a folder of its own holds
// the bad one.
TEST(Boot, ABadStageTableStopsTheStartWithItsMessage) {
    const testing_support::TempFolder folder("boot-test");
    fs::create_directories(folder.Path() / "Stage");
    std::ofstream(folder.Path() / "Stage" / "StageJson.json") << "{\"stages\": []}";
    platform::headless::HeadlessOptions headless = testing_support::DefaultTestOptions();
    headless.assetRoot = folder.Path();
    platform::headless::HeadlessPlatform platform(headless);
    Booted booted = Boot(platform, {});
    EXPECT_EQ(booted.error, "Stage/StageJson: no stages");
    ASSERT_NE(booted.engine, nullptr);
    EXPECT_TRUE(booted.engine->Scenes().LoadedSceneNames().empty());
    EXPECT_FALSE(booted.engine->Scenes().IsRegistered(game::kFirstScene));
}

}  // namespace
}  // namespace boot
