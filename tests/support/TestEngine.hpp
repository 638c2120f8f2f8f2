// A headless engine for tests that run game code: the test engine with a fresh game context, as
// the boot gives every engine.
#pragma once

#include <utility>

#include "tests/support/HeadlessTestEngine.hpp"

namespace testing_support {

struct TestEngine : HeadlessTestEngine {
    explicit TestEngine(platform::headless::HeadlessOptions options = DefaultTestOptions());
};

}  // namespace testing_support

using testing_support::TestEngine;
