// The screen-derived constants: computed from the screen, and taken once for each engine.
#include <gtest/gtest.h>

#include "game/shared/Defines.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

TEST(Defines, HalfScreenSizeUsesIntegerDivision) {
    const auto constants = game::Defines::ComputeScreenConstants({1081, 2341});
    EXPECT_EQ(constants.HarfScreenSize, (engine::Vec2i{540, 1170}));
    EXPECT_FLOAT_EQ(constants.ReciprocalHarfScreenSize.x, 1.0F / 540.5F);
    EXPECT_FLOAT_EQ(constants.ReciprocalHarfScreenSize.y, 1.0F / 1170.5F);
}

// The first read fixes them for the engine, even when the screen changes afterwards; the next
// engine takes its own screen.
TEST(Defines, TakenFromTheEnginesScreenAtTheFirstReadAndKept) {
    auto options = testing_support::DefaultTestOptions();
    options.screen = {200, 400};
    {
        TestEngine test(options);
        EXPECT_EQ(game::Defines::HarfScreenSize(), (engine::Vec2i{100, 200}));
        test.platform.SetScreenSize({600, 800});
        test.Step();
        EXPECT_EQ(game::Defines::HarfScreenSize(), (engine::Vec2i{100, 200}));
        EXPECT_FLOAT_EQ(game::Defines::ReciprocalHarfScreenSize().y, 1.0F / 200.0F);
    }
    options.screen = {300, 500};
    TestEngine later(options);
    EXPECT_EQ(game::Defines::HarfScreenSize(), (engine::Vec2i{150, 250}));
}

}  // namespace
