// Shared constants: the standard waits every routine uses, the half screen size taken at first
// use, reciprocal constants and the transparent white that fades end on.
#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/Routine.hpp"

namespace game {

struct Defines {
    // Shared wait objects; many routines may wait on one at the same time.
    static constexpr engine::WaitForSeconds WaitFor_0_0125_Seconds{0.0125F};
    static constexpr engine::WaitForSeconds WaitFor_0_1_Seconds{0.1F};
    static constexpr engine::WaitForSeconds WaitFor_0_375_Seconds{0.375F};
    static constexpr engine::WaitForSeconds WaitFor_0_5_Seconds{0.5F};
    static constexpr engine::WaitForSeconds WaitFor_1_0_Seconds{1.0F};
    static constexpr engine::WaitForSeconds WaitFor_1_5_Seconds{1.5F};

    static constexpr float Reciprocal_0_125 = 1.0F / 0.125F;
    static constexpr float Reciprocal_0_25 = 1.0F / 0.25F;
    static constexpr float Reciprocal_0_375 = 1.0F / 0.375F;
    static constexpr float Reciprocal_0_5 = 1.0F / 0.5F;
    static constexpr float Reciprocal_0_75 = 1.0F / 0.75F;
    static constexpr float Reciprocal_1_0 = 1.0F / 1.0F;

    static constexpr engine::Color WhiteClear{1.0F, 1.0F, 1.0F, 0.0F};

    struct ScreenConstants {
        engine::Vec2i HarfScreenSize;
        engine::Vec2 ReciprocalHarfScreenSize;
    };
    static ScreenConstants ComputeScreenConstants(engine::Vec2i screen);

    // Taken from the engine's screen at the first call and never updated, as the game expects.
    static engine::Vec2i HarfScreenSize();
    static engine::Vec2 ReciprocalHarfScreenSize();
};

}  // namespace game
