// The screen as the game sees it: its size in pixels, its density (pixels per density-independent
// pixel, the device pixel ratio) and the two policies the game sets.
#pragma once

#include "engine/core/Math.hpp"

namespace engine {

class Screen {
public:
    static constexpr int kNeverSleep = -1;

    int Width() const { return size_.x; }
    int Height() const { return size_.y; }
    Vec2i Size() const { return size_; }
    void SetSize(Vec2i size) { size_ = size; }
    float Density() const { return density_; }
    void SetDensity(float density) { density_ = density > 0.0F ? density : 1.0F; }

    int SleepTimeout() const { return sleepTimeout_; }
    void SetSleepTimeout(int timeout) { sleepTimeout_ = timeout; }
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int rate) { targetFrameRate_ = rate; }

private:
    Vec2i size_{1080, 1920};
    float density_ = 1.0F;
    int sleepTimeout_ = 0;
    int targetFrameRate_ = 60;
};

}  // namespace engine
