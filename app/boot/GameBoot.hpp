// The one start-up of the game, shared by every main (desktop, headless runner, web): the engine
// on its back-end with a fresh game context, the shared generator seeded, the shipped SDKs
// installed, the stage tables checked, the scenes registered and the first one loaded; and one
// turn of a main's loop.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/DebugLog.hpp"
#include "engine/core/Engine.hpp"
#include "engine/sdk/SimulatedAdNetwork.hpp"

namespace boot {

struct BootOptions {
    // Seeds the shared generator and the simulated ad network; none leaves both unseeded, as
    // the game ships.
    std::optional<std::uint32_t> seed;
    // The simulated ad network's rates and delay; its seed is `seed`.
    engine::SimulatedAdNetwork::Settings ads;
    // Where every log line is copied from the start; none only keeps them.
    engine::LogEcho echoLog = nullptr;
    // Leaves the sounds to be synthesized later (Audio::PrepareNext, or at their first play), so
    // that the first frame does not wait for them.
    bool deferSoundSynthesis = false;
};

struct Booted {
    // Made even when the game cannot start, so that its log can still be read.
    std::unique_ptr<engine::Engine> engine;
    // Why the game cannot start (a bad stage table); empty when the first scene is loaded.
    std::string error;
};

Booted Boot(engine::Platform& platform, const BootOptions& options);

// Polls the back-end and runs one frame, unless it should stop; false once it has stopped.
bool RunLoopFrame(engine::Engine& engine);

}  // namespace boot
