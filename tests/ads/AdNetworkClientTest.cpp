// The ad network client against a scripted SDK: start-up, the state of each format along every
// event sequence, the delayed requests, the show flags, the log lines and the subscriptions.
#include <gtest/gtest.h>

#include <array>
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
#include "game/ads/AdUnits.hpp"
#include "support/TestEngine.hpp"

namespace {

using ads_test::FakeAdSdk;
using game::AD_STATE;
using game::AdNetworkClient;
using Lines = std::vector<std::string>;

// Half a second is exact in binary, so the waits used here divide into whole frames: 30 s is 60
// steps and 29.5 s is 59, one frame short of a retry.
constexpr double kFrameSeconds = 0.5;

// Each factory starts from the defaults (development build, SDK installed, no native ad object)
// and changes only what its test is about.
struct RigSetup {
    bool developmentBuild = true;
    bool installSdk = true;
    // The name the fake SDK reports for its native ad object. The object itself exists only when
    // createNativeAdObject is set too, so a test can have a name without an object.
    std::string nativeAdObjectName;
    bool createNativeAdObject = false;

    static RigSetup Build(bool development) {
        RigSetup setup;
        setup.developmentBuild = development;
        return setup;
    }
    static RigSetup WithoutSdk() {
        RigSetup setup;
        setup.installSdk = false;
        return setup;
    }
    static RigSetup NativeAds(std::string name, bool create) {
        RigSetup setup;
        setup.nativeAdObjectName = std::move(name);
        setup.createNativeAdObject = create;
        return setup;
    }
};

// Owns routines that wait on the client.
class Host : public engine::ComponentOf<Host> {};

// An engine with the fake SDK and a started client; frames are half a second long.
struct ClientRig {
    // Order matters: the SDK and the native ad object must be in place before the first step,
    // because the client's start-up looks for both there. After construction the fake still holds
    // the start-up calls, so a test that checks later calls takes those away first.
    explicit ClientRig(const RigSetup& setup = {}) : test(Options(setup)) {
        test.platform.SetFrameDuration(kFrameSeconds);
        if (setup.installSdk) {
            auto fake = std::make_unique<FakeAdSdk>();
            fake->nativeAdObjectName = setup.nativeAdObjectName;
            sdk = fake.get();  // owned by the engine, which outlives every use here
            test.engine.SetAdSdk(std::move(fake));
        }
        if (setup.createNativeAdObject) {
            nativeAdObject = test.World().CreateObject(setup.nativeAdObjectName).Handle();
        }
        // The client and the host share one object, so switching that object off or on affects
        // both.
        engine::GameObject& object = test.World().CreateObject("AdNetworkClient");
        client = object.AddComponent<AdNetworkClient>().RefAs<AdNetworkClient>();
        host = object.AddComponent<Host>().RefAs<Host>();
        test.Step();  // start-up hook
    }

    // Static because it runs in the constructor's initialiser list, before any member exists.
    static platform::headless::HeadlessOptions Options(const RigSetup& setup) {
        platform::headless::HeadlessOptions options = testing_support::DefaultTestOptions();
        options.developmentBuild = setup.developmentBuild;
        return options;
    }

    // Needs an installed SDK: after RigSetup::WithoutSdk() the sdk pointer is null, and neither
    // this nor InitializeSdk may be called.
    engine::AdSdkEvents& Events() { return sdk->Events(); }

    // The SDK reports that it is ready; what that does is tested on its own.
    void InitializeSdk() {
        // The event makes the client request all three formats. The calls and log lines of that
        // and of start-up are then thrown away, so a test begins with every format in LOAD and
        // with empty records.
        Events().SdkInitialized.Invoke(Banner());
        sdk->TakeCalls();
        test.engine.Log().TakeLines();
    }

    // The cast drops any fraction of a frame, so pass multiples of half a second: 19.5 gives 39
    // steps, but 0.7 would give only one.
    void WaitSeconds(double seconds) { test.Step(static_cast<int>(seconds / kFrameSeconds)); }

    // Empties the engine's log and returns the texts. A line that is not of Normal level fails the
    // test here, so a test that expects a warning has to read the log itself.
    Lines TakeLog() {
        Lines texts;
        for (const engine::LogLine& line : test.engine.Log().TakeLines()) {
            EXPECT_EQ(line.level, engine::LogLevel::Normal) << line.text;
            texts.push_back(line.text);
        }
        return texts;
    }

    // The order is banner, interstitial, rewarded video; every expected array of states in these
    // tests relies on it.
    std::array<AD_STATE, 3> States() const {
        return {client->GetBannerState(), client->GetInterstitialState(),
                client->GetRewardVideoState()};
    }

    // These three helpers return the development units, which fit the rig's default setup. A
    // release rig registers other units and has to compare against AdUnits::Release().
    static std::string Banner() { return std::string(game::AdUnits::Development().banner); }
    static std::string Interstitial() {
        return std::string(game::AdUnits::Development().interstitial);
    }
    static std::string Reward() { return std::string(game::AdUnits::Development().rewardedVideo); }

