// The ad flows: the order in which the caller's actions run around an interstitial or a rewarded
// video, in which frame each starts, and the queries the screens use.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/FakeAdSdk.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/core/World.hpp"
#include "game/ads/AdNetworkClient.hpp"
#include "game/ads/AdsManager.hpp"
#include "support/TestEngine.hpp"

namespace {

using ads_test::FakeAdSdk;
using game::AD_STATE;
using game::AdNetworkClient;
using game::AdsManager;
using Lines = std::vector<std::string>;

// The screen that starts a flow on itself.
class Caller : public engine::ComponentOf<Caller> {};

// A caller's action: marks its start and its end with the engine's frame number, `frames` frames
// apart.
engine::Routine Action(Lines& log, const engine::Engine& engine, const std::int64_t& base,
                       std::string name, int frames) {
    // Both captures are references, so a later Restart moves the zero point for actions that are
    // already made. The routine also keeps its log and engine by reference, which means the rig
    // has to outlive each action; the name is taken by value and lives in the routine itself.
    const auto frame = [&engine, &base] {
        return std::to_string(engine.GetTime().FrameCount() - base);
    };
    // This runs when the routine is first started, not when Act makes it. Tests can therefore hand
    // over an action that must not run and prove it by the missing line.
    log.push_back(name + " starts@" + frame());
    // With 0 frames the loop never suspends, so both marks carry one frame number. With 2 frames
    // an action that starts at 0 ends at 2.
    for (int i = 0; i < frames; ++i) {
        co_await engine::WaitForNextFrame{};
    }
    log.push_back(name + " ends@" + frame());
}

// The game scene's ad objects with the fake SDK, the SDK ready and a caller.
struct FlowRig {
    // Without a client the manager's adNetworkClient stays unset and no SDK event is raised, but
    // the same two frames pass, so both kinds of rig start from the same point.
    explicit FlowRig(bool withClient = true) {
        auto fake = std::make_unique<FakeAdSdk>();
        // The plain pointer has to be taken before the move below, which leaves the local
        // unique_ptr empty.
        sdk = fake.get();  // owned by the engine, which outlives every use here
        test.engine.SetAdSdk(std::move(fake));
        engine::GameObject& adsObject = test.World().CreateObject("AdsManager");
        manager = adsObject.AddComponent<AdsManager>().RefAs<AdsManager>();
        if (withClient) {
            engine::GameObject& clientObject = test.World().CreateObject("AdNetworkClient");
            client = clientObject.AddComponent<AdNetworkClient>().RefAs<AdNetworkClient>();
            manager->adNetworkClient = client;
        }
        caller = test.World().CreateObject("Screen").AddComponent<Caller>().RefAs<Caller>();
        // The new components get one frame before the SDK reports that it is ready, and one more
        // after it, before the records are cleared.
        test.Step();
        if (withClient) {
            sdk->Events().SdkInitialized.Invoke("u");
        }
        test.Step();
        Restart();
    }

    // Clears the records; frame numbers in the log count from the next frame as 1.
    void Restart() {
        // The returned calls are dropped on purpose: taking them is what empties the record, so a
        // test sees nothing of the set-up.
        sdk->TakeCalls();
        test.engine.Log().TakeLines();
        log.clear();
        // The present frame becomes 0. What runs inside a Start call made before the next Step is
        // therefore logged as @0, and the first Step gives @1.
        base = test.engine.GetTime().FrameCount();
    }

    engine::Routine Act(std::string name, int frames = 1) {
        // The action is tied to this rig's log and base. The default of one frame lets an end be
        // told from the start of what follows.
        return Action(log, test.engine, base, std::move(name), frames);
    }

    // An interstitial is ready; its event's log line is dropped.
    void LoadInterstitial() {
        // The id given here comes back in the recorded SDK call, as in "ShowInterstitial i1".
        Events().InterstitialLoaded.Invoke("i1");
        test.engine.Log().TakeLines();
    }

    engine::RoutineHandle Start(engine::Routine flow) {
        // The flow belongs to the caller, not to the manager, which is what lets a test stop the
        // flow without touching the manager. The flow runs up to its first wait before this
        // returns.
        return caller->StartRoutine(std::move(flow));
    }

    bool Running(engine::RoutineHandle flow) { return test.engine.GetScheduler().IsRunning(flow); }

