// The em++ smoke program. It drives a headless engine frame by frame under node and checks that
// every kind of routine wait resumes where the frame order puts it, then runs the io and board
// checks. Prints "wasm smoke: N passed, 0 failed" and exits 0, or lists what differed and exits 1.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/core/World.hpp"
#include "platform/headless/HeadlessPlatform.hpp"
#include "tests/wasm/SmokeChecks.hpp"

namespace smoke {
namespace {

using Log = std::vector<std::string>;

void Mark(Log& log, std::string_view what) {
    const auto frame = engine::Engine::Current().GetTime().FrameCount();
    log.push_back(std::string(what) + "@" + std::to_string(frame));
}

class Recorder;
engine::Routine Timer(Recorder& recorder);
engine::Routine Frames(Recorder& recorder);
engine::Routine WhileUpdating(Recorder& recorder);
engine::Routine Waiter(Recorder& recorder, engine::RoutineHandle target, std::string name);
engine::Routine Sleeper(Recorder& recorder, float seconds);

// Starts one routine per kind of wait and logs its own hooks, so the log shows where in the
// frame each routine resumed.
class Recorder : public engine::ComponentOf<Recorder> {
public:
    explicit Recorder(Log& log) : log_(&log) {}

    void Mark(std::string_view what) { smoke::Mark(*log_, what); }
    int Updates() const { return updates_; }

protected:
    void OnStart() override {
        Mark("start");
        StartRoutine(Timer(*this));
        StartRoutine(Frames(*this));
        const engine::RoutineHandle whileRoutine = StartRoutine(WhileUpdating(*this));
        StartRoutine(Waiter(*this, whileRoutine, "waiter of while"));
        doomed_ = StartRoutine(Sleeper(*this, 0.25F));
        StartRoutine(Waiter(*this, doomed_, "waiter of stopped"));
        StartRoutine(Sleeper(*this, 10.0F));  // ends only with its component
    }

    void OnUpdate() override {
        ++updates_;
        Mark("update");
        if (updates_ == 1) {
            StopRoutine(doomed_);
            StopRoutine(doomed_);  // already ended: nothing happens
        }
    }

private:
    Log* log_;
    int updates_ = 0;
    engine::RoutineHandle doomed_;
};

engine::Routine Timer(Recorder& recorder) {
    recorder.Mark("timer waits");
    co_await engine::WaitForSeconds{0.5F};
    recorder.Mark("timer done");
}

engine::Routine Frames(Recorder& recorder) {
    co_await engine::WaitForNextFrame{};
    recorder.Mark("next frame");
    co_await engine::WaitForEndOfFrame{};
    recorder.Mark("end of frame");
}

engine::Routine WhileUpdating(Recorder& recorder) {
    co_await engine::WaitWhile{[&recorder] { return recorder.Updates() < 4; }};
    recorder.Mark("while released");
}

engine::Routine Waiter(Recorder& recorder, engine::RoutineHandle target, std::string name) {
    co_await target;
    recorder.Mark(name);
}

engine::Routine Sleeper(Recorder& recorder, float seconds) {
    co_await engine::WaitForSeconds{seconds};
    recorder.Mark("sleeper woke");  // both sleepers are ended before they are due
}

}  // namespace

void RunRoutineSmoke(SmokeChecks& checks) {
    // A quarter second is exact in binary, so due times fall on whole frames.
    platform::headless::HeadlessOptions options;
    options.frameDuration = 0.25;
    platform::headless::HeadlessPlatform platform(options);
    engine::Engine engine(platform);
    Log log;
    engine.SetDrawStep([&log] { Mark(log, "draw"); });
    engine::GameObject& object = engine.GetWorld().CreateObject("recorder");
    object.AddComponent<Recorder>(log);

    for (int frame = 0; frame < 5; ++frame) {
        engine.RunFrame();
    }
    checks.ExpectEqual(log,
                       {
                           "start@1",  // first steps run inside the start call
                           "timer waits@1",
                           "update@1",
                           "waiter of stopped@1",  // the next due step after the stop
                           "draw@1",
                           "update@2",
                           "next frame@2",
                           "draw@2",
                           "end of frame@2",
                           "update@3",
                           "timer done@3",  // 0.25 s + 0.5 s
                           "draw@3",
                           "update@4",
                           "while released@4",
                           "waiter of while@4",  // in the frame its target ended
                           "draw@4",
                           "update@5",
                           "draw@5",
                       },
                       "routines resume in frame order");
    checks.Expect(engine.GetScheduler().RunningCount() == 1, "only the long sleeper still runs");

    engine.GetWorld().Destroy(object.Handle());
    checks.Expect(engine.GetScheduler().RunningCount() == 0,
                  "destroying the owner ends its routines");
    const std::size_t logged = log.size();
    engine.RunFrame();
    checks.Expect(log.size() == logged + 1 && log.back() == "draw@6",
                  "nothing of the destroyed component runs afterwards");
}

}  // namespace smoke

int main() {
    smoke::SmokeChecks checks;
    smoke::RunRoutineSmoke(checks);
    smoke::RunIoSmoke(checks);
    smoke::RunBoardSmoke(checks);
    return checks.Finish();
}
