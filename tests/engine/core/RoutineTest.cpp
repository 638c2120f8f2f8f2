// The rules of stepped routines: when each wait resumes, stopping, and ownership.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/core/World.hpp"
#include "support/TestEngine.hpp"

namespace {

using Log = std::vector<std::string>;

// Runs a test-supplied action in its per-frame hook (once, when armed) and owns routines.
class Host : public engine::ComponentOf<Host> {
public:
    std::function<void()> onUpdate;
    void OnUpdate() override {
        if (onUpdate) {
            // The member is emptied before the action runs, so the action runs once and may arm a
            // new one for a later frame without having it wiped afterwards.
            std::exchange(onUpdate, nullptr)();
        }
    }
};

struct RoutineFixture : ::testing::Test {
    // The step here is frame 1. A routine started straight from a test body therefore starts after
    // frame 1, and the first frame it can resume in is logged as 2.
    RoutineFixture() {
        host = &test.World().CreateObject("host").AddComponent<Host>();
        other = &test.World().CreateObject("other").AddComponent<Host>();
        test.Step();  // both started
    }

    // The frame number in which each line was written, counted from `base`.
    void Mark(const std::string& what) {
        log.push_back(what + "@" + std::to_string(test.engine.GetTime().FrameCount() - base));
    }

    TestEngine test;
    Host* host = nullptr;
    Host* other = nullptr;
    Log log;
    // Stays 0 where one scenario starts right after the fixture; the table test moves it for each
    // case, so that all its cases count from the same number.
    std::int64_t base = 0;
};

// Each case starts its routine from inside a per-frame hook, in the frame numbered 2, and logs the
// frames in which it goes on. The routines get the fixture as a parameter and not as a capture:
// parameters are copied into the coroutine, while captures stay in the lambda object, which may be
// gone by the time the routine resumes.
TEST_F(RoutineFixture, EachWaitResumesInItsFrame) {
    struct Case {
        const char* name;
        std::function<engine::Routine(RoutineFixture&)> routine;
        Log expected;
    };
    const Case cases[] = {
        {"first step runs inside the start call",
         [](RoutineFixture& f) -> engine::Routine {
             f.Mark("step");
             co_return;
         },
         {"step@2"}},
        {"one-frame wait resumes after the next frame's per-frame hooks",
         [](RoutineFixture& f) -> engine::Routine {
             co_await engine::WaitForNextFrame{};
             f.Mark("resumed");
         },
         {"resumed@3"}},
        {"time wait resumes in the first frame at or past its due time",
         // 0.05 s at 60 frames a second is due three frames after the start frame.
         [](RoutineFixture& f) -> engine::Routine {
             co_await engine::WaitForSeconds{0.05F};
             f.Mark("resumed");
         },
         {"resumed@5"}},
        {"a 0.1 s wait takes six frames at 60 frames a second, despite float rounding",
         [](RoutineFixture& f) -> engine::Routine {
             // Six frames after frame 2 is frame 8. As a float, 0.1 is slightly more than a tenth,
             // so an exact comparison with the summed frame times could slip to a seventh frame.
             co_await engine::WaitForSeconds{0.1F};
             f.Mark("resumed");
         },
         {"resumed@8"}},
        {"zero-second wait resumes after this frame's per-frame hooks",
         [](RoutineFixture& f) -> engine::Routine {
             // Even a wait of no time suspends the routine, but it comes due in the same frame, so
             // the number stays 2.
             co_await engine::WaitForSeconds{0.0F};
             f.Mark("resumed");
         },
         {"resumed@2"}},
        {"end-of-frame wait resumes in the same frame",
         [](RoutineFixture& f) -> engine::Routine {
             co_await engine::WaitForEndOfFrame{};
             f.Mark("eof");
             // This wait begins while the end of frame 2 is being handled, so it has to last until
             // the end of frame 3; resuming at once would let a loop of such waits hold up the
             // frame for ever.
             co_await engine::WaitForEndOfFrame{};
             f.Mark("eof");
         },
         {"eof@2", "eof@3"}},
        {"a wait-while that does not hold goes on at once",
         [](RoutineFixture& f) -> engine::Routine {
             co_await engine::WaitWhile{[] { return false; }};
             f.Mark("went on");
         },
         {"went on@2"}},
        {"a wait-while resumes in the first frame its condition fails",
         [](RoutineFixture& f) -> engine::Routine {
             int checks = 0;
             // The first check is made at the co_await itself and gives 1 < 3, so the routine
             // waits. The third gives 3 < 3, which fails and ends the wait in frame 3. The counter
             // lives in the suspended coroutine, so the reference to it stays valid.
             co_await engine::WaitWhile{[&checks] { return ++checks < 3; }};
             f.Mark("resumed");
         },
         {"resumed@3"}},
        {"waiting on a routine resumes in the frame that routine ends",
         [](RoutineFixture& f) -> engine::Routine {
             const engine::RoutineHandle inner =
                 f.other->StartRoutine([](RoutineFixture& g) -> engine::Routine {
                     co_await engine::WaitForNextFrame{};
                     co_await engine::WaitForNextFrame{};
                     g.Mark("inner ends");
                 }(f));
             // The inner routine starts in frame 2 and waits twice for the next frame, so it ends
             // in frame 4. The outer one must go on in that same frame, not one later.
             co_await inner;
             f.Mark("outer resumed");
         },
         {"inner ends@4", "outer resumed@4"}},
        {"waiting on an ended routine goes on at once",
         [](RoutineFixture& f) -> engine::Routine {
             const engine::RoutineHandle done =
                 f.other->StartRoutine([]() -> engine::Routine { co_return; }());
             co_await done;
             f.Mark("went on");
         },
         {"went on@2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // The frame about to run gets the number 2, as in the tests that leave base at 0.
        base = test.engine.GetTime().FrameCount() - 1;
        // Starting from the hook puts the start inside a frame, which is what the cases about
        // "this frame" depend on. The lambda refers to the loop's case, so it has to run before
        // the iteration ends; the first step below sees to that.
        host->onUpdate = [&] { host->StartRoutine(c.routine(*this)); };
        // Covers frames 2 to 9, one past the latest expected resume, so a late or repeated resume
        // would show in the log.
        test.Step(8);
        EXPECT_EQ(log, c.expected);
        // Ends whatever a failed case may have left waiting, so it cannot write into the next
        // case's log.
        test.engine.GetScheduler().StopAll();
    }
}

TEST_F(RoutineFixture, StoppingByHandleEndsOnlyThatRoutine) {
    // This lambda does capture, so its coroutines reach the fixture through the lambda object. It
    // is a named local for that reason: it has to outlive the routines it makes.
    const auto ticker = [this](std::string name) -> engine::Routine {
        for (;;) {
            co_await engine::WaitForNextFrame{};
            Mark(name);
        }
    };
    const engine::RoutineHandle a = host->StartRoutine(ticker("a"));
    const engine::RoutineHandle b = host->StartRoutine(ticker("b"));
    test.Step();
    host->StopRoutine(a);
    host->StopRoutine(a);  // stopping an ended routine does nothing
    test.Step();
    // Both tick in frame 2 in the order they were started, and only b ticks in frame 3.
    EXPECT_EQ(log, (Log{"a@2", "b@2", "b@3"}));
    EXPECT_FALSE(test.engine.GetScheduler().IsRunning(a));
    EXPECT_TRUE(test.engine.GetScheduler().IsRunning(b));

    host->StopAllRoutines();
    EXPECT_FALSE(test.engine.GetScheduler().IsRunning(b));
}

// A copied component carries the original's handles; stopping through them must not end the
// original's routines, nor may any other component's stop.
TEST_F(RoutineFixture, AComponentStopsOnlyItsOwnRoutines) {
    const engine::RoutineHandle ticking = host->StartRoutine([]() -> engine::Routine {
        for (;;) {
            co_await engine::WaitForNextFrame{};
        }
    }());
    // Copying the object copies its components too, so there is now a second Host that did not
    // start the routine.
    const engine::ObjectHandle copy = test.World().Instantiate(host->Object(), {});
    ASSERT_TRUE(copy);
    Host* copied = copy->GetComponent<Host>();
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copied, host);

    // Neither call may have an effect: a handle stops a routine only through the component that
    // started it.
    copied->StopRoutine(ticking);
    other->StopRoutine(ticking);
    test.Step();
    EXPECT_TRUE(test.engine.GetScheduler().IsRunning(ticking));
    host->StopRoutine(ticking);
    EXPECT_FALSE(test.engine.GetScheduler().IsRunning(ticking));
}

TEST_F(RoutineFixture, StoppingARoutineLeavesWhatItStartedOnOtherComponents) {
    engine::RoutineHandle inner;
    const engine::RoutineHandle outer = host->StartRoutine(
        [](RoutineFixture& f, engine::RoutineHandle& started) -> engine::Routine {
            // The first step of the outer routine runs inside its start call, so the inner handle
            // is already filled in when the test goes on.
            started = f.other->StartRoutine([](RoutineFixture& g) -> engine::Routine {
                co_await engine::WaitForNextFrame{};
                co_await engine::WaitForNextFrame{};
                g.Mark("inner done");
            }(f));
            co_await started;
            f.Mark("outer must not resume");
        }(*this, inner));

    host->StopRoutine(outer);
    // The inner routine waits through frames 2 and 3 and logs in 3. The extra frame gives the
    // stopped outer one a chance to resume wrongly.
    test.Step(3);
    EXPECT_EQ(log, (Log{"inner done@3"}));
    EXPECT_FALSE(test.engine.GetScheduler().IsRunning(inner));
}

TEST_F(RoutineFixture, AStoppedRoutineLetsItsWaitersGoOn) {
    const engine::RoutineHandle endless = other->StartRoutine([]() -> engine::Routine {
        for (;;) {
            co_await engine::WaitForNextFrame{};
        }
    }());
    host->StartRoutine([](RoutineFixture& f, engine::RoutineHandle target) -> engine::Routine {
        co_await target;
        f.Mark("waiter resumed");
    }(*this, endless));
    // The stop happens in a per-frame hook of frame 2, and the waiter goes on in that same frame:
    // to a waiter, a stopped target counts as an ended one.
    other->onUpdate = [&] { other->StopRoutine(endless); };
    test.Step();
    EXPECT_EQ(log, (Log{"waiter resumed@2"}));
}

// Disabling the component, deactivating its object and destroying it must each end its routines
// within the call, so every check comes before any step.
TEST_F(RoutineFixture, RoutinesEndWithTheirComponent) {
    const auto forever = []() -> engine::Routine {
        for (;;) {
            co_await engine::WaitForNextFrame{};
        }
    };
    engine::Scheduler& scheduler = test.engine.GetScheduler();

    const engine::RoutineHandle disabled = host->StartRoutine(forever());
    host->SetEnabled(false);
    EXPECT_FALSE(scheduler.IsRunning(disabled));
    EXPECT_FALSE(host->StartRoutine(forever())) << "an inactive component starts nothing";
    host->SetEnabled(true);

    const engine::RoutineHandle hidden = host->StartRoutine(forever());
    host->Object().SetActive(false);
    EXPECT_FALSE(scheduler.IsRunning(hidden));
    host->Object().SetActive(true);

    const engine::RoutineHandle destroyed = host->StartRoutine(forever());
    test.World().Destroy(host->Handle());
    EXPECT_FALSE(scheduler.IsRunning(destroyed));
    test.Step();
    // Zero also shows that the start refused while the component was disabled left nothing behind.
    EXPECT_EQ(scheduler.RunningCount(), 0U);
}

TEST_F(RoutineFixture, ARoutineThatStopsItselfEndsAtItsNextWait) {
    engine::RoutineHandle self;
    // The handle is taken by reference because it is assigned only once the start call returns,
    // after the first step has run. Reading it is right only after the first wait.
    self = host->StartRoutine([](RoutineFixture& f, engine::RoutineHandle& me) -> engine::Routine {
        co_await engine::WaitForNextFrame{};
        // A running coroutine cannot be cut off in mid-step, so the stop takes hold at the next
        // co_await; the line after this one still runs.
        f.host->StopRoutine(me);
        f.Mark("rest of the step still runs");
        co_await engine::WaitForNextFrame{};
        f.Mark("never");
    }(*this, self));
    test.Step(3);
    EXPECT_EQ(log, (Log{"rest of the step still runs@2"}));
    EXPECT_FALSE(test.engine.GetScheduler().IsRunning(self));
}

TEST_F(RoutineFixture, SharedWaitObjectsServeManyRoutinesAtOnce) {
    // One constant object is awaited by two routines, twice each, so the due time has to be kept
    // per routine and not in the wait. Three frames from frame 1 give 4, and three more give 7.
    static const engine::WaitForSeconds kShared{0.05F};
    for (const char* name : {"a", "b"}) {
        host->StartRoutine([](RoutineFixture& f, std::string n) -> engine::Routine {
            co_await kShared;
            f.Mark(n);
            co_await kShared;
            f.Mark(n);
        }(*this, name));
    }
    test.Step(6);
    EXPECT_EQ(log, (Log{"a@4", "b@4", "a@7", "b@7"}));
}

// Every routine runs up to its wait inside its start call, so all of them are suspended when the
// single step begins. The end of the first then frees the second, and so on down the chain. Nested
// resumes would go 20,000 calls deep.
TEST_F(RoutineFixture, ManySynchronousResumesDoNotGrowTheStack) {
    // A chain of routines each waiting on the next ends in one step, not by recursion.
    int finished = 0;
    std::vector<engine::RoutineHandle> chain;
    chain.push_back(host->StartRoutine([](RoutineFixture& f, int& count) -> engine::Routine {
        co_await engine::WaitForNextFrame{};
        (void)f;
        ++count;
    }(*this, finished)));
    for (int i = 0; i < 20000; ++i) {
        chain.push_back(
            host->StartRoutine([](engine::RoutineHandle previous, int& count) -> engine::Routine {
                co_await previous;
                ++count;
            }(chain.back(), finished)));
    }
    test.Step();
    // The first routine and the 20,000 that wait in line behind it.
    EXPECT_EQ(finished, 20001);
}

}  // namespace