    // Declared first, so it is constructed before the references below and destroyed after them.
    // It owns the engine, and with it the fake SDK and the world's objects.
    TestEngine test;
    // A borrowed pointer; it stays null when the setup installs no SDK.
    FakeAdSdk* sdk = nullptr;
    engine::Ref<AdNetworkClient> client;
    engine::Ref<Host> host;
    // Stays empty unless the setup asks for the object, which is how a test tells that none was
    // created.
    engine::ObjectHandle nativeAdObject;
};

// Must match the fake's own wording letter for letter, as calls are compared as whole strings. The
// unit is a parameter because a click requests the unit named by its event instead of the
// registered one.
std::string InterstitialRequest(const std::string& unit) {
    return "RequestInterstitial " + unit + " keywords='' userData=''";
}

// The whole request is compared, so a change to any argument the client passes, even an empty one,
// shows up as a difference.
std::string RewardRequest() {
    return "RequestRewardedVideo " + ClientRig::Reward() +
           " keywords='' userData='' at=99999.000000,99999.000000 customer=''";
}

TEST(AdNetworkClient, StartUpInitialisesAndRegistersTheUnitsOfTheBuildKind) {
    // A fresh rig for each kind of build, since the client registers its units during the rig's
    // first step.
    for (const bool development : {true, false}) {
        SCOPED_TRACE(development ? "development build" : "release build");
        ClientRig rig(RigSetup::Build(development));
        const game::AdUnitSet units =
            development ? game::AdUnits::Development() : game::AdUnits::Release();
        const std::string banner(units.banner);
        // The list also fixes the order: Initialize comes before the three registrations.
        EXPECT_EQ(rig.sdk->TakeCalls(),
                  (Lines{"Initialize " + banner + " level=debug networks=0",
                         "RegisterBannerUnits [" + banner + "]",
                         "RegisterInterstitialUnits [" + std::string(units.interstitial) + "]",
                         "RegisterRewardedVideoUnits [" + std::string(units.rewardedVideo) + "]"}));
        // Start-up requests nothing. The states leave NONE only once the SDK reports that it is
        // ready.
        EXPECT_EQ(rig.States(), (std::array{AD_STATE::NONE, AD_STATE::NONE, AD_STATE::NONE}));
        EXPECT_TRUE(rig.TakeLog().empty());
    }
}

TEST(AdNetworkClient, TheBuildCarriesTwoDistinctSetsOfWellFormedUnits) {
    const game::AdUnitSet dev = game::AdUnits::Development();
    const game::AdUnitSet rel = game::AdUnits::Release();
    for (const std::string_view id : {dev.banner, dev.interstitial, dev.rewardedVideo, rel.banner,
                                      rel.interstitial, rel.rewardedVideo}) {
        EXPECT_TRUE(game::AdUnits::IsUnitId(id)) << id;
    }
    EXPECT_NE(dev.banner, rel.banner);
    EXPECT_NE(dev.interstitial, dev.rewardedVideo);

    struct Case {
        std::string_view id;
        bool valid;
    };
    // A valid id has exactly 32 characters, digits or lower-case a to f. The cases break one rule
    // each: upper case, 31 characters, 33 characters, a letter past f, and no characters at all.
    for (const Case c : {Case{"0123456789abcdef0123456789abcdef", true},
                         Case{"0123456789ABCDEF0123456789abcdef", false},
                         Case{"0123456789abcdef0123456789abcde", false},
                         Case{"0123456789abcdef0123456789abcdef0", false},
                         Case{"0123456789abcdeg0123456789abcdef", false}, Case{"", false}}) {
        EXPECT_EQ(game::AdUnits::IsUnitId(c.id), c.valid) << c.id;
    }
}

TEST(AdNetworkClient, StartUpHidesTheSdksNativeAdObjectWhenThereIsOne) {
    {
        ClientRig rig(RigSetup::NativeAds("NativeAds", true));
        ASSERT_TRUE(rig.nativeAdObject);
        // The start-up step in the rig's constructor has already switched the object off.
        EXPECT_FALSE(rig.nativeAdObject->ActiveSelf());
    }
    {
        // The SDK names no object: an object that happens to have an empty name stays.
        ClientRig rig(RigSetup::NativeAds("", true));
        EXPECT_TRUE(rig.nativeAdObject->ActiveSelf());
    }
    {
        ClientRig rig(RigSetup::NativeAds("NativeAds", false));  // named but not there
        // A name without an object must not stop start-up: the same four calls, one Initialize and
        // three registrations, are still made.
        EXPECT_EQ(rig.sdk->TakeCalls().size(), 4U);
        EXPECT_FALSE(rig.nativeAdObject);
    }
}

TEST(AdNetworkClient, SdkReadyRequestsEveryFormatOnce) {
    ClientRig rig;
    // Drops the start-up calls, so that the list below holds only what the ready event causes.
    rig.sdk->TakeCalls();
    // The unit in this event is only logged. The requests below use the registered units, so
    // "any-unit" does not appear in them.
    rig.Events().SdkInitialized.Invoke("any-unit");
    EXPECT_EQ(rig.TakeLog(), Lines{"OnSdkInitializedEvent:any-unit"});
    // One request per format, in this order, all made inside the event handler: no frame passes
    // between the event and the check.
    EXPECT_EQ(rig.sdk->TakeCalls(),
              (Lines{"RequestBanner " + ClientRig::Banner() + " bottom-centre 320x50",
                     InterstitialRequest(ClientRig::Interstitial()), RewardRequest()}));
    EXPECT_EQ(rig.States(), (std::array{AD_STATE::LOAD, AD_STATE::LOAD, AD_STATE::LOAD}));
}

TEST(AdNetworkClient, EachFormatFollowsItsEventsAndShows) {
    using S = AD_STATE;
    // One row is a script run on a rig whose formats are all in LOAD, with the states and the SDK
    // calls it must leave behind. A script works on one format, so the other two states should
    // still read LOAD.
    struct Case {
        const char* name;
        std::function<void(ClientRig&)> script;
        std::array<S, 3> states;  // banner, interstitial, rewarded video
        Lines calls;              // SDK calls made by the script
    };
    // The ids b1, i1 and r1 differ from the registered units on purpose: a show call that names
    // them proves that the client shows the ad the load event reported.
    const auto banner = [](ClientRig& r) { r.Events().AdLoaded.Invoke("b1", 50.0F); };
    const auto interstitial = [](ClientRig& r) { r.Events().InterstitialLoaded.Invoke("i1"); };
    const auto reward = [](ClientRig& r) { r.Events().RewardedVideoLoaded.Invoke("r1"); };
    const Case cases[] = {
        {"banner loaded", banner, {S::READY, S::LOAD, S::LOAD}, {}},
        {"banner shown",
         [&](ClientRig& r) {
             banner(r);
             // The state turns to SHOW with the call itself; no event from the SDK confirms it.
             r.client->ShowBanner();
         },
         {S::SHOW, S::LOAD, S::LOAD},
         {"ShowBanner b1 show"}},
        {"banner shown and hidden",
         [&](ClientRig& r) {
             banner(r);
             r.client->ShowBanner();
             // Hiding goes back to READY, not LOAD: the banner stays loaded and no new request is
             // made.
             r.client->HideBanner();
         },
         {S::READY, S::LOAD, S::LOAD},
         {"ShowBanner b1 show", "ShowBanner b1 hide"}},
        {"banner hidden when only loaded",
         [&](ClientRig& r) {
             banner(r);
             // Hiding reaches the SDK for any loaded banner, even one that has not been shown, and
             // the state stays READY.
             r.client->HideBanner();
         },
         {S::READY, S::LOAD, S::LOAD},
         {"ShowBanner b1 hide"}},
        {"a new banner while shown makes it ready, and the next show uses it",
         [&](ClientRig& r) {
             banner(r);
             r.client->ShowBanner();
             // The client takes over the new id and falls back to READY without hiding b1, so a
             // caller has to show the banner again to get b2.
             r.Events().AdLoaded.Invoke("b2", 50.0F);
             EXPECT_EQ(r.client->GetBannerState(), S::READY);
             r.client->ShowBanner();
         },
         {S::SHOW, S::LOAD, S::LOAD},
         {"ShowBanner b1 show", "ShowBanner b2 show"}},
        {"banner failure is not retried and shows nothing",
         [](ClientRig& r) {
             r.Events().AdFailed.Invoke("b1", "no fill");
             // Longer than the 30 s after which the other two formats retry, so a banner retry on
             // the same delay would show up as a call.
             r.WaitSeconds(40.0);
             // No banner has loaded, so neither the show nor the hide reaches the SDK.
             r.client->ShowBanner();
             r.client->HideBanner();
         },
         {S::LOAD, S::LOAD, S::LOAD},
         {}},
        {"banner clicks, expansions and collapses change nothing",
         [&](ClientRig& r) {
             banner(r);
             r.client->ShowBanner();
             r.Events().AdClicked.Invoke("b1");
             r.Events().AdExpanded.Invoke("b1");
             r.Events().AdCollapsed.Invoke("b1");
         },
         {S::SHOW, S::LOAD, S::LOAD},
         {"ShowBanner b1 show"}},
        {"interstitial loaded", interstitial, {S::LOAD, S::READY, S::LOAD}, {}},
        {"interstitial shown",
         [&](ClientRig& r) {
             interstitial(r);
             // A true result means that the show went through; the shown event that follows leaves
             // the state at SHOW.
             EXPECT_TRUE(r.client->ShowInterstitial());
             r.Events().InterstitialShown.Invoke("i1");
         },
         {S::LOAD, S::SHOW, S::LOAD},
         {"ShowInterstitial i1"}},
        {"interstitial shown twice: the second show is refused",
         [&](ClientRig& r) {
             interstitial(r);
             EXPECT_TRUE(r.client->ShowInterstitial());
             // The first show has already moved the state from READY to SHOW without waiting for
             // the shown event, so this one returns false and makes no SDK call.
             EXPECT_FALSE(r.client->ShowInterstitial());
         },
         {S::LOAD, S::SHOW, S::LOAD},
         {"ShowInterstitial i1"}},
        {"interstitial not shown while loading",
         [](ClientRig& r) { EXPECT_FALSE(r.client->ShowInterstitial()); },
         {S::LOAD, S::LOAD, S::LOAD},
         {}},
        {"interstitial dismissed is requested again with entry 0",
         [&](ClientRig& r) {
             interstitial(r);
             r.client->ShowInterstitial();
             r.Events().InterstitialDismissed.Invoke("i1");
             // The dismissal only schedules the request. One frame is needed even for a wait of
             // zero seconds.
             r.test.Step();
         },
         {S::LOAD, S::LOAD, S::LOAD},
         {"ShowInterstitial i1", InterstitialRequest(ClientRig::Interstitial())}},
        {"interstitial failure waits for its retry",
         [](ClientRig& r) { r.Events().InterstitialFailed.Invoke("i1", "no fill"); },
         {S::LOAD, S::LOAD_WAIT, S::LOAD},
         {}},
        {"interstitial failure is retried after 30 s",
         [](ClientRig& r) {
             r.Events().InterstitialFailed.Invoke("i1", "no fill");
             // 60 frames of half a second; the request goes out on the last of them.
             r.WaitSeconds(30.0);
         },
         {S::LOAD, S::LOAD, S::LOAD},
         {InterstitialRequest(ClientRig::Interstitial())}},
        {"interstitial loaded while its retry is pending",
         [&](ClientRig& r) {
             r.Events().InterstitialFailed.Invoke("i1", "no fill");
             // A load moves the state from LOAD_WAIT to READY but does not cancel the waiting
             // retry, as the next case shows.
             interstitial(r);
         },
         {S::LOAD, S::READY, S::LOAD},
         {}},
        {"a pending retry still requests when it falls due after a load",
         [&](ClientRig& r) {
             r.Events().InterstitialFailed.Invoke("i1", "no fill");
             interstitial(r);
             // The retry does not look at the state when it falls due: it requests again and puts
             // READY back to LOAD, so i1 can no longer be shown.
             r.WaitSeconds(30.0);
         },
         {S::LOAD, S::LOAD, S::LOAD},
         {InterstitialRequest(ClientRig::Interstitial())}},
        {"rewarded video loaded", reward, {S::LOAD, S::LOAD, S::READY}, {}},
        {"rewarded video shown",
         [&](ClientRig& r) {
             reward(r);
             r.client->ShowRewardVideo();
             // Neither event changes the state or calls the SDK. A click on a rewarded video
             // requests nothing, unlike a click on an interstitial.
             r.Events().RewardedVideoShown.Invoke("r1");
             r.Events().RewardedVideoClicked.Invoke("r1");
         },
         {S::LOAD, S::LOAD, S::SHOW},
         {"ShowRewardedVideo r1 data=''"}},
        {"rewarded video not shown while loading",
         [](ClientRig& r) { r.client->ShowRewardVideo(); },
         {S::LOAD, S::LOAD, S::LOAD},
         {}},
        {"rewarded video closed waits for its zero-second request, never CLOSED",
         [&](ClientRig& r) {
             reward(r);
             r.client->ShowRewardVideo();
             // No step follows, so this sees the state as the handler leaves it: already
             // LOAD_WAIT, with the new request still to come.
             r.Events().RewardedVideoClosed.Invoke("r1");
         },
         {S::LOAD, S::LOAD, S::LOAD_WAIT},
         {"ShowRewardedVideo r1 data=''"}},
        {"rewarded video closed is requested again",
         [&](ClientRig& r) {
             reward(r);
             r.client->ShowRewardVideo();
             r.Events().RewardedVideoClosed.Invoke("r1");
             r.test.Step();
         },
         {S::LOAD, S::LOAD, S::LOAD},
         {"ShowRewardedVideo r1 data=''", RewardRequest()}},
        {"rewarded video that failed to play is requested again",
         [&](ClientRig& r) {
             reward(r);
             r.client->ShowRewardVideo();
             // Failing to play takes the same way as closing: a zero-second wait, then a new
             // request on the next frame.
             r.Events().RewardedVideoFailedToPlay.Invoke("r1", "broken");
             r.test.Step();
         },
         {S::LOAD, S::LOAD, S::LOAD},
         {"ShowRewardedVideo r1 data=''", RewardRequest()}},
        {"rewarded video failure waits for its retry",
         [](ClientRig& r) {
             r.Events().RewardedVideoFailed.Invoke("r1", "no fill");
             // 59 frames, one before the retry is due, so the state still waits and no request has
             // been made.
             r.WaitSeconds(29.5);
         },
         {S::LOAD, S::LOAD, S::LOAD_WAIT},
         {}},
        {"rewarded video failure is retried after 30 s",
         [](ClientRig& r) {
             r.Events().RewardedVideoFailed.Invoke("r1", "no fill");
             r.WaitSeconds(30.0);
         },
         {S::LOAD, S::LOAD, S::LOAD},
         {RewardRequest()}},
    };
    // Each case gets its own rig, so no pending retry or stored id carries over. InitializeSdk has
    // emptied the call list, which leaves only the script's own calls to compare.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClientRig rig;
        rig.InitializeSdk();
        c.script(rig);
        EXPECT_EQ(rig.States(), c.states);
        EXPECT_EQ(rig.sdk->TakeCalls(), c.calls);
    }
}

