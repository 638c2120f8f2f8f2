// Installing the game context into an engine and finding the current engine's.
#include "game/shared/GameContext.hpp"

#include <cassert>
#include <memory>

#include "engine/core/Engine.hpp"

namespace game {

GameContext& GameContext::Install(engine::Engine& engine) {
    auto context = std::make_unique<GameContext>();
    GameContext& installed = *context;
    engine.SetGameContext(std::move(context));
    return installed;
}

GameContext& GameContext::Current() {
    return Of(engine::Engine::Current());
}

GameContext& GameContext::Of(engine::Engine& engine) {
    // Only this file installs contexts, so the slot holds a GameContext or nothing.
    auto* context = static_cast<GameContext*>(engine.GameContext());
    assert(context != nullptr && "the engine was made without the game context");
    if (context == nullptr) {
        engine.Log().LogWarning("no game context was installed; a fresh one is used");
        return Install(engine);
    }
    return *context;
}

}  // namespace game
