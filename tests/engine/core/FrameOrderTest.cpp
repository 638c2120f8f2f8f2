// The order in which one frame runs hooks and routines, recorded as an event log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/World.hpp"
#include "engine/scene/SceneManager.hpp"
#include "support/TestEngine.hpp"

namespace {

using Log = std::vector<std::string>;

// Records each hook and routine step as a line in a log, so that a test can compare the order of a
// whole frame with a list. The first OnUpdate starts Steps, whose lines show where in a frame each
// kind of wait resumes. Tests step frames or change objects directly, and some clear the log after
// the setup so that only later events count.
class Recorder : public engine::ComponentOf<Recorder> {
public:
    Recorder(Log* log, std::string name) : log_(log), name_(std::move(name)) {}

    void OnCreate() override { Add("create"); }
    void OnEnable() override { Add("enable"); }
    void OnStart() override { Add("start"); }
    void OnUpdate() override {
        // Written before the routine starts, because StartRoutine runs the body up to its first
        // wait before it returns. The log therefore has "update" and then "routine first step",
        // with the next object's update after both.
        Add("update");
        if (!started_) {
            started_ = true;
            StartRoutine(Steps());
        }
    }
    void OnDisable() override { Add("disable"); }
    void OnDestroy() override { Add("destroy"); }

private:
    engine::Routine Steps() {
        Add("routine first step");
        // Resumes in the next frame after the update hooks of all objects, not right after this
        // component's own.
        co_await engine::WaitForNextFrame{};
        Add("routine after frame");
        // Asked for in the middle of a frame, this resumes in that same frame, after the draw
        // step.
        co_await engine::WaitForEndOfFrame{};
        Add("routine end of frame");
    }
    void Add(const std::string& what) { log_->push_back(name_ + " " + what); }

    Log* log_;
    std::string name_;
    bool started_ = false;
};

TEST(FrameOrder, HooksAndRoutinesRunInTheStatedOrder) {
    TestEngine test;
    Log log;
    test.engine.Scenes().Register("Scene", [&](engine::World& world) {
        log.push_back("scene built");
        world.CreateObject("a").AddComponent<Recorder>(&log, "a");
        world.CreateObject("b").AddComponent<Recorder>(&log, "b");
    });
    test.engine.SetDrawStep([&] { log.push_back("draw"); });
    const auto operation =
        test.engine.Scenes().LoadAsync("Scene", engine::SceneManager::LoadMode::Additive);

    // This frame only draws, which accounts for the first "draw" in the list. Progress stays at
    // 0.9 while the scene is loaded but not yet built.
    test.Step();  // the load becomes ready
    EXPECT_FLOAT_EQ(operation->Progress(), 0.9F);
    test.Step(2);  // the scene is built at the start of the next frame

    // The three draws mark the three frames. Each phase finishes for both objects before the next
    // begins: both are created before either is enabled, and both are started before either
    // updates.
    const Log expected = {
        "draw",
        "scene built",
        "a create",
        "b create",
        "a enable",
        "b enable",
        "a start",
        "b start",
        "a update",
        "a routine first step",
        "b update",
        "b routine first step",
        "draw",
        "a update",
        "b update",
        "a routine after frame",
        "b routine after frame",
        "draw",
        "a routine end of frame",
        "b routine end of frame",
    };
    EXPECT_EQ(log, expected);
}

TEST(FrameOrder, DestroyedObjectIsNoneAtOnceAndItsHooksRun) {
    TestEngine test;
    Log log;
    engine::GameObject& parent = test.World().CreateObject("parent");
    parent.AddComponent<Recorder>(&log, "parent");
    engine::GameObject& child = test.World().CreateObject("child", parent.Handle());
    child.AddComponent<Recorder>(&log, "child");
    // Handles and the Ref are taken before the destruction, since the plain references to parent
    // and child must not be used after it.
    const engine::ObjectHandle parentHandle = parent.Handle();
    const engine::ObjectHandle childHandle = child.Handle();
    const engine::Ref<Recorder> childRecorder = child.GetRef<Recorder>();
    log.clear();

    test.World().Destroy(parentHandle);

    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_EQ(childRecorder.Get(), nullptr);
    // The whole subtree is disabled before anything in it is destroyed, and the parent comes
    // before the child in both passes.
    EXPECT_EQ(log, (Log{"parent disable", "child disable", "parent destroy", "child destroy"}));
    test.World().Destroy(parentHandle);  // destroying an already destroyed object does nothing
    test.World().Destroy({});
    test.Step();
    EXPECT_EQ(test.World().LiveObjectCount(), 0U);
}

TEST(FrameOrder, HidingAnObjectDisablesItsSubtreeAndShowingEnablesIt) {
    TestEngine test;
    Log log;
    engine::GameObject& parent = test.World().CreateObject("parent");
    engine::GameObject& child = test.World().CreateObject("child", parent.Handle());
    child.AddComponent<Recorder>(&log, "child");
    log.clear();

    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    child.SetActive(false);  // already inactive in the hierarchy: no second disable
    // The child's own flag is off by now, so showing the parent must not enable it. That happens
    // only when the child is switched on as well.
    parent.SetActive(true);
    EXPECT_EQ(log, (Log{"child disable"}));
    child.SetActive(true);
    EXPECT_EQ(log, (Log{"child disable", "child enable"}));
}

TEST(FrameOrder, StartWaitsUntilTheComponentIsFirstActive) {
    TestEngine test;
    Log log;
    engine::GameObject& object = test.World().CreateObject("late");
    object.SetActive(false);
    object.AddComponent<Recorder>(&log, "late");
    // Creation does not depend on being active, but enable, start and update do, so two frames add
    // nothing to the log.
    test.Step(2);
    EXPECT_EQ(log, (Log{"late create"}));

    object.SetActive(true);
    test.Step();
    EXPECT_EQ(log, (Log{"late create", "late enable", "late start", "late update",
                        "late routine first step"}));
}

}  // namespace
