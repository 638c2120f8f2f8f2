// The screen constants, taken once per engine and kept in its game context.
#include "game/shared/Defines.hpp"

#include <optional>

#include "engine/core/Engine.hpp"
#include "game/shared/GameContext.hpp"

namespace game {
namespace {
// The first call fills the context's empty slot from the screen size; later calls return that
// stored value, so a resize afterwards does not change it.
const Defines::ScreenConstants& Screen() {
    std::optional<Defines::ScreenConstants>& constants = GameContext::Current().screenConstants;
    if (!constants) {
        constants = Defines::ComputeScreenConstants(engine::Engine::Current().GetScreen().Size());
    }
    return *constants;
}
}  // namespace

Defines::ScreenConstants Defines::ComputeScreenConstants(engine::Vec2i screen) {
    const auto w = static_cast<float>(screen.x);
    const auto h = static_cast<float>(screen.y);
    // The half size is whole pixels, but the reciprocals use the exact half: a width of 1081 gives
    // 540 and 1 / 540.5.
    return {{screen.x / 2, screen.y / 2}, {1.0F / (w * 0.5F), 1.0F / (h * 0.5F)}};
}

engine::Vec2i Defines::HarfScreenSize() {
    return Screen().HarfScreenSize;
}

engine::Vec2 Defines::ReciprocalHarfScreenSize() {
    return Screen().ReciprocalHarfScreenSize;
}

}  // namespace game
