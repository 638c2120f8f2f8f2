// A headless engine for tests: in-memory preferences, the packaged assets, a settable clock. It
// runs no game code; TestEngine adds the game context for tests that do.
#pragma once

#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/core/World.hpp"
#include "platform/headless/HeadlessPlatform.hpp"

namespace testing_support {

inline platform::headless::HeadlessOptions DefaultTestOptions() {
    platform::headless::HeadlessOptions options;
    options.assetRoot = PUZZLE_ASSET_DIR;
    return options;
}

struct HeadlessTestEngine {
    explicit HeadlessTestEngine(platform::headless::HeadlessOptions options = DefaultTestOptions())
        : platform(std::move(options)), engine(platform) {}

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.RunFrame();
        }
    }

    engine::World& World() { return engine.GetWorld(); }

    platform::headless::HeadlessPlatform platform;
    engine::Engine engine;
};

}  // namespace testing_support

using testing_support::HeadlessTestEngine;
