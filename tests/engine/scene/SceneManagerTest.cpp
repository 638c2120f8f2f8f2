// Loading and unloading scenes: the held activation, the frame a scene is built in, and unloads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/core/World.hpp"
#include "engine/scene/SceneManager.hpp"
#include "support/TestEngine.hpp"

namespace {

using Mode = engine::SceneManager::LoadMode;

// Records its hooks with the frame number, and keeps a routine running.
class Probe : public engine::ComponentOf<Probe> {
public:
    // The log is borrowed: each Probe writes into the fixture's one vector, so entries from
    // different scenes land in a single sequence.
    explicit Probe(std::vector<std::string>* log) : log_(log) {}
    void OnCreate() override { Add("create"); }
    void OnStart() override {
        Add("start");
        StartRoutine(Forever());
    }
    void OnUpdate() override { Add("update"); }

private:
    // Suspends once a frame and never returns, so each started Probe adds one to the scheduler's
    // RunningCount until something ends its routine. The unload test relies on that count. Without
    // the co_await the loop would never hand control back to the frame.
    static engine::Routine Forever() {
        for (;;) {
            co_await engine::WaitForNextFrame{};
        }
    }
    // An entry joins the hook and the frame it ran in, such as "create@5", so comparing the whole
    // vector checks order and timing together.
    void Add(const std::string& what) {
        log_->push_back(what + "@" + std::to_string(GetEngine().GetTime().FrameCount()));
    }
    std::vector<std::string>* log_;
};

// Registers two scenes, each building one root object, "GameRoot" or "MainRoot", that carries a
// Probe. Nothing is loaded yet, so every test starts with an empty log.
struct SceneFixture : ::testing::Test {
    SceneFixture() {
        for (const char* name : {"Game", "Main"}) {
            // The builder runs long after this loop has ended, so name is captured by value. It
            // points at a string literal, which lives as long as the program.
            scenes().Register(name, [this, name](engine::World& world) {
                world.CreateObject(std::string(name) + "Root").AddComponent<Probe>(&log);
            });
        }
    }
    engine::SceneManager& scenes() { return test.engine.Scenes(); }

