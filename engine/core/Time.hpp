// Game time: the frame's duration, the time scale and the time elapsed since start.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    // Scaled duration of the current frame, in seconds.
    float DeltaTime() const { return static_cast<float>(deltaTime_); }
    float UnscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
    // Scaled seconds since start, summed in double so long runs do not drift.
    double Now() const { return now_; }
    // Unscaled seconds since start: what time-outs outside the game (SDKs) count in.
    double UnscaledNow() const { return unscaledNow_; }
    std::int64_t FrameCount() const { return frameCount_; }

    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0F ? 0.0F : scale; }

    // Called by the frame loop at the start of each frame.
    void Advance(double unscaledSeconds) {
        unscaledDeltaTime_ = unscaledSeconds;
        deltaTime_ = unscaledSeconds * timeScale_;
        now_ += deltaTime_;
        unscaledNow_ += unscaledSeconds;
        ++frameCount_;
    }

private:
    double deltaTime_ = 0.0;
    double unscaledDeltaTime_ = 0.0;
    double now_ = 0.0;
    double unscaledNow_ = 0.0;
    std::int64_t frameCount_ = 0;
    float timeScale_ = 1.0F;
};

}  // namespace engine
