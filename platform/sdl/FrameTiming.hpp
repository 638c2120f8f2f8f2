// How the desktop turns measured wall-clock frames into the durations the engine runs: pure
// functions, so they can be tested without a window.
#pragma once

#include <algorithm>
#include <cmath>

namespace platform::sdl {

// A stalled frame (a dragged window, a breakpoint) must not fast-forward the game.
inline constexpr double kMaxFrameDuration = 0.1;
// Within this share of the target interval a frame counts as exactly one interval: vsync jitter
// would otherwise show as uneven motion and give a recording a `dt` line every frame.
inline constexpr double kSnapShare = 0.08;

// Seconds between frames for a target rate; a rate of 0 or less means the usual 60.
constexpr double FrameInterval(int targetFrameRate) {
    return 1.0 / (targetFrameRate > 0 ? targetFrameRate : 60);
}

inline double FrameDurationFor(double measured, double interval) {
    if (!(measured > 0.0) || std::abs(measured - interval) <= interval * kSnapShare) {
        return interval;
    }
    return std::min(measured, kMaxFrameDuration);
}

}  // namespace platform::sdl