    TestEngine test;
    // Members are destroyed in reverse order, so this vector goes before the engine in test. A
    // hook added to Probe that runs during the engine's teardown must not log here.
    std::vector<std::string> log;
};

TEST_F(SceneFixture, AHeldLoadWaitsAtNinetyPercentAndBuildsAFrameAfterRelease) {
    const engine::SceneOperationRef load = scenes().LoadAsync("Game", Mode::Additive);
    ASSERT_TRUE(load);
    // Has to be switched off before the load is due. An unheld load is built by the second step
    // after it is asked for, as the tests below show, so the four steps that follow prove that the
    // switch holds it back and not a mere delay.
    load->SetAllowSceneActivation(false);
    EXPECT_FLOAT_EQ(load->Progress(), 0.0F);

    test.Step(4);  // frames 1-4
    EXPECT_FLOAT_EQ(load->Progress(), 0.9F);
    EXPECT_FALSE(scenes().IsLoaded("Game"));
    EXPECT_TRUE(log.empty());

    load->SetAllowSceneActivation(true);  // released between frames 4 and 5
    test.Step();
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(scenes().LoadedSceneNames(), (std::vector<std::string>{"Game"}));
    // The exact comparison shows that the object is created, started and updated within one frame,
    // and that no hook ran during the held frames 1 to 4.
    EXPECT_EQ(log, (std::vector<std::string>{"create@5", "start@5", "update@5"}));
}

TEST_F(SceneFixture, AdditiveScenesStackAndTheFirstStaysActive) {
    // Built within the call, with no step needed, so "Game" is already there when "Main" is asked
    // for and comes first in the list.
    scenes().LoadAdditiveNow("Game");
    scenes().LoadAsync("Main", Mode::Additive);
    test.Step(2);
    EXPECT_EQ(scenes().LoadedSceneNames(), (std::vector<std::string>{"Game", "Main"}));
    EXPECT_EQ(scenes().ActiveSceneName(), "Game");
    EXPECT_TRUE(scenes().FindObject("MainRoot"));

    // Objects made at runtime without a parent join the active scene.
    const engine::ObjectHandle loose = test.World().CreateObject("loose").Handle();
    EXPECT_EQ(loose->SceneId(), scenes().FindObject("GameRoot")->SceneId());

    // A Single load replaces what is loaded, including the "Main" that is already there, so the
    // list ends with one "Main" and not two. The loose object had joined "Game" and goes with it,
    // which is why its handle tests false below.
    scenes().LoadAsync("Main", Mode::Single);
    test.Step(2);
    EXPECT_EQ(scenes().LoadedSceneNames(), (std::vector<std::string>{"Main"}));
    EXPECT_EQ(scenes().ActiveSceneName(), "Main");
    EXPECT_FALSE(loose);
}

TEST_F(SceneFixture, UnloadDestroysTheScenesObjectsAndEndsTheirRoutines) {
    scenes().LoadAdditiveNow("Game");
    scenes().LoadAdditiveNow("Main");
    // Forever is started from OnStart, so both Probes must have started before the routines can be
    // counted.
    test.Step();
    // The handle is taken while the object lives. Its truth value later tells whether the object
    // still exists, without touching the object itself.
    const engine::ObjectHandle menu = scenes().FindObject("MainRoot");
    ASSERT_TRUE(menu);
    EXPECT_EQ(test.engine.GetScheduler().RunningCount(), 2U);

    const engine::SceneOperationRef unload = scenes().UnloadAsync("Main");
    ASSERT_TRUE(unload);
    // Unloads share the load's operation type, so the same switch holds them, and they too stop at
    // 0.9.
    unload->SetAllowSceneActivation(false);
    test.Step(3);
    EXPECT_FLOAT_EQ(unload->Progress(), 0.9F);
    EXPECT_TRUE(menu) << "an unload holds while its switch is off";

    unload->SetAllowSceneActivation(true);
    // One step after the release is enough to destroy MainRoot and end its routine: the count
    // drops from 2 to 1, and the one left belongs to GameRoot.
    test.Step();
    EXPECT_FALSE(menu);
    EXPECT_EQ(scenes().LoadedSceneNames(), (std::vector<std::string>{"Game"}));
    EXPECT_EQ(test.engine.GetScheduler().RunningCount(), 1U);
}

// A scene's preparation runs where its asynchronous load is asked for, frames before its build,
// once per load asked for; a scene built at once has no frames between to prepare in.
TEST_F(SceneFixture, APreparationRunsWhereTheLoadIsAskedForBeforeTheBuild) {
    std::vector<std::string> prepared;
    scenes().Register(
        "Menu",
        [this](engine::World& world) { world.CreateObject("MenuRoot").AddComponent<Probe>(&log); },
        [&](engine::World& world) {
            // Written to a vector of its own, so that an empty log can still mean "not built". It
            // is a local captured by reference, so no load of "Menu" may be asked for once this
            // body has returned.
            prepared.push_back("prepare@" +
                               std::to_string(world.GetEngine().GetTime().FrameCount()));
        });
    test.Step();  // frame 1
    const engine::SceneOperationRef load = scenes().LoadAsync("Menu", Mode::Additive);
    ASSERT_TRUE(load);
    // No step lies between the request and this check, so the preparation ran inside LoadAsync
    // itself.
    EXPECT_EQ(prepared, (std::vector<std::string>{"prepare@1"}));
    EXPECT_TRUE(log.empty()) << "prepared, not built";
    test.Step(2);  // frames 2-3
    EXPECT_TRUE(scenes().IsLoaded("Menu"));
    EXPECT_EQ(log.front(), "create@3");
    EXPECT_EQ(prepared.size(), 1U) << "not again at the build";

    scenes().LoadAsync("Main", Mode::Additive);
    scenes().LoadAdditiveNow("Menu");
    EXPECT_EQ(prepared.size(), 1U) << "another scene's load, and a build at once, prepare nothing";
    // "Menu" is already loaded here, yet asking for it again prepares it again. No step has passed
    // since frame 3, hence "prepare@3".
    scenes().LoadAsync("Menu", Mode::Single);
    EXPECT_EQ(prepared, (std::vector<std::string>{"prepare@1", "prepare@3"}));
}

TEST_F(SceneFixture, UnknownScenesGiveNoOperationAndAWarning) {
    EXPECT_FALSE(scenes().LoadAsync("Debug", Mode::Additive));
    // "Main" is registered by the fixture but was never loaded, so this refusal differs from the
    // two for the unregistered "Debug". It is the second call, and its message is therefore
    // lines[1].
    EXPECT_FALSE(scenes().UnloadAsync("Main"));
    EXPECT_FALSE(scenes().LoadAdditiveNow("Debug"));
    const auto lines = test.engine.Log().TakeLines();
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(lines[1].text, "scene \"Main\" is not loaded");
}

}  // namespace