TEST(AdNetworkClient, TwoInterstitialFailuresStartOneRetry30SecondsAfterTheFirst) {
    ClientRig rig;
    rig.InitializeSdk();
    rig.Events().InterstitialFailed.Invoke("i1", "first");
    EXPECT_EQ(rig.client->GetInterstitialState(), AD_STATE::LOAD_WAIT);
    // This flag marks a retry as pending. It is what tells the first failure from the next one
    // below.
    EXPECT_TRUE(rig.client->GetInterstitialLoadNowFlag());
    rig.WaitSeconds(10.0);
    // With a retry already pending, a second failure starts no wait of its own. The state becomes
    // LOAD_FAIL instead of LOAD_WAIT and stays so until the first retry falls due.
    rig.Events().InterstitialFailed.Invoke("i1", "second");
    EXPECT_EQ(rig.client->GetInterstitialState(), AD_STATE::LOAD_FAIL);

    rig.WaitSeconds(19.5);  // 29.5 s after the first failure
    EXPECT_EQ(rig.client->GetInterstitialState(), AD_STATE::LOAD_FAIL);
    EXPECT_TRUE(rig.sdk->TakeCalls().empty());

    rig.test.Step();  // 30 s after the first failure
    EXPECT_EQ(rig.client->GetInterstitialState(), AD_STATE::LOAD);
    // The retry clears the flag as it requests, so that a later failure can start a wait again.
    EXPECT_FALSE(rig.client->GetInterstitialLoadNowFlag());
    EXPECT_EQ(rig.sdk->TakeCalls(), Lines{InterstitialRequest(ClientRig::Interstitial())});

    // A retry of the second failure, which came at 10 s, would fall due at 40 s. This wait runs
    // from 30 s to 60 s and covers that moment.
    rig.WaitSeconds(30.0);  // the dropped second retry never fires
    EXPECT_TRUE(rig.sdk->TakeCalls().empty());
    EXPECT_EQ(rig.client->GetInterstitialState(), AD_STATE::LOAD);
}

