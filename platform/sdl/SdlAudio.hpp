// The desktop's sound: SDL2's audio device, fed by the engine's mixer from the device callback.
// Without a device the game plays nothing and the log says so once.
#pragma once

#include <memory>

#include "engine/audio/AudioPort.hpp"
#include "engine/core/DebugLog.hpp"

namespace platform::sdl {

// Never none: a port that plays nothing where no device opens.
std::unique_ptr<engine::AudioPort> OpenSdlAudio(engine::DebugLog& log);

}  // namespace platform::sdl
