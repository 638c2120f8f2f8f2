// The simulated social SDK: start-up completes at the next delivery, successful or not; app
// activations reach the debug log; the hide callback comes between frames.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/DebugLog.hpp"
#include "engine/sdk/SimulatedSocialSdk.hpp"
#include "support/TestEngine.hpp"

namespace {

using engine::SimulatedSocialSdk;

// An engine with the simulated SDK installed.
struct SocialRig {
    // The engine owns the SDK; the tests borrow it through Sdk().
    SocialRig() { test.engine.SetSocialSdk(std::make_unique<SimulatedSocialSdk>()); }
    // An unchecked cast, valid because the constructor installed this type.
    SimulatedSocialSdk& Sdk() { return static_cast<SimulatedSocialSdk&>(*test.engine.Social()); }

    TestEngine test;
};

// A failed start-up still calls the completion, so a caller has to ask IsInitialized for the
// result.
TEST(SimulatedSocialSdk, StartUpCompletesAtTheNextDeliveryWhetherOrNotItSucceeds) {
    struct Case {
        bool fail;
        bool initialized;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.fail ? "failing" : "succeeding");
        SocialRig rig;
        SimulatedSocialSdk& sdk = rig.Sdk();
        // Chosen before Initialize, so that the start-up under test runs with it.
        sdk.SetFailInitialization(c.fail);
        std::vector<bool> seenInitialized;
        // Records the state as seen from inside the callback, which proves that it is already
        // settled when the completion runs.
        sdk.Initialize([&] { seenInitialized.push_back(sdk.IsInitialized()); }, [](bool) {});
        EXPECT_TRUE(seenInitialized.empty()) << "the completion never comes inside the call";
        EXPECT_FALSE(sdk.IsInitialized());

        rig.test.Step();
        EXPECT_EQ(seenInitialized, std::vector<bool>{c.initialized});
        rig.test.Step(3);
        EXPECT_EQ(seenInitialized.size(), 1U) << "one completion per start-up";
        EXPECT_EQ(sdk.IsInitialized(), c.initialized);
    }
}

TEST(SimulatedSocialSdk, ActivatingTheAppWritesToTheDebugLog) {
    SocialRig rig;
    // Empties the log of set-up lines, so the comparison sees the activation alone.
    rig.test.engine.Log().TakeLines();
    // Unlike start-up, this takes effect inside the call: no frame is stepped before the checks.
    rig.Sdk().ActivateApp();
    EXPECT_EQ(rig.test.engine.Log().TakeLines(),
              (std::vector<engine::LogLine>{{engine::LogLevel::Normal, "social: app activated"}}));
    EXPECT_EQ(rig.Sdk().ActivationCount(), 1);
}

TEST(SimulatedSocialSdk, TheHideCallbackComesBetweenFramesWithWhetherTheGameIsShown) {
    SocialRig rig;
    std::vector<bool> shown;
    rig.Sdk().Initialize([] {}, [&shown](bool isGameShown) { shown.push_back(isGameShown); });
    // The callback gets the opposite value: covering the game reports false for shown, and
    // uncovering it reports true. Each change is stepped separately, giving false, then true.
    rig.Sdk().SetInterfaceCoversGame(true);
    EXPECT_TRUE(shown.empty());
    rig.test.Step();
    rig.Sdk().SetInterfaceCoversGame(false);
    rig.test.Step();
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
}

}  // namespace