TEST(AdNetworkClient, ADismissalWaitsAtTheEndOfTheHandlerAndRequestsAfterAZeroSecondWait) {
    ClientRig rig;
    rig.InitializeSdk();
    rig.Events().InterstitialLoaded.Invoke("i1");
    ASSERT_TRUE(rig.client->ShowInterstitial());
    rig.sdk->TakeCalls();

    rig.Events().InterstitialDismissed.Invoke("i1");
    // Checked before any frame passes: the handler has set the closed flag and is waiting, but has
    // not yet called the SDK.
    EXPECT_EQ(rig.client->GetInterstitialState(), AD_STATE::LOAD_WAIT);
    EXPECT_TRUE(rig.client->GetClosedInterstitialFlag());
    EXPECT_TRUE(rig.sdk->TakeCalls().empty());

    rig.test.Step();
    EXPECT_EQ(rig.client->GetInterstitialState(), AD_STATE::LOAD);
    EXPECT_EQ(rig.sdk->TakeCalls(), Lines{InterstitialRequest(ClientRig::Interstitial())});
}

TEST(AdNetworkClient, AClickDuringAShowRequestsTheClickedUnitAtOnce) {
    ClientRig rig;
    rig.InitializeSdk();
    rig.Events().InterstitialLoaded.Invoke("i1");
    ASSERT_TRUE(rig.client->ShowInterstitial());
    rig.sdk->TakeCalls();

    // The request names the unit from the event and goes out inside the handler. It leaves the
    // state at SHOW, whereas the other requests move it to LOAD.
    rig.Events().InterstitialClicked.Invoke("clicked-unit");
    EXPECT_EQ(rig.sdk->TakeCalls(), Lines{InterstitialRequest("clicked-unit")});
    EXPECT_EQ(rig.client->GetInterstitialState(), AD_STATE::SHOW);
    // Three more frames show that the click scheduled nothing further.
    rig.test.Step(3);
    EXPECT_EQ(rig.client->GetInterstitialState(), AD_STATE::SHOW);
    EXPECT_TRUE(rig.sdk->TakeCalls().empty());
}

