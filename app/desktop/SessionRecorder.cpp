#include "app/desktop/SessionRecorder.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "app/sim/SimCommand.hpp"
#include "engine/io/NumberText.hpp"
#include "platform/headless/HeadlessPlatform.hpp"

namespace desktop {
namespace {

// The shortest text that reads back as exactly this double: the replay's parser reads doubles,
// and pointer floats widened to double narrow back to themselves.
std::string Number(double value) {
    return engine::ShortestText(value);
}

// What a script's `dt` accepts.
constexpr double kMinDuration = sim::kMinFrameSeconds;
constexpr double kMaxDuration = 10.0;

}  // namespace

SessionRecorder::SessionRecorder(std::ostream& out, std::uint32_t seed, engine::Vec2i screen,
                                 float density)
    : out_(out), screen_(screen), duration_(platform::headless::HeadlessOptions{}.frameDuration) {
    Write(HeaderLine(seed, screen, density));
    Write("# A puzzle-game session recorded frame by frame; puzzle-sim with the options above");
    Write("# replays it from fresh saved values, ending with the snapshot of its last frame.");
}

SessionRecorder::~SessionRecorder() {
    Finish();
}

std::string SessionRecorder::HeaderLine(std::uint32_t seed, engine::Vec2i screen, float density) {
    return "# puzzle-sim --seed " + std::to_string(seed) + " --screen " + std::to_string(screen.x) +
           "x" + std::to_string(screen.y) +
           (density == 1.0F ? std::string() : " --density " + Number(density));
}

void SessionRecorder::RecordFrame(double duration, const engine::PointerState& sample,
                                  engine::Vec2i screen) {
    if (finished_) {
        return;
    }
    ++frame_;
    if (screen != screen_ && !screenChangeNoted_) {
        screenChangeNoted_ = true;
        Write("# frame " + std::to_string(frame_) + ": the screen became " +
              std::to_string(screen.x) + "x" + std::to_string(screen.y) +
              "; the replay keeps its screen, so it may differ from here on");
    }
    // The desktop never gives a duration outside this; if it did, the nearest is what a
    // script can say.
    duration = std::clamp(duration, kMinDuration, kMaxDuration);
    if (duration != duration_) {
        duration_ = duration;
        Write("dt " + Number(duration));
    }

    // Presses and releases alternate: from the replay's state, toggle until the sample's edges
    // have all happened and the button ends as the sample has it (three toggles at most: a
    // release, press and release within one frame).
    bool wentDown = false;
    bool wentUp = false;
    for (int toggle = 0; toggle < 3; ++toggle) {
        const bool done = (!sample.wentDown || wentDown) && (!sample.wentUp || wentUp) &&
                          pointer_.pressed == sample.pressed;
        if (done) {
            break;
        }
        if (pointer_.pressed) {
            WritePointer("up", sample.position);
            wentUp = true;
        } else {
            // The replay presses with a finger until told otherwise.
            if (sample.kind != pointer_.kind) {
                pointer_.kind = sample.kind;
                Write(sample.kind == engine::PointerKind::Mouse ? "pointer mouse"
                                                                : "pointer finger");
            }
            WritePointer("down", sample.position);
            wentDown = true;
        }
        pointer_.pressed = !pointer_.pressed;
    }
    if (pointer_.position != sample.position) {
        WritePointer("move", sample.position);
    }
    ++pendingSteps_;
}

void SessionRecorder::Finish() {
    if (finished_) {
        return;
    }
    finished_ = true;
    WritePendingSteps();
    Write("state");
}

void SessionRecorder::WritePointer(std::string_view action, engine::Vec2 position) {
    pointer_.position = position;
    Write(std::string(action) + " " + Number(position.x) + " " + Number(position.y));
}

void SessionRecorder::Write(std::string_view line) {
    WritePendingSteps();
    out_ << line << '\n';
    // A recording is most wanted after a crash: every line reaches the file at once.
    out_.flush();
}

void SessionRecorder::WritePendingSteps() {
    if (pendingSteps_ == 0) {
        return;
    }
    // A `step` line runs at most ten million frames.
    constexpr int kMaxStep = 10'000'000;
    for (int steps = std::exchange(pendingSteps_, 0); steps > 0; steps -= kMaxStep) {
        const int run = std::min(steps, kMaxStep);
        out_ << (run == 1 ? std::string("step") : "step " + std::to_string(run)) << '\n';
    }
}

}  // namespace desktop
