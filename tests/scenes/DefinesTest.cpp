// The screen-derived constants and the reciprocals.
#include <gtest/gtest.h>

#include "game/scenes/Defines.hpp"

namespace {

TEST(Defines, HalfScreenSizeUsesIntegerDivision) {
    // Odd sizes show the difference: 1081 / 2 gives 540 as an integer, while the reciprocal is
    // taken from the exact half, 540.5.
    const auto constants = game::Defines::ComputeScreenConstants({1081, 2341});
    EXPECT_EQ(constants.HarfScreenSize, (engine::Vec2i{540, 1170}));
    EXPECT_FLOAT_EQ(constants.ReciprocalHarfScreenSize.x, 1.0F / 540.5F);
    EXPECT_FLOAT_EQ(constants.ReciprocalHarfScreenSize.y, 1.0F / 1170.5F);
}

TEST(Defines, ReciprocalsAreOneOverTheirDurations) {
    // The number in the name is the duration: 1 / 0.125 is 8, and 1 / 0.375 is about 2.6667. The
    // float comparison allows for rounding.
    EXPECT_FLOAT_EQ(game::Defines::Reciprocal_0_125, 8.0F);
    EXPECT_FLOAT_EQ(game::Defines::Reciprocal_0_375, 2.6666667F);
    EXPECT_FLOAT_EQ(game::Defines::Reciprocal_0_75, 1.3333334F);
    EXPECT_EQ(game::Defines::WhiteClear, (engine::Color{1.0F, 1.0F, 1.0F, 0.0F}));
    EXPECT_FLOAT_EQ(game::Defines::WaitFor_0_0125_Seconds.seconds, 0.0125F);
    EXPECT_FLOAT_EQ(game::Defines::WaitFor_1_5_Seconds.seconds, 1.5F);
}

}  // namespace