TEST(AdNetworkClient, ShowsClearTheirFlagsAndTheEndEventsSetThem) {
    ClientRig rig;
    rig.InitializeSdk();
    std::vector<std::string> ran;
    // The actions run in the order they were added, and both run inside the reward event, with no
    // frame in between.
    rig.client->AddRewardedAction([&ran] { ran.push_back("first"); });
    rig.client->AddRewardedAction([&ran] { ran.push_back("second"); });

    // A reward, then the close.
    rig.Events().RewardedVideoLoaded.Invoke("r1");
    rig.client->ShowRewardVideo();
    EXPECT_FALSE(rig.client->GetRewardedRewardVideoFlag());
    EXPECT_FALSE(rig.client->GetClosedRewardVideoFlag());
    rig.Events().RewardedVideoReceivedReward.Invoke("r1", "coins", 1.0F);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    // Reward and close are separate flags: the reward sets only the first, and the close adds the
    // second without clearing the reward.
    EXPECT_TRUE(rig.client->GetRewardedRewardVideoFlag());
    EXPECT_FALSE(rig.client->GetClosedRewardVideoFlag());
    rig.Events().RewardedVideoClosed.Invoke("r1");
    EXPECT_EQ(ran.size(), 2U) << "the close runs no reward actions";
    EXPECT_TRUE(rig.client->GetRewardedRewardVideoFlag());
    EXPECT_TRUE(rig.client->GetClosedRewardVideoFlag());

    // The next show clears both; failing to play marks it closed without reward.
    rig.test.Step();
    // The step before this load lets the request scheduled by the close go out first, so that it
    // is no longer pending when r2 becomes ready.
    rig.Events().RewardedVideoLoaded.Invoke("r2");
    rig.client->ShowRewardVideo();
    EXPECT_FALSE(rig.client->GetRewardedRewardVideoFlag());
    EXPECT_FALSE(rig.client->GetClosedRewardVideoFlag());
    EXPECT_FALSE(rig.client->GetFailedToPlayRewardVideoFlag()) << "a played video did play";
    rig.Events().RewardedVideoFailedToPlay.Invoke("r2", "broken");
    // Failing to play also counts as closed, so code that looks only at the closed flag does not
    // miss it; the failure flag tells the two endings apart.
    EXPECT_TRUE(rig.client->GetClosedRewardVideoFlag());
    EXPECT_FALSE(rig.client->GetRewardedRewardVideoFlag());
    EXPECT_TRUE(rig.client->GetFailedToPlayRewardVideoFlag());
    EXPECT_EQ(ran.size(), 2U);

    // A show that is refused keeps the flags as they were.
    rig.client->ShowRewardVideo();
    // The video is not ready here, as its new request is still waiting. The show is refused before
    // it touches any flag.
    EXPECT_TRUE(rig.client->GetClosedRewardVideoFlag());
    EXPECT_TRUE(rig.client->GetFailedToPlayRewardVideoFlag());

    // The next show that goes through clears the failure.
    rig.test.Step();
    rig.Events().RewardedVideoLoaded.Invoke("r3");
    rig.client->ShowRewardVideo();
    EXPECT_FALSE(rig.client->GetFailedToPlayRewardVideoFlag());
    rig.Events().RewardedVideoClosed.Invoke("r3");
    EXPECT_FALSE(rig.client->GetFailedToPlayRewardVideoFlag()) << "closed, not failed";

    // Interstitial: the dismissal sets the flag, the next show clears it.
    rig.Events().InterstitialLoaded.Invoke("i1");
    ASSERT_TRUE(rig.client->ShowInterstitial());
    EXPECT_FALSE(rig.client->GetClosedInterstitialFlag());
    rig.Events().InterstitialDismissed.Invoke("i1");
    EXPECT_TRUE(rig.client->GetClosedInterstitialFlag());
    rig.test.Step();
    rig.Events().InterstitialLoaded.Invoke("i2");
    EXPECT_TRUE(rig.client->GetClosedInterstitialFlag()) << "loading leaves the flag";
    ASSERT_TRUE(rig.client->ShowInterstitial());
    EXPECT_FALSE(rig.client->GetClosedInterstitialFlag());
    // The list has grown since InitializeSdk with every request and show, so only its last entry
    // is compared.
    EXPECT_EQ(rig.sdk->TakeCalls().back(), "ShowInterstitial i2");
}