    // Taking the lines empties the engine's log, so a check covers just what was written since the
    // check before it.
    Lines TakeLog() {
        Lines texts;
        for (const engine::LogLine& line : test.engine.Log().TakeLines()) {
            texts.push_back(line.text);
        }
        return texts;
    }

    engine::AdSdkEvents& Events() { return sdk->Events(); }

    // Declared first, so the engine exists before the members that refer into it and is destroyed
    // after them.
    TestEngine test;
    FakeAdSdk* sdk = nullptr;
    engine::Ref<AdsManager> manager;
    engine::Ref<AdNetworkClient> client;
    engine::Ref<Caller> caller;
    Lines log;
    std::int64_t base = 0;
};

TEST(AdsManager, InterstitialFlowWithOnlyAClosedActionStartsItInTheSameFrame) {
    for (const bool ready : {true, false}) {
        SCOPED_TRACE(ready ? "interstitial ready" : "no interstitial ready");
        FlowRig rig;
        if (ready) {
            rig.LoadInterstitial();
        }
        // The show and failure actions are left empty, so nothing stands between the call and the
        // closed action. It starts at frame 0 whether or not an interstitial was ready.
        const engine::RoutineHandle flow =
            rig.Start(rig.manager->ShowInterstitial({}, {}, rig.Act("closed")));
        EXPECT_EQ(rig.log, Lines{"closed starts@0"}) << "inside the call that starts the flow";
        // A list of several strings needs its own parentheses, because the preprocessor would
        // split the macro's arguments at the commas inside the braces. A list of one string does
        // not.
        EXPECT_EQ(rig.TakeLog(), (Lines{"showAd", "closedAction"}));
        EXPECT_EQ(rig.client->GetInterstitialState(), ready ? AD_STATE::SHOW : AD_STATE::LOAD);
        EXPECT_EQ(rig.sdk->TakeCalls(), ready ? Lines{"ShowInterstitial i1"} : Lines{});
        EXPECT_TRUE(rig.Running(flow));

        // The closed action waits one frame, so it ends at 1, and the flow waiting for it ends in
        // that same frame rather than one later.
        rig.test.Step();
        EXPECT_EQ(rig.log, (Lines{"closed starts@0", "closed ends@1"}));
        EXPECT_FALSE(rig.Running(flow)) << "the flow ends with its closed action";
    }
}

TEST(AdsManager, InterstitialFlowWithNoActionsOnlyLogs) {
    FlowRig rig;
    rig.LoadInterstitial();
    // With three empty actions the flow has nothing to wait for and is over before Start returns.
    // The "closedAction" line is missing too, since it is written only when there is such an
    // action.
    const engine::RoutineHandle flow = rig.Start(rig.manager->ShowInterstitial({}, {}, {}));
    EXPECT_FALSE(rig.Running(flow));
    EXPECT_EQ(rig.TakeLog(), Lines{"showAd"});
    EXPECT_EQ(rig.client->GetInterstitialState(), AD_STATE::SHOW);
}

TEST(AdsManager, InterstitialFlowRunsTheShowOrTheFailureActionBeforeTheClosedOne) {
    struct Case {
        bool ready;
        Lines expected;
    };
    // The first action runs from frame 0 to 2, and the closed one starts in the frame where the
    // first ends, so it runs from 2 to 3. Both cases have the same timing and differ only in which
    // action comes first.
    const Case cases[] = {
        {true, {"show starts@0", "show ends@2", "closed starts@2", "closed ends@3"}},
        {false, {"failed starts@0", "failed ends@2", "closed starts@2", "closed ends@3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ready ? "ready" : "not ready");
        FlowRig rig;
        if (c.ready) {
            rig.LoadInterstitial();
        }
        // All three actions are handed over in both cases. The one that does not apply is never
        // started and so leaves no line in the log.
        const engine::RoutineHandle flow = rig.Start(rig.manager->ShowInterstitial(
            rig.Act("show", 2), rig.Act("failed", 2), rig.Act("closed")));
        EXPECT_EQ(rig.TakeLog(), Lines{"showAd"}) << "the closed action waits";
        rig.test.Step(2);
        EXPECT_EQ(rig.TakeLog(), Lines{"closedAction"});
        // These steps reach frame 4, one past the closed action's end at 3, so anything the flow
        // still started in that frame would show up in the log.
        rig.test.Step(2);
        EXPECT_EQ(rig.log, c.expected);
        EXPECT_FALSE(rig.Running(flow));
    }
}

TEST(AdsManager, ActionsRunOnTheManagerSoStoppingTheFlowLeavesThemRunning) {
    FlowRig rig;
    // No interstitial was loaded, so the flow takes its failure path and is waiting for the
    // two-frame action when the caller is stopped.
    const engine::RoutineHandle flow =
        rig.Start(rig.manager->ShowInterstitial({}, rig.Act("failed", 2), rig.Act("closed")));
    rig.caller->StopAllRoutines();
    EXPECT_FALSE(rig.Running(flow));
    // Four frames are enough to notice a closed action started by mistake: it would have run from
    // frame 2 to 3.
    rig.test.Step(4);
    EXPECT_EQ(rig.log, (Lines{"failed starts@0", "failed ends@2"}))
        << "the started action finishes; the closed action is never started";
    EXPECT_EQ(rig.TakeLog(), Lines{"showAd"});
}

TEST(AdsManager, RewardFlowGrantsTheRewardOnlyForARewardBeforeTheClose) {
    struct Case {
        const char* name;
        std::function<void(engine::AdSdkEvents&)> end;
        Lines expected;
    };
    // The start action ends at 1 and the video goes up. The end events come after frame 2, so the
    // flow resumes in frame 3 and runs "before" from 3 to 4. With a reward, "reward" takes 4 to 5
    // and "after" 5 to 6; without one, "after" moves up to 4 to 5.
    const Case cases[] = {
        {"reward, then close",
         [](engine::AdSdkEvents& e) {
             e.RewardedVideoReceivedReward.Invoke("r1", "coins", 1.0F);
             e.RewardedVideoClosed.Invoke("r1");
         },
         {"start starts@0", "start ends@1", "before starts@3", "before ends@4", "reward starts@4",
          "reward ends@5", "after starts@5", "after ends@6"}},
        {"close without reward",
         [](engine::AdSdkEvents& e) { e.RewardedVideoClosed.Invoke("r1"); },
         {"start starts@0", "start ends@1", "before starts@3", "before ends@4", "after starts@4",
          "after ends@5"}},
        {"failed to play",
         [](engine::AdSdkEvents& e) { e.RewardedVideoFailedToPlay.Invoke("r1", "broken"); },
         {"start starts@0", "start ends@1", "before starts@3", "before ends@4", "after starts@4",
          "after ends@5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlowRig rig;
        rig.Events().RewardedVideoLoaded.Invoke("r1");
        ASSERT_TRUE(rig.manager->RewardVideoCanShow());
        const engine::RoutineHandle flow = rig.Start(
            rig.manager->ShowRwardVideo(rig.Act("start"), rig.Act("failed"), rig.Act("before"),
                                        rig.Act("reward"), rig.Act("after")));
        EXPECT_TRUE(rig.sdk->TakeCalls().empty()) << "the video waits for the start action";
        // The start action ends in this frame, and the video must be asked for in the same one.
        rig.test.Step();
        EXPECT_EQ(rig.sdk->TakeCalls(), Lines{"ShowRewardedVideo r1 data=''"});
        EXPECT_EQ(rig.manager->GetAdState(), AD_STATE::SHOW);
        rig.test.Step();  // still showing: the flow waits
        EXPECT_EQ(rig.log, (Lines{"start starts@0", "start ends@1"}));

        c.end(rig.Events());
        // The query answers from the event itself, before any frame has passed, while the flow
        // needs the next Step to go on.
        EXPECT_TRUE(rig.manager->RewardVideoClosed());
        // Four frames lead from 2 to 6, where the longest case ends its last action.
        rig.test.Step(4);
        EXPECT_EQ(rig.log, c.expected);
        EXPECT_FALSE(rig.Running(flow));
        for (const std::string& line : rig.TakeLog()) {
            // rfind with position 0 can match only at the very start, so a result of 0 means that
            // the line has this prefix. Such lines come from the video's events, not from the
            // flow.
            EXPECT_EQ(line.rfind("OnRewardedVideo", 0), 0U) << "the flow writes no lines: " << line;
        }
    }
}

TEST(AdsManager, RewardFlowWithOnlyARewardActionStartsItInTheFrameItResumes) {
    FlowRig rig;
    rig.Events().RewardedVideoLoaded.Invoke("r1");
    const engine::RoutineHandle flow =
        rig.Start(rig.manager->ShowRwardVideo({}, {}, {}, rig.Act("reward"), {}));
    EXPECT_EQ(rig.sdk->TakeCalls(), Lines{"ShowRewardedVideo r1 data=''"})
        << "shown inside the call";
    // The video is still up in frame 1. The reward and the close then arrive together, so the flow
    // resumes in frame 2 and, with no "before" action, starts the reward at once.
    rig.test.Step();
    rig.Events().RewardedVideoReceivedReward.Invoke("r1", "coins", 1.0F);
    rig.Events().RewardedVideoClosed.Invoke("r1");
    rig.test.Step();
    EXPECT_EQ(rig.log, Lines{"reward starts@2"});
    // The reward action ends in frame 3 and, as there is no "after" action, the flow ends with it.
    rig.test.Step();
    EXPECT_FALSE(rig.Running(flow));
    for (const std::string& line : rig.TakeLog()) {
        EXPECT_EQ(line.rfind("OnRewardedVideo", 0), 0U) << "the flow writes no lines: " << line;
    }
}

TEST(AdsManager, AFlowThatResumedDoesNotSeeALaterReward) {
    FlowRig rig;
    rig.Events().RewardedVideoLoaded.Invoke("r1");
    int rewards = 0;
    rig.client->AddRewardedAction([&rewards] { ++rewards; });
    // The "before" action takes no frames, so the flow has resumed, found no reward and finished
    // within frame 1. The reward below comes after that and must not start the reward action.
    rig.Start(rig.manager->ShowRwardVideo({}, {}, rig.Act("before", 0), rig.Act("reward"), {}));
    rig.Events().RewardedVideoClosed.Invoke("r1");
    rig.test.Step();
    rig.Events().RewardedVideoReceivedReward.Invoke("r1", "coins", 1.0F);
    rig.test.Step(3);
    EXPECT_EQ(rig.log, (Lines{"before starts@1", "before ends@1"}));
    EXPECT_EQ(rewards, 1) << "the client's own reward actions still run";
}

TEST(AdsManager, RewardFlowWithoutAReadyVideoRunsOnlyTheFailureAction) {
    {
        // The first block gives no failure action, so the flow has nothing at all to run and must
        // not fall through to the reward action.
        FlowRig rig;
        EXPECT_FALSE(rig.manager->RewardVideoCanShow());
        const engine::RoutineHandle flow =
            rig.Start(rig.manager->ShowRwardVideo({}, {}, {}, rig.Act("reward"), {}));
        EXPECT_FALSE(rig.Running(flow)) << "ends at once";
        rig.test.Step(3);
        EXPECT_TRUE(rig.log.empty());
        EXPECT_TRUE(rig.sdk->TakeCalls().empty());
    }
    {
        FlowRig rig;
        // With all five actions given, the start action stays unused too: readiness is checked
        // before anything runs.
        const engine::RoutineHandle flow = rig.Start(
            rig.manager->ShowRwardVideo(rig.Act("start"), rig.Act("failed"), rig.Act("before"),
                                        rig.Act("reward"), rig.Act("after")));
        rig.test.Step(3);
        EXPECT_EQ(rig.log, (Lines{"failed starts@0", "failed ends@1"}));
        EXPECT_FALSE(rig.Running(flow));
        EXPECT_TRUE(rig.sdk->TakeCalls().empty());
    }
}

TEST(AdsManager, QueriesFollowTheRewardedVideoAndTheBannerSwitchForwards) {
    FlowRig rig;
    struct Step {
        std::function<void(FlowRig&)> apply;
        AD_STATE adState;
        bool canShow;
    };
    // The steps build on one another in a single rig. The interstitial and banner events must
    // leave the answer alone, because GetAdState speaks for the rewarded video.
    const Step steps[] = {
        {[](FlowRig& r) { r.Events().InterstitialLoaded.Invoke("i1"); }, AD_STATE::LOAD, false},
        {[](FlowRig& r) { r.Events().AdLoaded.Invoke("b1", 50.0F); }, AD_STATE::LOAD, false},
        {[](FlowRig& r) { r.Events().RewardedVideoLoaded.Invoke("r1"); }, AD_STATE::READY, true},
        {[](FlowRig& r) { r.Events().InterstitialFailed.Invoke("i1", "x"); }, AD_STATE::READY,
         true},
        {[](FlowRig& r) { r.client->ShowRewardVideo(); }, AD_STATE::SHOW, false},
        {[](FlowRig& r) { r.Events().RewardedVideoClosed.Invoke("r1"); }, AD_STATE::LOAD_WAIT,
         false},
    };
    for (const Step& step : steps) {
        step.apply(rig);
        EXPECT_EQ(rig.manager->GetAdState(), step.adState);
        EXPECT_EQ(rig.manager->RewardVideoCanShow(), step.canShow);
    }
    EXPECT_TRUE(rig.manager->RewardVideoClosed());
    EXPECT_TRUE(rig.manager->AnyInterstitialFlgON());

    // Drops the call that showing the video recorded in the steps above, so the last check sees
    // the banner calls alone.
    rig.sdk->TakeCalls();
    rig.manager->BannerShow();
    EXPECT_EQ(rig.client->GetBannerState(), AD_STATE::SHOW);
    rig.manager->BannerHide();
    // A hidden banner goes back to READY rather than LOAD: it is still loaded and can be shown
    // again.
    EXPECT_EQ(rig.client->GetBannerState(), AD_STATE::READY);
    EXPECT_EQ(rig.sdk->TakeCalls(), (Lines{"ShowBanner b1 show", "ShowBanner b1 hide"}));
}

TEST(AdsManager, PutsUpABannerWhenEverItBecomesReadyWithoutBeingAsked) {
    FlowRig rig;
    // Two seconds of frames pass with no banner loaded, to show that waiting does not make the
    // manager ask the SDK in vain.
    rig.test.Step(120);
    EXPECT_EQ(rig.client->GetBannerState(), AD_STATE::LOAD);
    EXPECT_TRUE(rig.sdk->TakeCalls().empty()) << "nothing to show yet";
    rig.Events().AdLoaded.Invoke("b1", 50.0F);
    rig.test.Step();
    EXPECT_EQ(rig.client->GetBannerState(), AD_STATE::SHOW);
    rig.test.Step(3);
    EXPECT_EQ(rig.sdk->TakeCalls(), Lines{"ShowBanner b1 show"}) << "asked once";
}

// The word that a video could not play: up when such a video closes, for a moment, and only then.
TEST(AdsManager, AVideoThatFailedToPlayShowsTheNoticeForAMoment) {
    struct Case {
        const char* what;
        bool failed;
    };
    for (const Case c : {Case{"failed to play", true}, Case{"played and closed", false}}) {
        SCOPED_TRACE(c.what);
        FlowRig rig;
        engine::GameObject& notice = rig.test.World().CreateObject("Notice");
        // The notice starts hidden, so finding it active later can only mean that the flow put it
        // up.
        notice.SetActive(false);
        rig.manager->videoFailedNotice = notice.Handle();
        rig.Events().RewardedVideoLoaded.Invoke("r1");
        // Without a start action the video goes up inside this call, so the events below may
        // follow without a Step between.
        rig.Start(rig.manager->ShowRwardVideo({}, {}, {}, {}, {}));
        if (c.failed) {
            rig.Events().RewardedVideoFailedToPlay.Invoke("r1", "broken");
        } else {
            rig.Events().RewardedVideoClosed.Invoke("r1");
        }
        rig.test.Step(2);
        EXPECT_EQ(notice.ActiveSelf(), c.failed);
        // Frames of 1/60 s: about two seconds later it is still up, and gone within three.
        rig.test.Step(120);
        EXPECT_EQ(notice.ActiveSelf(), c.failed);
        // In all 2 + 120 + 60 = 182 frames have passed, a little over three seconds. The video
        // that played expects a hidden notice at all three checks.
        rig.test.Step(60);
        EXPECT_FALSE(notice.ActiveSelf());
    }
}

TEST(AdsManager, WithoutAClientNothingIsShownAndTheFlowsTakeTheirFailurePaths) {
    FlowRig rig(false);
    rig.manager->BannerShow();
    EXPECT_EQ(rig.manager->GetAdState(), AD_STATE::NONE);
    EXPECT_FALSE(rig.manager->RewardVideoCanShow());
    EXPECT_FALSE(rig.manager->RewardVideoClosed());
    // Actions of no frames let both flows finish inside Start, so the whole log is at frame 0 and
    // no Step is needed.
    rig.Start(rig.manager->ShowInterstitial(rig.Act("show", 0), rig.Act("failed", 0), {}));
    rig.Start(rig.manager->ShowRwardVideo({}, rig.Act("video failed", 0), {}, {}, {}));
    EXPECT_EQ(rig.log, (Lines{"failed starts@0", "failed ends@0", "video failed starts@0",
                              "video failed ends@0"}));
    EXPECT_TRUE(rig.sdk->TakeCalls().empty());
}

}  // namespace
