// Out of line, so that the tests that include the test engine do not all see the game context's
// members (stage tables, saved game, screen constants).
#include "tests/support/TestEngine.hpp"

#include <utility>

#include "game/shared/GameContext.hpp"

namespace testing_support {

TestEngine::TestEngine(platform::headless::HeadlessOptions options)
    : HeadlessTestEngine(std::move(options)) {
    game::GameContext::Install(engine);
}

}  // namespace testing_support