TEST(AdNetworkClient, BeforeTheSdkIsReadyEveryShowDoesNothing) {
    ClientRig rig;
    rig.sdk->TakeCalls();
    rig.client->ShowBanner();
    rig.client->HideBanner();
    EXPECT_FALSE(rig.client->ShowInterstitial());
    rig.client->ShowRewardVideo();
    // One frame passes so that a request put off by a refused show would be seen as well.
    rig.test.Step();
    EXPECT_TRUE(rig.sdk->TakeCalls().empty());
    EXPECT_EQ(rig.States(), (std::array{AD_STATE::NONE, AD_STATE::NONE, AD_STATE::NONE}));
    // The flags start out false, and a refused show does not set them.
    EXPECT_FALSE(rig.client->GetClosedInterstitialFlag());
    EXPECT_FALSE(rig.client->GetClosedRewardVideoFlag());
    EXPECT_FALSE(rig.client->GetRewardedRewardVideoFlag());
}

// Every event once, with the line its handler must write.
struct FiredEvent {
    std::function<void(engine::AdSdkEvents&)> fire;
    std::string line;
};

// The order counts: the test of disabling and enabling fires the list from start to end and
// expects the log in the same order.
std::vector<FiredEvent> EveryEvent() {
    using E = engine::AdSdkEvents&;
    return {
        {[](E e) { e.SdkInitialized.Invoke("u0"); }, "OnSdkInitializedEvent:u0"},
        {[](E e) { e.AdLoaded.Invoke("b", 50.0F); }, "OnAdLoadedEvent:b\nHeight:50"},
        {[](E e) { e.AdFailed.Invoke("b", "no fill"); }, "OnAdFailedEvent:b\nErr:no fill"},
        {[](E e) { e.AdClicked.Invoke("b"); }, "OnAdClickedEvent:b"},
        {[](E e) { e.AdExpanded.Invoke("b"); }, "OnAdExpandedEvent:b"},
        {[](E e) { e.AdCollapsed.Invoke("b"); }, "OnAdCollapsedEvent:b"},
        {[](E e) { e.InterstitialLoaded.Invoke("i"); }, "OnInterstitialLoadedEvent:i"},
        {[](E e) { e.InterstitialFailed.Invoke("i", "timeout"); },
         "OnInterstitialFailedEvent:i\nErr:timeout"},
        {[](E e) { e.InterstitialDismissed.Invoke("i"); }, "OnInterstitialDismissedEvent:i"},
        {[](E e) { e.InterstitialShown.Invoke("i"); }, "OnInterstitialShownEvent:i"},
        {[](E e) { e.InterstitialClicked.Invoke("i"); }, "OnInterstitialClickedEvent:i"},
        {[](E e) { e.RewardedVideoLoaded.Invoke("r"); }, "OnRewardedVideoLoadedEvent:r"},
        {[](E e) { e.RewardedVideoFailed.Invoke("r", "no fill"); },
         "OnRewardedVideoFailedEvent:r\nerr:no fill"},
        {[](E e) { e.RewardedVideoShown.Invoke("r"); }, "OnRewardedVideoShownEvent:r"},
        {[](E e) { e.RewardedVideoClicked.Invoke("r"); }, "OnRewardedVideoClickedEvent:r"},
        {[](E e) { e.RewardedVideoFailedToPlay.Invoke("r", "broken"); },
         "OnRewardedVideoFailedToPlayEvent:r\nErr:broken"},
        {[](E e) { e.RewardedVideoReceivedReward.Invoke("r", "coins", 1.5F); },
         "OnRewardedVideoReceivedRewardEvent:r\nLabel:coins\nAmount:1.5"},
        {[](E e) { e.RewardedVideoClosed.Invoke("r"); }, "OnRewardedVideoClosedEvent:r"},
    };
}

