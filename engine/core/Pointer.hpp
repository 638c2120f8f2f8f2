// The primary pointer: mouse button 0, or the first touch on a touch screen.
#pragma once

#include "engine/core/Math.hpp"

namespace engine {

struct PointerState {
    Vec2 position;          // screen pixels, origin bottom-left, y up
    bool pressed = false;   // held down now
    bool wentDown = false;  // went down during this frame
    bool wentUp = false;    // went up during this frame
};

}  // namespace engine
