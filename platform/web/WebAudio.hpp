// The browser's sound: Web Audio buffers made once from the synthesized samples and played on
// demand, started by the first touch as browsers require and silent while the tab is hidden;
// the device's vibrator where the browser offers one.
#pragma once

#include <memory>

#include "engine/audio/AudioPort.hpp"
#include "engine/core/DebugLog.hpp"

namespace platform::web {

// Never none: a port that plays nothing where the browser has no Web Audio.
std::unique_ptr<engine::AudioPort> OpenWebAudio(engine::DebugLog& log);

}  // namespace platform::web
