// The browser's mouse and touch events turned into the engine's one primary pointer. Pure C++
// (no Emscripten), so the rules are tested natively: the first touch is the pointer and further
// fingers are ignored until it lifts; a cancelled touch (the browser took the gesture) ends a
// carry like a release away from the field; mouse events count only while no finger is down.
// Each press says whether a finger or the mouse made it.
#pragma once

#include <optional>
#include <span>

#include "engine/core/Math.hpp"
#include "engine/core/Pointer.hpp"

namespace platform::web {

// A point in CSS pixels from the canvas's top-left turned into drawing-buffer pixels with the
// origin at the bottom-left, y up, as the engine's screen positions are.
engine::Vec2 CssToScreen(engine::Vec2 css, engine::Vec2 cssSize, engine::Vec2i buffer);

class PointerTracker {
public:
    // Off every screen: where a cancelled touch is released, so that it lands on nothing.
    static constexpr engine::Vec2 kAway{-10000.0F, -10000.0F};

    struct Touch {
        int id = 0;
        engine::Vec2 position;  // screen pixels
    };

    void MouseDown(engine::Vec2 position);
    void MouseMove(engine::Vec2 position);
    void MouseUp(engine::Vec2 position);

    // Each takes the touches that changed in one browser event.
    void TouchStart(std::span<const Touch> changed);
    void TouchMove(std::span<const Touch> changed);
    void TouchEnd(std::span<const Touch> changed);
    void TouchCancel(std::span<const Touch> changed);

    // The pointer for the frame about to run; its edges are those since the last sample.
    engine::PointerState Sample();

private:
    const Touch* Primary(std::span<const Touch> changed) const;
    void Press(engine::Vec2 position, engine::PointerKind kind);
    void Release(engine::Vec2 position);

    engine::PointerState state_;
    std::optional<int> primaryTouch_;
    bool mouseHeld_ = false;
};

}  // namespace platform::web
