// The social SDK start-up: activation at once or after the SDK's completion, the failure line,
// and game time stopping while the SDK's interface covers the game.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "ads/FakeSocialSdk.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "game/ads/SocialSdkManager.hpp"
#include "support/TestEngine.hpp"

namespace {

using ads_test::FakeSocialSdk;

// Runs the social SDK manager against a fake whose callbacks the tests fire by hand, then checks
// activations, log lines and the time scale. The rig installs the fake in the engine before it
// adds the component, because the manager looks for its SDK and starts it as soon as it is added.
// Tests then reach the fake through a plain pointer, valid while the engine member lives. The case
// without an SDK builds its own engine, since the rig installs one in every case.
struct SocialRig {
    explicit SocialRig(bool alreadyInitialized) {
        auto fake = std::make_unique<FakeSocialSdk>();
        // Must be set before the component is added: the first test expects the activation without
        // a single frame step.
        fake->initialized = alreadyInitialized;
        sdk = fake.get();  // owned by the engine, which outlives every use here
        test.engine.SetSocialSdk(std::move(fake));
        object = test.World().CreateObject("SocialSdk").Handle();
        object->AddComponent<game::SocialSdkManager>();
    }

    TestEngine test;
    FakeSocialSdk* sdk = nullptr;
    engine::ObjectHandle object;
};

TEST(SocialSdkManager, AnSdkAlreadyReadyIsActivatedAtOnceWithoutAStartUp) {
    SocialRig rig(true);
    EXPECT_EQ(rig.sdk->activations, 1);
    EXPECT_EQ(rig.sdk->initializeCalls, 0);
    rig.test.Step(2);
    EXPECT_EQ(rig.sdk->activations, 1);
}

TEST(SocialSdkManager, TheAppIsActivatedWhenTheStartUpCompletesAndOnlyThen) {
    for (const bool succeeds : {true, false}) {
        SCOPED_TRACE(succeeds ? "start-up succeeds" : "start-up fails");
        SocialRig rig(false);
        ASSERT_EQ(rig.sdk->initializeCalls, 1);
        EXPECT_EQ(rig.sdk->activations, 0);
        rig.test.Step();
        // Drops the lines logged so far, so the comparison below sees only what the completion
        // logs.
        rig.test.engine.Log().TakeLines();

        // The completion carries no result, so the flag has to be set first: it is how the manager
        // tells success from failure.
        rig.sdk->initialized = succeeds;
        rig.sdk->completion();
        EXPECT_EQ(rig.sdk->activations, succeeds ? 1 : 0);
        const std::vector<engine::LogLine> expected =
            succeeds ? std::vector<engine::LogLine>{}
                     : std::vector<engine::LogLine>{
                           {engine::LogLevel::Normal, "social: the SDK failed to initialise"}};
        EXPECT_EQ(rig.test.engine.Log().TakeLines(), expected);
        rig.test.Step(2);
        EXPECT_EQ(rig.sdk->initializeCalls, 1) << "no retry";
    }
}

TEST(SocialSdkManager, TheHideCallbackStopsAndRestartsGameTime) {
    SocialRig rig(false);
    // A scale other than 1 shows that the restart sets normal speed and does not restore the
    // earlier value.
    rig.test.engine.GetTime().SetTimeScale(0.5F);
    rig.test.Step();
    const double before = rig.test.engine.GetTime().Now();

    // The argument says whether the game is shown, so false means it is covered.
    rig.sdk->hide(false);
    EXPECT_EQ(rig.test.engine.GetTime().TimeScale(), 0.0F);
    rig.test.Step(3);
    EXPECT_EQ(rig.test.engine.GetTime().Now(), before) << "game time stands still";

    rig.sdk->hide(true);
    EXPECT_EQ(rig.test.engine.GetTime().TimeScale(), 1.0F) << "normal speed, not the old 0.5";
}

TEST(SocialSdkManager, CallbacksAfterTheComponentIsGoneAreIgnored) {
    SocialRig rig(false);
    rig.test.World().Destroy(rig.object);
    rig.test.Step();
    // With the SDK reported as ready, a completion that still reached the manager would raise the
    // activation count.
    rig.sdk->initialized = true;
    rig.sdk->completion();
    rig.sdk->hide(false);
    EXPECT_EQ(rig.sdk->activations, 0);
    EXPECT_EQ(rig.test.engine.GetTime().TimeScale(), 1.0F);
}

TEST(SocialSdkManager, WithoutAnSdkItWarnsOnce) {
    TestEngine test;
    test.World().CreateObject("SocialSdk").AddComponent<game::SocialSdkManager>();
    test.Step(2);
    const std::vector<engine::LogLine> lines = test.engine.Log().TakeLines();
    // Two frames and one line in total: the warning is not repeated per frame, and nothing else is
    // logged.
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Warning);
}

}  // namespace
