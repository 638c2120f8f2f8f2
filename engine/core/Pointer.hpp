// The primary pointer: mouse button 0, or the first touch on a touch screen.
#pragma once

#include "engine/core/Math.hpp"

namespace engine {

// What presses: a finger covers what it touches, a mouse pointer does not.
enum class PointerKind { Finger, Mouse };

struct PointerState {
    Vec2 position;                           // screen pixels, origin bottom-left, y up
    bool pressed = false;                    // held down now
    bool wentDown = false;                   // went down during this frame
    bool wentUp = false;                     // went up during this frame
    PointerKind kind = PointerKind::Finger;  // what made the last press

    void Press(Vec2 at, PointerKind by) {
        position = at;
        kind = by;
        pressed = true;
        wentDown = true;
    }
    void Release(Vec2 at) {
        position = at;
        pressed = false;
        wentUp = true;
    }
    // The state for the frame that starts now; the edges belong to that frame only.
    PointerState TakeFrame() {
        const PointerState frame = *this;
        wentDown = false;
        wentUp = false;
        return frame;
    }
};

}  // namespace engine