TEST(AdNetworkClient, EveryHandlerWritesItsExactLogLine) {
    ClientRig rig;
    // One rig serves all events, and no frame passes between them, so delayed requests never run.
    // Taking the log after each event shows that its handler wrote exactly one entry.
    for (const FiredEvent& event : EveryEvent()) {
        SCOPED_TRACE(event.line);
        event.fire(rig.Events());
        EXPECT_EQ(rig.TakeLog(), Lines{event.line});
    }
}

TEST(AdNetworkClient, NumbersAreLoggedInTheirShortestForm) {
    struct Case {
        float value;
        const char* text;
    };
    ClientRig rig;
    // The cases cover a whole number without a decimal point, a fraction that a float cannot hold
    // exactly (0.1 must not gain digits such as 0.100000001), zero and a negative value.
    for (const Case c : {Case{50.0F, "50"}, Case{1.5F, "1.5"}, Case{0.1F, "0.1"},
                         Case{320.25F, "320.25"}, Case{0.0F, "0"}, Case{-2.0F, "-2"}}) {
        SCOPED_TRACE(c.text);
        // The banner's height and the reward's amount are the two numbers that the handlers log,
        // so each value goes through both.
        rig.Events().AdLoaded.Invoke("b", c.value);
        rig.Events().RewardedVideoReceivedReward.Invoke("r", "x", c.value);
        EXPECT_EQ(rig.TakeLog(),
                  (Lines{std::string("OnAdLoadedEvent:b\nHeight:") + c.text,
                         std::string("OnRewardedVideoReceivedRewardEvent:r\nLabel:x\nAmount:") +
                             c.text}));
    }
}

