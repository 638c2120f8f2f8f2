/*
 * Merges mouse and touch events into one pointer state that is sampled per frame. Whichever source
 * presses first owns the pointer until it lets go: primaryTouch_ holds the owning finger's id,
 * mouseHeld_ marks the mouse, and each blocks a press from the other.
 */
#include "platform/web/PointerTracker.hpp"

namespace platform::web {

engine::Vec2 CssToScreen(engine::Vec2 css, engine::Vec2 cssSize, engine::Vec2i buffer) {
    // Written as negated comparisons so that a NaN size is turned away along with zero and
    // negative ones.
    if (!(cssSize.x > 0.0F) || !(cssSize.y > 0.0F)) {
        return {};
    }
    const float sx = static_cast<float>(buffer.x) / cssSize.x;
    const float sy = static_cast<float>(buffer.y) / cssSize.y;
    // On a 400 × 800 canvas with an 800 × 1600 buffer, (100, 200) becomes (200, 1200).
    return {css.x * sx, (cssSize.y - css.y) * sy};
}

void PointerTracker::Press(engine::Vec2 position, engine::PointerKind kind) {
    state_.Press(position, kind);
}

void PointerTracker::Release(engine::Vec2 position) {
    state_.Release(position);
}

void PointerTracker::MouseDown(engine::Vec2 position) {
    if (primaryTouch_ || state_.pressed) {
        return;
    }
    mouseHeld_ = true;
    Press(position, engine::PointerKind::Mouse);
}

void PointerTracker::MouseMove(engine::Vec2 position) {
    if (!primaryTouch_) {
        state_.position = position;
    }
}

void PointerTracker::MouseUp(engine::Vec2 position) {
    // Ignores the release of a press that MouseDown turned away, which would otherwise end a
    // finger's hold.
    if (!mouseHeld_) {
        return;
    }
    mouseHeld_ = false;
    Release(position);
}

const PointerTracker::Touch* PointerTracker::Primary(std::span<const Touch> changed) const {
    for (const Touch& touch : changed) {
        if (primaryTouch_ && touch.id == *primaryTouch_) {
            return &touch;
        }
    }
    return nullptr;
}

void PointerTracker::TouchStart(std::span<const Touch> changed) {
    if (primaryTouch_ || mouseHeld_ || changed.empty()) {
        return;
    }
    // Other fingers already down are not promoted when this one lifts; the pointer waits for a new
    // touch.
    primaryTouch_ = changed.front().id;
    Press(changed.front().position, engine::PointerKind::Finger);
}

void PointerTracker::TouchMove(std::span<const Touch> changed) {
    if (const Touch* touch = Primary(changed)) {
        state_.position = touch->position;
    }
}

void PointerTracker::TouchEnd(std::span<const Touch> changed) {
    if (const Touch* touch = Primary(changed)) {
        primaryTouch_.reset();
        Release(touch->position);
    }
}

void PointerTracker::TouchCancel(std::span<const Touch> changed) {
    if (Primary(changed) != nullptr) {
        primaryTouch_.reset();
        Release(kAway);
    }
}

engine::PointerState PointerTracker::Sample() {
    return state_.TakeFrame();
}

}  // namespace platform::web
