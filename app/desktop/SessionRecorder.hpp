// Writes a desktop session as a puzzle-sim script that replays it exactly: frame durations as
// `dt` lines when they change, the primary pointer's changes as `down`/`move`/`up` lines before
// the frame that sampled them, and the frames in between as `step` runs. It only sees what the
// engine was given each frame, so it needs no window and can be tested headless.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/core/Math.hpp"
#include "engine/core/Pointer.hpp"

namespace desktop {

class SessionRecorder {
public:
    // Writes the header; `seed`, `screen` and `density` are what the game was started with.
    SessionRecorder(std::ostream& out, std::uint32_t seed, engine::Vec2i screen,
                    float density = 1.0F);
    // Finishes the script if Finish was not called.
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // One frame as the engine ran it: the duration and pointer sample the platform gave it,
    // and the screen size it ran at.
    void RecordFrame(double duration, const engine::PointerState& sample, engine::Vec2i screen);
    // Writes the last step run and a closing `state`; later frames are ignored.
    void Finish();

    // "# puzzle-sim --seed N --screen WxH": the options the replay needs, with " --density D"
    // on a screen of another density than 1 (the banner's size follows it).
    static std::string HeaderLine(std::uint32_t seed, engine::Vec2i screen, float density = 1.0F);

private:
    void Write(std::string_view line);
    void WritePendingSteps();
    void WritePointer(std::string_view action, engine::Vec2 position);

    std::ostream& out_;
    const engine::Vec2i screen_;
    // What a replaying puzzle-sim holds before the next frame: its frame duration and pointer.
    double duration_;
    engine::PointerState pointer_;
    long long frame_ = 0;
    int pendingSteps_ = 0;
    bool screenChangeNoted_ = false;
    bool finished_ = false;
};

}  // namespace desktop