TEST(AdNetworkClient, DisablingAndEnablingLeavesEachHandlerSubscribedOnce) {
    ClientRig rig;
    engine::GameObject& object = *rig.client.Object();
    // Takes effect at once: the client has dropped its handlers before the next event, with no
    // frame in between.
    object.SetActive(false);
    for (const FiredEvent& event : EveryEvent()) {
        event.fire(rig.Events());
    }
    EXPECT_TRUE(rig.TakeLog().empty()) << "no handler while disabled";
    EXPECT_EQ(rig.Events().SdkInitialized.HandlerCount(), 0U);

    object.SetActive(true);
    object.SetActive(false);
    object.SetActive(true);
    // Subscribing has to be repeatable. A second handler on any event would write its line twice
    // and break the comparison of the whole log below.
    rig.client->SetAdNetworkEvent();  // already subscribed: nothing more
    Lines expected;
    for (const FiredEvent& event : EveryEvent()) {
        event.fire(rig.Events());
        expected.push_back(event.line);
    }
    EXPECT_EQ(rig.TakeLog(), expected);
    EXPECT_EQ(rig.Events().RewardedVideoClosed.HandlerCount(), 1U);
}

TEST(AdNetworkClient, AnInstantiatedCopySubscribesItsOwnHandlers) {
    ClientRig rig;
    const engine::ObjectHandle copy = rig.test.World().Instantiate(*rig.client.Object(), {});
    // Gives the copy its start-up frame before the handlers are counted: one for the original and
    // one for the copy.
    rig.test.Step();
    EXPECT_EQ(rig.Events().InterstitialLoaded.HandlerCount(), 2U);
    // Destroying the copy must remove its own handler at once and leave the original's. The single
    // log line and the READY state below show that the original still listens.
    rig.test.World().Destroy(copy);
    EXPECT_EQ(rig.Events().InterstitialLoaded.HandlerCount(), 1U);
    rig.Events().InterstitialLoaded.Invoke("i1");
    EXPECT_EQ(rig.client->GetInterstitialState(), AD_STATE::READY);
    EXPECT_EQ(rig.TakeLog(), Lines{"OnInterstitialLoadedEvent:i1"});
}

TEST(AdNetworkClient, TheCloseWaitsHoldARoutineUntilTheirFlagIsSet) {
    ClientRig rig;
    rig.InitializeSdk();
    std::vector<std::string> resumed;
    // The lambda captures nothing, because a coroutine does not keep its lambda's captures alive.
    // The wait and the output list are held by reference and must outlive the routine; the name is
    // passed by value, so the routine has its own copy.
    const auto waitOn = [](const engine::WaitWhile& wait, std::vector<std::string>& out,
                           std::string name) -> engine::Routine {
        co_await wait;
        out.push_back(name);
    };
    rig.host->StartRoutine(
        waitOn(rig.client->GetWaitForCloseInterstitial(), resumed, "interstitial"));
    rig.host->StartRoutine(waitOn(rig.client->GetWaitForCloseRewardVideo(), resumed, "video"));
    // Both closed flags are still false, so neither routine gets past its wait.
    rig.test.Step(2);
    EXPECT_TRUE(resumed.empty());

    // The event sets its flag even though no video was shown. Only the routine waiting on that
    // flag resumes, on the next frame.
    rig.Events().RewardedVideoClosed.Invoke("r1");
    rig.test.Step();
    EXPECT_EQ(resumed, std::vector<std::string>{"video"});
    rig.Events().InterstitialDismissed.Invoke("i1");
    rig.test.Step();
    EXPECT_EQ(resumed, (std::vector<std::string>{"video", "interstitial"}));
}

TEST(AdNetworkClient, WithoutAnSdkItDoesNothingAndSaysSoOnce) {
    ClientRig rig(RigSetup::WithoutSdk());
    rig.client->ShowBanner();
    EXPECT_FALSE(rig.client->ShowInterstitial());
    rig.client->ShowRewardVideo();
    // Switching off and on runs the unsubscribing and subscribing again, which must neither fail
    // without an SDK nor write a second warning.
    rig.client.Object()->SetActive(false);
    rig.client.Object()->SetActive(true);
    rig.test.Step(2);
    // Read directly and not through TakeLog, which would fail the test on a line of Warning level.
    const std::vector<engine::LogLine> lines = rig.test.engine.Log().TakeLines();
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(rig.States(), (std::array{AD_STATE::NONE, AD_STATE::NONE, AD_STATE::NONE}));
}

}  // namespace
